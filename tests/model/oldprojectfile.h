#pragma once

#include <cstdint>

#include "oldwriter.h"

namespace kino::model::test {

// A project file as the given schema of the project (1 to 15) stored it, with
// distinctive values for every member: two scenes (the first with an image object, the
// second empty), a font style, the legacy background fields, an empty flash manager
// with next id 41 from schema 10, and the movie-wide objects from schema 12.
Bytes OldProjectFile(uint32_t schema);

}  // namespace kino::model::test
