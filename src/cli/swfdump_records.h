#pragma once

#include <cstdint>
#include <string>

#include "cli/swfdump_reader.h"

// The basic records shared by many tags (RECT, RGB/RGBA, MATRIX, CXFORM), read and
// shown as text for the SWF dump.
namespace kino::cli::swfdump {

// A RECT in twips.
struct Rect {
    int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

Rect ReadRect(Reader& r);
std::string RectText(const Rect& b);

// RGB, or RGBA when alpha: "#RRGGBB" or "#RRGGBBAA".
std::string ReadColor(Reader& r, bool alpha);

// MATRIX: "matrix (scale ...; rotate ...; translate X Y)".
std::string ReadMatrix(Reader& r);

// CXFORM or CXFORMWITHALPHA: multiply terms as factors, add terms as values.
std::string ReadCxform(Reader& r, bool alpha);

}  // namespace kino::cli::swfdump
