/*
 * Splits a command's argv words into flags, valued options and plain words in one left-to-right
 * pass checked against the OptionSpec. The first unknown, incomplete or repeated option stops the
 * parse, with its reason left in `error`.
 */
#include "cli/arguments.h"

#include <string_view>

namespace kino::cli {

std::optional<std::string> Arguments::Value(const std::string& option) const {
    const auto found = values.find(option);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

std::optional<Arguments> ParseArguments(int argc, char** argv, int first, const OptionSpec& spec,
                                        std::string& error) {
    Arguments out;
    bool optionsEnded = false;
    for (int i = first; i < argc; ++i) {
        const std::string word = argv[i];
        // Any word after "--", any word shorter than two characters such as "-", and any word not
        // starting with '-' is a plain word. So "-5" is parsed as an option and refused as
        // unknown.
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            out.words.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = word;
        std::optional<std::string> value;
        if (const size_t equals = word.find('='); equals != std::string::npos) {
            name = word.substr(0, equals);
            value = word.substr(equals + 1);
        }
        // A flag written with "=value" falls through to the valued check, and there it is unknown
        // unless it is also listed as valued.
        if (spec.flags.count(name) != 0 && !value) {
            if (!out.flags.insert(name).second) {
                error = name + " is given twice";
                return std::nullopt;
            }
            continue;
        }
        if (spec.valued.count(name) == 0) {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (!value) {
            if (i + 1 >= argc) {
                error = name + " wants a value";
                return std::nullopt;
            }
            // The next word becomes the value even when it starts with '-': "--scene --x" gives
            // --scene the value "--x".
            value = argv[++i];
        }
        if (!out.values.emplace(name, *value).second) {
            error = name + " is given twice";
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace kino::cli
