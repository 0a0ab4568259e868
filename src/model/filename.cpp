/*
 * Copies the engine's file-name part of path into an owned string.
 */
#include "model/filename.h"

#include "engine/assetfilename.h"

namespace kino::model {

std::string FileNamePart(std::string_view path) { return std::string(engine::AssetFileName(path)); }

}  // namespace kino::model
