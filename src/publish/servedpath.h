#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kino::publish {

// What a request path names inside a served folder.
struct ServedPath {
    enum class Kind {
        File,     // a regular file inside the folder
        Folder,   // the folder itself or a folder inside it
        Missing,  // nothing there
        Refused,  // a path leaving the folder, a hidden name or a character no file name has
    };
    Kind kind = Kind::Missing;
    std::filesystem::path path;  // with its symbolic links resolved, for File and Folder
};

// Resolves a decoded request path ("/a/b.htm") against root, which must already be
// canonical. "..", names starting with "." and NUL are refused before the file system is
// asked; a symbolic link whose target lies outside root is refused after.
ServedPath ResolveServedPath(const std::filesystem::path& root, std::string_view requestPath);

// The content type a browser needs for a served file, by its extension (case ignored):
// WebAssembly must come as application/wasm or the browser refuses to compile it
// streaming; unknown kinds are plain bytes.
std::string_view ContentTypeOf(const std::filesystem::path& file);

// path with every byte outside the unreserved characters and "/" written as %XX.
std::string PercentEncodePath(std::string_view path);

}  // namespace kino::publish
