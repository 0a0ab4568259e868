/*
 * Writes the tags that place and remove display objects. Each one builds its body in a scratch
 * stream and passes it to WriteTag. Signed ids and depths are stored as 16-bit unsigned values
 * with the same bits, so -1 becomes 0xFFFF.
 */
#include "swf/swfplacewriters.h"

#include "swf/matrix.h"
#include "swf/swfcodes.h"

namespace kino::swf {

namespace {

// The tag size is the body's total size when this is called.
void WriteTag(CSwfStream& out, int code, CSwfStream& body) {
    out.WriteTagHeader(code, body.TotalSize(), &body);
}

}  // namespace

CSwfPlaceObject::CSwfPlaceObject(int16_t characterId, int16_t depth,
                                 std::unique_ptr<CSwfMatrix> matrix,
                                 std::unique_ptr<CSwfCxform> cxform)
    : characterId_(static_cast<uint16_t>(characterId)),
      depth_(static_cast<uint16_t>(depth)),
      matrix_(std::move(matrix)),
      cxform_(std::move(cxform)) {
    // The tag cannot say "no matrix": an identity stands in for a missing one.
    if (!matrix_) matrix_ = CMatrix().MakeWriter();
}

void CSwfPlaceObject::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteWord(characterId_);
    body.WriteWord(depth_);
    matrix_->Write(body);
    // With no colour transform the body ends after the matrix; no flag marks it.
    if (cxform_) cxform_->Write(body);
    WriteTag(out, kTagPlaceObject, body);
}

CSwfPlaceObject2::CSwfPlaceObject2(int16_t depth, bool move)
    : depth_(static_cast<uint16_t>(depth)), move_(move) {}

void CSwfPlaceObject2::Write(CSwfStream& out) {
    CSwfStream body;
    // Flag byte, from the top: HasClipActions (never), HasClipDepth, HasName, HasRatio,
    // HasColorTransform, HasMatrix, HasCharacter, Move.
    body.WriteByte((clipDepth_ ? 0x40u : 0u) | (name_ ? 0x20u : 0u) | (ratio_ ? 0x10u : 0u) |
                   (cxform_ ? 0x08u : 0u) | (matrix_ ? 0x04u : 0u) |
                   (characterId_ ? 0x02u : 0u) | (move_ ? 0x01u : 0u));
    // With only a character and a matrix set and move false, the flag byte is 0x02 | 0x04 = 0x06.
    body.WriteWord(depth_);
    // The optional fields follow in flag order from the low bit: character, matrix, colour
    // transform, ratio.
    if (characterId_) body.WriteWord(*characterId_);
    if (matrix_) matrix_->Write(body);
    if (cxform_) cxform_->Write(body);
    if (ratio_) body.WriteWord(*ratio_);
    // Players read the name before the clip depth.
    if (name_) body.WriteString(*name_, true);
    if (clipDepth_) body.WriteWord(*clipDepth_);
    WriteTag(out, kTagPlaceObject2, body);
}

void CSwfRemoveObject::Write(CSwfStream& out) {
    CSwfStream body;
    // The character id comes before the depth.
    body.WriteWord(characterId_);
    body.WriteWord(depth_);
    WriteTag(out, kTagRemoveObject, body);
}

void CSwfRemoveObject2::Write(CSwfStream& out) {
    CSwfStream body;
    // Only the depth identifies what is removed.
    body.WriteWord(depth_);
    WriteTag(out, kTagRemoveObject2, body);
}

}  // namespace kino::swf
