/*
 * Builds script paths for clips and parses variable references. NamesTo walks Parent() from a clip
 * up to the root and reverses the result, and both SlashPath and DotPath build on that list.
 * SplitVariablePath returns views into the caller's string, so that string must outlive the
 * result. SameName applies the version's case rule.
 */
#include "player/scriptpath.h"

#include <algorithm>
#include <vector>

#include "player/clip.h"

namespace kino::player {

namespace {

// Names from the main timeline down to clip; empty for the main timeline.
std::vector<const std::string*> NamesTo(const CClip& clip) {
    std::vector<const std::string*> names;
    // Stops at the root clip or at a null parent, and the root's own name is never included.
    for (const CClip* at = &clip; at != nullptr && !at->IsRoot(); at = at->Parent())
        names.push_back(&at->name);
    // The names were gathered innermost first; reversing puts the outermost name first.
    std::reverse(names.begin(), names.end());
    return names;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string SlashPath(const CClip& clip) {
    const auto names = NamesTo(clip);
    // The root gives "/"; a clip b inside a gives "/a/b".
    if (names.empty()) return "/";
    std::string path;
    for (const std::string* name : names) path += "/" + *name;
    return path;
}

std::string DotPath(const CClip& clip) {
    std::string path = "_level0";
    // Always starts with "_level0", so the root gives "_level0" and b inside a gives
    // "_level0.a.b".
    for (const std::string* name : NamesTo(clip)) path += "." + *name;
    return path;
}

VariablePath SplitVariablePath(std::string_view reference) {
    VariablePath split;
    // A colon takes precedence over every other separator, and the last colon is the one used.
    size_t at = reference.rfind(':');
    if (at == std::string_view::npos) {
        // Slash paths may hold ".." segments: their own separator wins.
        at = reference.find('/') != std::string_view::npos ? reference.rfind('/')
                                                           : reference.rfind('.');
        if (at == std::string_view::npos) {
            split.name = reference;
            return split;
        }
        split.hasPath = true;
        // "/x" is x of the main timeline: the path keeps its slash.
        split.path =
            at == 0 && reference[0] == '/' ? reference.substr(0, 1) : reference.substr(0, at);
        // Example: "../x" contains '/', so the split is at the last slash, giving path ".." and
        // name "x"; "a.b.x" has no slash and splits at the last dot into "a.b" and "x".
        split.name = reference.substr(at + 1);
        return split;
    }
    split.hasPath = true;
    // Example: "/a/b:x" gives path "/a/b" and name "x".
    split.path = reference.substr(0, at);
    split.name = reference.substr(at + 1);
    return split;
}

bool SameName(std::string_view a, std::string_view b, int swfVersion) {
    // From version 7 on the comparison is exact; before that, ASCII letters match regardless of
    // case.
    if (swfVersion >= 7) return a == b;
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace kino::player
