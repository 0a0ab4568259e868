#pragma once

#include <string>
#include <string_view>

namespace kino::player {

class CClip;

// Where a clip is, as scripts name it: "/a/b" (the main timeline "/") in the slash
// syntax of SWF 4, "_level0.a.b" in the dot syntax of SWF 5.
std::string SlashPath(const CClip& clip);
std::string DotPath(const CClip& clip);

// A variable reference split into the path of what holds it and the variable's name:
// "/a/b:x", "a.b.x", "_root.x", "/a/x" and "../x" name x of a clip or object; a plain
// name has no path.
struct VariablePath {
    bool hasPath = false;
    std::string_view path;
    std::string_view name;
};
VariablePath SplitVariablePath(std::string_view reference);

// Names of clips and members as a movie of this SWF version compares them: without
// regard to the case of ASCII letters before SWF 7.
bool SameName(std::string_view a, std::string_view b, int swfVersion);

}  // namespace kino::player
