/*
 * Reads the bit-packed RECT, MATRIX and CXFORM records and the byte-aligned colours. Each bit
 * record starts with a width field that its values share, and ends by dropping the rest of its
 * last byte.
 */
#include "swfimport/recordreader.h"

namespace kino::swfimport {

swf::SwfRect ReadRect(CSwfInput& in) {
    // Example: a width of 15 reads four 15-bit values, 65 bits in all, and Align skips the 7 bits
    // left in the ninth byte.
    const int bits = static_cast<int>(in.ReadUBits(5));
    swf::SwfRect r;
    r.xMin = in.ReadSBits(bits);
    r.xMax = in.ReadSBits(bits);
    r.yMin = in.ReadSBits(bits);
    r.yMax = in.ReadSBits(bits);
    in.Align();
    return r;
}

swf::CMatrix ReadMatrix(CSwfInput& in) {
    swf::CMatrix m;
    // Scale and rotate each have a flag and their own width. The translation is always present,
    // with a third width.
    m.m_hasScale = in.ReadFlag() ? 1 : 0;
    if (m.m_hasScale) {
        const int bits = static_cast<int>(in.ReadUBits(5));
        m.m_scaleX = in.ReadSBits(bits);
        m.m_scaleY = in.ReadSBits(bits);
    }
    m.m_hasRotate = in.ReadFlag() ? 1 : 0;
    if (m.m_hasRotate) {
        const int bits = static_cast<int>(in.ReadUBits(5));
        m.m_rotateSkew0 = in.ReadSBits(bits);
        m.m_rotateSkew1 = in.ReadSBits(bits);
    }
    const int bits = static_cast<int>(in.ReadUBits(5));
    m.m_translateX = in.ReadSBits(bits);
    m.m_translateY = in.ReadSBits(bits);
    in.Align();
    return m;
}

swf::CColorTransform ReadCxform(CSwfInput& in, bool withAlpha) {
    swf::CColorTransform c;
    c.m_hasAlpha = withAlpha ? 1 : 0;
    // The add flag comes first, but the multiply values come first in the stream. Both share one
    // 4-bit width.
    c.m_hasAdd = in.ReadFlag() ? 1 : 0;
    c.m_hasMult = in.ReadFlag() ? 1 : 0;
    const int bits = static_cast<int>(in.ReadUBits(4));
    if (c.m_hasMult) {
        c.m_multR = in.ReadSBits(bits);
        c.m_multG = in.ReadSBits(bits);
        c.m_multB = in.ReadSBits(bits);
        if (withAlpha) c.m_multA = in.ReadSBits(bits);
    }
    if (c.m_hasAdd) {
        c.m_addR = in.ReadSBits(bits);
        c.m_addG = in.ReadSBits(bits);
        c.m_addB = in.ReadSBits(bits);
        if (withAlpha) c.m_addA = in.ReadSBits(bits);
    }
    in.Align();
    return c;
}

swf::SwfRgba ReadColor(CSwfInput& in, bool withAlpha) {
    swf::SwfRgba c;
    c.r = in.ReadU8();
    c.g = in.ReadU8();
    c.b = in.ReadU8();
    // Colours are whole bytes, so no Align is needed.
    c.a = withAlpha ? in.ReadU8() : 255;
    return c;
}

}  // namespace kino::swfimport
