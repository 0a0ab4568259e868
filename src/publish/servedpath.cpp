/*
 * Maps browser request paths onto files in a served folder and supplies what a response needs: the
 * content type by extension and a percent-encoded path. ResolveServedPath first refuses bad names
 * in the text. It then resolves symbolic links and checks that the result stays under root. Both
 * steps must pass for a File or Folder answer.
 */
#include "publish/servedpath.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>
#include <utility>

namespace kino::publish {

namespace fs = std::filesystem;

namespace {

// Compares whole path components, not characters: root "/srv/pub" is no prefix of "/srv/public/x",
// since "pub" and "public" differ.
bool Inside(const fs::path& root, const fs::path& path) {
    const auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    (void)pathAt;
    return rootEnd == root.end();
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

ServedPath ResolveServedPath(const fs::path& root, std::string_view requestPath) {
    ServedPath result;
    if (requestPath.empty() || requestPath.front() != '/' ||
        requestPath.find('\0') != std::string_view::npos) {
        result.kind = ServedPath::Kind::Refused;
        return result;
    }
    fs::path relative;
    size_t start = 1;
    // Using '<=' lets the text after the last '/' be read. "/a//b.htm" gives "a", an empty part
    // that is skipped, and "b.htm"; "/" gives no part and names root itself.
    while (start <= requestPath.size()) {
        size_t end = requestPath.find('/', start);
        if (end == std::string_view::npos) end = requestPath.size();
        const std::string_view part = requestPath.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        // "." and ".." included: the folder's hidden files are no part of a publication.
        if (part.front() == '.') {
            result.kind = ServedPath::Kind::Refused;
            return result;
        }
        relative /= fs::path(std::string(part));
    }
    std::error_code error;
    const fs::path resolved = fs::canonical(root / relative, error);
    // canonical fails on a path that does not exist, leaving the default kind Missing.
    if (error) return result;  // Missing
    // This is checked after canonical, so links pointing out of root are caught.
    if (!Inside(root, resolved)) {
        result.kind = ServedPath::Kind::Refused;
        return result;
    }
    const fs::file_status status = fs::status(resolved, error);
    if (error) return result;
    if (fs::is_regular_file(status)) {
        result.kind = ServedPath::Kind::File;
    } else if (fs::is_directory(status)) {
        result.kind = ServedPath::Kind::Folder;
    } else {
        result.kind = ServedPath::Kind::Refused;  // devices, pipes and sockets
        return result;
    }
    result.path = resolved;
    return result;
}

std::string_view ContentTypeOf(const fs::path& file) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kTypes{{
        {".htm", "text/html; charset=utf-8"},
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".swf", "application/x-shockwave-flash"},
        {".exe", "application/octet-stream"},
        {".json", "application/json"},
        {".map", "application/json"},
        {".css", "text/css; charset=utf-8"},
        {".png", "image/png"},
        {".txt", "text/plain; charset=utf-8"},
    }};
    // extension() keeps the dot and is empty when there is none, so "Movie.SWF" matches ".swf" and
    // "README" falls to the default.
    const std::string extension = Lower(file.extension().string());
    for (const auto& [known, type] : kTypes)
        if (extension == known) return type;
    return "application/octet-stream";
}

std::string PercentEncodePath(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        // Uses ASCII ranges rather than isalnum, so every byte above 127 is encoded whatever the
        // locale; "é" in UTF-8 becomes "%C3%A9" and a space becomes "%20".
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alnum || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

}  // namespace kino::publish
