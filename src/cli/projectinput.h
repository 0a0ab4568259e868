#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "model/vfbdata.h"

namespace kino::cli {

// The project file at path, only read. When it cannot be read or is no project, writes
// "<who>: <why>" to err and gives nullptr.
std::unique_ptr<model::CVFBData> ReadProjectFile(const std::string& path, const char* who, std::FILE* err);

}  // namespace kino::cli
