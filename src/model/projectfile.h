#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/vfbdata.h"

namespace kino::model {

// The project file: exactly one object reference to the root CVFBData. Both throw
// CArchiveException: reading on any input that is not such a file (nothing of the
// partly read project survives), writing on a model it cannot encode.
std::vector<uint8_t> WriteProjectBytes(const CVFBData& project);
std::unique_ptr<CVFBData> ReadProjectBytes(std::span<const uint8_t> bytes);

}  // namespace kino::model
