#include "swf/swfplacewriters.h"

#include "swf/matrix.h"
#include "swf/swfcodes.h"

namespace kino::swf {

namespace {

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
    if (cxform_) cxform_->Write(body);
    WriteTag(out, kTagPlaceObject, body);
}

CSwfPlaceObject2::CSwfPlaceObject2(int16_t depth, bool move)
    : depth_(static_cast<uint16_t>(depth)), move_(move) {}

void CSwfPlaceObject2::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteBits(0, 1);  // PlaceFlagHasClipActions
    body.WriteBits(clipDepth_ ? 1 : 0, 1);
    body.WriteBits(name_ ? 1 : 0, 1);
    body.WriteBits(ratio_ ? 1 : 0, 1);
    body.WriteBits(cxform_ ? 1 : 0, 1);
    body.WriteBits(matrix_ ? 1 : 0, 1);
    body.WriteBits(characterId_ ? 1 : 0, 1);
    body.WriteBits(move_ ? 1 : 0, 1);
    body.WriteWord(depth_);
    if (characterId_) body.WriteWord(*characterId_);
    if (matrix_) matrix_->Write(body);
    if (cxform_) cxform_->Write(body);
    if (ratio_) body.WriteWord(*ratio_);
    if (clipDepth_) body.WriteWord(*clipDepth_);
    if (name_) body.WriteString(*name_, true);
    WriteTag(out, kTagPlaceObject2, body);
}

void CSwfRemoveObject::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteWord(characterId_);
    body.WriteWord(depth_);
    WriteTag(out, kTagRemoveObject, body);
}

void CSwfRemoveObject2::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteWord(depth_);
    WriteTag(out, kTagRemoveObject2, body);
}

}  // namespace kino::swf
