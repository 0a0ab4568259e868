#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kino::cli {

// The options one command takes: flags stand alone, valued options take the next word
// (or "=value").
struct OptionSpec {
    std::set<std::string> flags;
    std::set<std::string> valued;
};

// A command's words after its name: options as given, the rest in order. "--" ends the
// options; a lone "-" is a plain word.
struct Arguments {
    std::set<std::string> flags;
    std::map<std::string, std::string> values;
    std::vector<std::string> words;

    bool Has(const std::string& flag) const { return flags.count(flag) != 0; }
    std::optional<std::string> Value(const std::string& option) const;
};

// Parses argv[first..argc); nothing, with a one-line reason, for an option the command
// does not know, a valued option without its value, or an option given twice.
std::optional<Arguments> ParseArguments(int argc, char** argv, int first, const OptionSpec& spec,
                                        std::string& error);

}  // namespace kino::cli
