#pragma once

#include "cli/infotree.h"
#include "model/vfbdata.h"

namespace kino::cli {

// Everything a person or a script wants to know about a project: canvas, colours and
// options, every scene with its objects and their five tracks, and the libraries.
CInfoNode DescribeProject(const model::CVFBData& project);

}  // namespace kino::cli
