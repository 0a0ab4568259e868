/*
 * Builds the two failure texts the recorder shows: a fixed lead-in, the file's path, then the
 * error text on a line of its own.
 */
#include "recorder/core/recordermessages.h"

namespace kino::recorder {

std::string OpenFailedMessage(const std::string& path, const std::string& error) {
    return "Failed to open file - " + path + "\nError: " + error;
}

std::string SaveFailedMessage(const std::string& path, const std::string& error) {
    return "Failed to save file - " + path + "\nError: " + error;
}

}  // namespace kino::recorder
