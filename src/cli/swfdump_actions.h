#pragma once

#include <string>

#include "cli/swfdump_reader.h"

namespace kino::cli::swfdump {

// Action records (of DoAction, DefineButton and the conditions of DefineButton2) up
// to the ActionEndFlag, joined with ", ": "Push "a" 1, GetVariable, Stop". An action
// whose payload does not decode is marked "[invalid: ...]", "[truncated]" or
// "[N bytes left over]" and the list goes on with the next record.
std::string ReadActions(Reader& r);

}  // namespace kino::cli::swfdump
