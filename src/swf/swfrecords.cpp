/*
 * Turns the model's matrices, colour transforms, rectangles and colours into their bit-packed SWF
 * record forms and writes them to a CSwfStream. The record writers other than the colour size
 * their signed fields from the largest magnitude among them, write a bit count followed by the
 * values, and pad to a byte with FlushBits so the next record starts aligned. CMatrix and
 * CColorTransform hand out writers built from their own fields. ComposeMatrices combines two model
 * matrices in floating point before any writer is made.
 */
#include "swf/swfrecords.h"

#include <algorithm>

#include "swf/colortransform.h"
#include "swf/matrix.h"
#include "swf/numeric.h"

namespace kino::swf {

namespace {

// Signed fields: two's complement in the given width.
void WriteSigned(CSwfStream& out, int32_t v, int bits) { out.WriteBits(FitSigned(v, bits), bits); }

// A matrix or rectangle field of 2^30 or more twips would need a count of 32, which the
// 5-bit count cannot hold; it is written at the 31-bit limit instead.
int SignedBits(int32_t a, int32_t b, int32_t c = 0, int32_t d = 0) {
    // A pair of matrix fields shares one width, so the larger magnitude of the two values decides
    // it, or of all four for a rectangle; the zero defaults leave a two-value call unaffected.
    return CountedSignedBits(MaxAbs(a, b, c, d));
}

}  // namespace

// Widths are taken from the values even for a group whose flag is false; Write then skips that
// group, so an unused pair adds nothing to the output.
CSwfMatrix::CSwfMatrix(bool hasScale, int32_t scaleX, int32_t scaleY, bool hasRotate,
                       int32_t rotateSkew0, int32_t rotateSkew1, int32_t translateX,
                       int32_t translateY)
    : hasScale_(hasScale),
      hasRotate_(hasRotate),
      scaleX_(scaleX),
      scaleY_(scaleY),
      rotateSkew0_(rotateSkew0),
      rotateSkew1_(rotateSkew1),
      translateX_(translateX),
      translateY_(translateY),
      scaleBits_(SignedBits(scaleX, scaleY)),
      rotateBits_(SignedBits(rotateSkew0, rotateSkew1)),
      translateBits_(SignedBits(translateX, translateY)) {}

// Scale 0x10000 is 1.0 in the 16.16 fixed point that ComposeMatrices reads, so the stored fields
// describe the identity; only m_empty changes what Write emits.
CSwfMatrix CSwfMatrix::Empty() {
    CSwfMatrix m(false, 0x10000, 0x10000, false, 0, 0, 0, 0);
    m.m_empty = true;
    return m;
}

void CSwfMatrix::Write(CSwfStream& out) {
    // The empty form is the single byte 0: both flags clear and a translate count of 0 with no
    // values, padded to eight bits.
    if (m_empty) {
        out.WriteByte(0);
        return;
    }
    out.WriteBits(hasScale_ ? 1 : 0, 1);
    if (hasScale_) {
        out.WriteBits(static_cast<uint32_t>(scaleBits_), 5);
        WriteSigned(out, scaleX_, scaleBits_);
        WriteSigned(out, scaleY_, scaleBits_);
    }
    out.WriteBits(hasRotate_ ? 1 : 0, 1);
    if (hasRotate_) {
        out.WriteBits(static_cast<uint32_t>(rotateBits_), 5);
        WriteSigned(out, rotateSkew0_, rotateBits_);
        WriteSigned(out, rotateSkew1_, rotateBits_);
    }
    // Translate has no flag and is always present, so its count always follows the optional scale
    // and rotate groups.
    out.WriteBits(static_cast<uint32_t>(translateBits_), 5);
    WriteSigned(out, translateX_, translateBits_);
    WriteSigned(out, translateY_, translateBits_);
    // Pads the last partial byte so whatever follows the matrix starts byte-aligned.
    out.FlushBits();
}

// The shared width is capped at kMaxFourBitCount because this record's count field has four bits,
// unlike the five-bit counts of matrices and rectangles.
CSwfCxform::CSwfCxform(bool hasAdd, bool hasMult, std::array<int32_t, 4> mult,
                       std::array<int32_t, 4> add, int terms)
    : hasAdd_(hasAdd), hasMult_(hasMult), terms_(terms), mult_(mult), add_(add) {
    // Unused alpha slots are 0, so they never widen the field.
    bits_ = CountedSignedBits(std::max(MaxAbs(mult[0], mult[1], mult[2], mult[3]),
                                       MaxAbs(add[0], add[1], add[2], add[3])),
                              kMaxFourBitCount);
}

// The add flag precedes the mult flag, yet the mult values are written first; terms_ of 3 or 4
// decides whether alpha follows blue in each group.
void CSwfCxform::Write(CSwfStream& out) {
    out.WriteBits(hasAdd_ ? 1 : 0, 1);
    out.WriteBits(hasMult_ ? 1 : 0, 1);
    out.WriteBits(static_cast<uint32_t>(bits_), 4);
    if (hasMult_)
        for (int i = 0; i < terms_; ++i) WriteSigned(out, mult_[i], bits_);
    if (hasAdd_)
        for (int i = 0; i < terms_; ++i) WriteSigned(out, add_[i], bits_);
    out.FlushBits();
}

void CSwfRect::Write(CSwfStream& out) {
    // Unlike CSwfMatrix, the width is recomputed on every write from the current four values.
    const int bits = SignedBits(xMin_, xMax_, yMin_, yMax_);
    out.WriteBits(static_cast<uint32_t>(bits), 5);
    WriteSigned(out, xMin_, bits);
    WriteSigned(out, xMax_, bits);
    WriteSigned(out, yMin_, bits);
    WriteSigned(out, yMax_, bits);
    out.FlushBits();
}

// Red is the low byte: 0x00336699 gives red 0x99, green 0x66 and blue 0x33, and the three-argument
// constructor leaves alpha 255 with hasAlpha_ false.
CSwfColor CSwfColor::FromRgb(uint32_t packed) {
    return CSwfColor(static_cast<uint8_t>(packed), static_cast<uint8_t>(packed >> 8),
                     static_cast<uint8_t>(packed >> 16));
}

// The top byte becomes alpha, so 0x80336699 is the same colour as above with alpha 0x80.
CSwfColor CSwfColor::FromRgba(uint32_t packed) {
    return CSwfColor(static_cast<uint8_t>(packed), static_cast<uint8_t>(packed >> 8),
                     static_cast<uint8_t>(packed >> 16), static_cast<uint8_t>(packed >> 24));
}

void CSwfColor::Write(CSwfStream& out) {
    out.WriteByte(r_);
    out.WriteByte(g_);
    out.WriteByte(b_);
    // Whole bytes only, three or four depending on hasAlpha_, with no bit field and no flush.
    if (hasAlpha_) out.WriteByte(a_);
}

// The model keeps its flags as integers, and any nonzero value turns the group on; field widths
// are computed by the CSwfMatrix constructor.
CSwfMatrix CMatrix::Record() const {
    return CSwfMatrix(m_hasScale != 0, m_scaleX, m_scaleY, m_hasRotate != 0, m_rotateSkew0,
                      m_rotateSkew1, m_translateX, m_translateY);
}

std::unique_ptr<CSwfMatrix> CMatrix::MakeWriter() const {
    return std::make_unique<CSwfMatrix>(Record());
}

// Returns a composed with b, a point being mapped by b first and then by a: the 2x2 parts multiply
// as a times b, and b's translation is carried through a's linear part before a's translation is
// added. Example: a with scale 2.0 (0x20000 on both axes, no skew, no translation) and b with
// translateX 100 twips give translateX 200. The result's flag fields are left as a
// default-constructed CMatrix has them.
CMatrix ComposeMatrices(const CMatrix& a, const CMatrix& b) {
    auto f = [](int32_t v) { return static_cast<float>(v) / 65536.0f; };
    // Scale and skew are 16.16 fixed point and translations are whole twips; products are formed
    // in float and brought back to integers through TruncToInt32.
    auto fixed = [](float v) { return TruncToInt32(v * 65536.0f); };
    auto twips = [](float v) { return TruncToInt32(v); };
    const float aSx = f(a.m_scaleX), aSy = f(a.m_scaleY), aR0 = f(a.m_rotateSkew0),
                aR1 = f(a.m_rotateSkew1);
    const float bSx = f(b.m_scaleX), bSy = f(b.m_scaleY), bR0 = f(b.m_rotateSkew0),
                bR1 = f(b.m_rotateSkew1);
    CMatrix r;
    r.m_scaleX = fixed(aSx * bSx + aR1 * bR0);
    r.m_rotateSkew0 = fixed(aR0 * bSx + aSy * bR0);
    r.m_rotateSkew1 = fixed(aSx * bR1 + aR1 * bSy);
    r.m_scaleY = fixed(aR0 * bR1 + aSy * bSy);
    const float btx = static_cast<float>(b.m_translateX), bty = static_cast<float>(b.m_translateY);
    r.m_translateX = twips(aSx * btx + aR1 * bty + static_cast<float>(a.m_translateX));
    r.m_translateY = twips(aR0 * btx + aSy * bty + static_cast<float>(a.m_translateY));
    return r;
}

// The plain CXFORM writer takes only the colour terms; the model's alpha terms are left out.
std::unique_ptr<CSwfCxform> CColorTransform::MakeWriter() const {
    return std::make_unique<CSwfCxform>(m_hasAdd != 0, m_hasMult != 0, m_multR, m_multG, m_multB,
                                        m_addR, m_addG, m_addB);
}

// Same flags as MakeWriter, with the alpha term appended to each group, giving a four-term record.
CSwfCxformAlpha CColorTransform::RecordAlpha() const {
    return CSwfCxformAlpha(m_hasAdd != 0, m_hasMult != 0, m_multR, m_multG, m_multB, m_multA,
                           m_addR, m_addG, m_addB, m_addA);
}

std::unique_ptr<CSwfCxformAlpha> CColorTransform::MakeWriterAlpha() const {
    return std::make_unique<CSwfCxformAlpha>(RecordAlpha());
}

}  // namespace kino::swf
