/*
 * Reads the shared records and formats them as dump text. The bit-packed ones align to a byte
 * before and after, because they start on a byte boundary and byte data follows them. Field widths
 * come from a count read at the start of each record or part, so a failed reader yields zero
 * widths and zero values.
 */
#include "cli/swfdump_records.h"

#include <vector>

#include "cli/swfdump_format.h"

namespace kino::cli::swfdump {

Rect ReadRect(Reader& r) {
    r.Align();
    // All four edges share one 5-bit width, and a width of 0 gives an empty rect at 0.
    const int n = static_cast<int>(r.UB(5));
    Rect b;
    b.xMin = r.SB(n);
    b.xMax = r.SB(n);
    b.yMin = r.SB(n);
    b.yMax = r.SB(n);
    r.Align();
    return b;
}

std::string RectText(const Rect& b) {
    return Fmt("x %d..%d y %d..%d", b.xMin, b.xMax, b.yMin, b.yMax);
}

std::string ReadColor(Reader& r, bool alpha) {
    const uint8_t red = r.U8(), green = r.U8(), blue = r.U8();
    std::string s = Fmt("#%02X%02X%02X", red, green, blue);
    if (alpha) Add(s, "%02X", r.U8());
    return s;
}

std::string ReadMatrix(Reader& r) {
    r.Align();
    std::vector<std::string> parts;
    // Scale and rotate are each optional with their own width, while translate is always present.
    if (r.UB(1)) {
        const int n = static_cast<int>(r.UB(5));
        const int32_t sx = r.SB(n), sy = r.SB(n);
        // Scale and rotate terms are 16.16 fixed point; translate stays an integer.
        parts.push_back("scale " + Fixed16(sx) + " " + Fixed16(sy));
    }
    if (r.UB(1)) {
        const int n = static_cast<int>(r.UB(5));
        const int32_t r0 = r.SB(n), r1 = r.SB(n);
        parts.push_back("rotate " + Fixed16(r0) + " " + Fixed16(r1));
    }
    const int n = static_cast<int>(r.UB(5));
    const int32_t tx = r.SB(n), ty = r.SB(n);
    parts.push_back(Fmt("translate %d %d", tx, ty));
    r.Align();
    return "matrix (" + Join(parts, "; ") + ")";
}

std::string ReadCxform(Reader& r, bool alpha) {
    r.Align();
    // The add flag comes before the multiply flag, but multiply terms are stored and shown first.
    // All terms share one 4-bit width.
    const bool hasAdd = r.UB(1) != 0, hasMult = r.UB(1) != 0;
    const int n = static_cast<int>(r.UB(4));
    const int terms = alpha ? 4 : 3;
    std::vector<std::string> parts;
    if (hasMult) {
        std::string s = "mult";
        // Multiply terms are 8.8, so 256 shows as 1.
        for (int i = 0; i < terms; ++i) s += " " + Fixed8(r.SB(n));
        parts.push_back(s);
    }
    if (hasAdd) {
        std::string s = "add";
        for (int i = 0; i < terms; ++i) Add(s, " %d", r.SB(n));
        parts.push_back(s);
    }
    r.Align();
    // A transform with neither part shows as "none".
    if (parts.empty()) parts.emplace_back("none");
    return std::string(alpha ? "cxform with alpha (" : "cxform (") + Join(parts, "; ") + ")";
}

}  // namespace kino::cli::swfdump
