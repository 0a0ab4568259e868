/*
 * Parses the arguments in one pass. Each word is the movie's name, "--" (after which every word is
 * a name), or an option; --snapshot and --ticks take the following word as their value. The first
 * problem stops parsing and leaves its message in error_. The rule that needs the whole list,
 * --ticks only with --snapshot, is checked after the loop.
 */
#include "flashpla/commandline.h"

#include <cctype>

namespace kino::flashpla {

namespace {

// A whole number of ticks, digits only, at most kMaxTicks.
bool ParseTicks(const std::string& text, int64_t& ticks) {
    // More than 9 digits is refused before summing, so value stays below 10^9 and cannot overflow;
    // kMaxTicks then narrows it further.
    if (text.empty() || text.size() > 9) return false;
    int64_t value = 0;
    for (const char c : text) {
        // The cast to unsigned char keeps a negative char from reaching isdigit, where it would be
        // undefined.
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
        value = value * 10 + (c - '0');
    }
    if (value > CCommandLine::kMaxTicks) return false;
    ticks = value;
    return true;
}

}  // namespace

bool CCommandLine::Parse(const std::vector<std::string>& args) {
    *this = CCommandLine{};
    bool ticksGiven = false;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is not an option, because an option needs more than one character, so it
        // becomes the movie's name; after "--" even "-x" is a name.
        const bool isOption = !optionsEnded && arg.size() > 1 && arg.front() == '-';
        if (!isOption) {
            // A second name is refused, naming it in the message.
            if (!movie_.empty()) {
                error_ = "only one movie can be played, but \"" + arg + "\" is a second one";
                return false;
            }
            if (arg.empty()) {
                error_ = "the movie's name is empty";
                return false;
            }
            movie_ = arg;
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            help_ = true;
        } else if (arg == "--snapshot" || arg == "--ticks") {
            if (i + 1 >= args.size()) {
                error_ = arg + " needs a value";
                return false;
            }
            // ++i consumes the value, so it is not taken as the movie's name; a value that starts
            // with "-" is still accepted as a value.
            const std::string& value = args[++i];
            if (arg == "--snapshot") {
                if (value.empty()) {
                    error_ = "--snapshot needs the name of a PNG file";
                    return false;
                }
                snapshot_ = value;
            } else {
                // ParseTicks writes ticks_ only on success, so a refused value leaves the default
                // 0.
                if (!ParseTicks(value, ticks_)) {
                    error_ = "--ticks takes a whole number from 0 to " + std::to_string(kMaxTicks) +
                             ", not \"" + value + "\"";
                    return false;
                }
                ticksGiven = true;
            }
        } else {
            error_ = "unknown option " + arg;
            return false;
        }
    }
    // Checked after the loop, so "--ticks 5 --snapshot a.png" is accepted in either order.
    if (ticksGiven && snapshot_.empty()) {
        error_ = "--ticks only goes with --snapshot";
        return false;
    }
    return true;
}

std::string CCommandLine::Usage(const std::string& program) {
    return "Usage: " + program + " MOVIE.swf [--snapshot OUT.png [--ticks N]]\n"
           "Plays an uncompressed SWF movie in a window sized to its stage. A projector (the\n"
           "player with a movie appended) plays its own movie and takes no MOVIE.swf.\n"
           "  --snapshot OUT.png  write the frame shown after N ticks (default 0) to OUT.png\n"
           "                      at the window's size instead of opening the window\n"
           "Keys: Enter or Space play and stop, Home rewinds, Ctrl+plus and Ctrl+minus zoom,\n"
           "F11 toggles full screen, Escape leaves it, Ctrl+Q quits.\n";
}

}  // namespace kino::flashpla
