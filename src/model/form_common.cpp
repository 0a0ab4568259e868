/*
 * Writes and reads the inline pieces shared by several SWF forms. Each function opens with the
 * form's own version and then moves the members in a fixed order that its partner must match
 * exactly. The definition and control-tag parts come first in the forms of their subclasses, which
 * call these before their own fields.
 */
#include "model/form_common.h"

namespace kino::model {

void WriteMatrixForm(CArchiveWriter& ar, const swf::CMatrix& m) {
    WriteFormVersion(ar);
    ar.WriteInt(m.m_hasScale);
    ar.WriteInt(m.m_hasRotate);
    ar.WriteInt(m.m_translateX);
    ar.WriteInt(m.m_translateY);
    ar.WriteInt(m.m_scaleX);
    ar.WriteInt(m.m_scaleY);
    ar.WriteInt(m.m_rotateSkew0);
    ar.WriteInt(m.m_rotateSkew1);
}

void ReadMatrixForm(CArchiveReader& ar, swf::CMatrix& m) {
    SkipFormVersion(ar);
    // ReadFlag turns any nonzero stored flag into 1, so a flag written as 5 reads back as 1; the
    // numeric terms are kept as stored.
    m.m_hasScale = ReadFlag(ar);
    m.m_hasRotate = ReadFlag(ar);
    m.m_translateX = ar.ReadInt();
    m.m_translateY = ar.ReadInt();
    m.m_scaleX = ar.ReadInt();
    m.m_scaleY = ar.ReadInt();
    m.m_rotateSkew0 = ar.ReadInt();
    m.m_rotateSkew1 = ar.ReadInt();
}

// The stored order interleaves add and multiply terms from alpha down to red.
void WriteColorTransformForm(CArchiveWriter& ar, const swf::CColorTransform& cx) {
    WriteFormVersion(ar);
    ar.WriteInt(cx.m_hasAdd);
    ar.WriteInt(cx.m_hasAlpha);
    ar.WriteInt(cx.m_hasMult);
    ar.WriteInt(cx.m_addA);
    ar.WriteInt(cx.m_multA);
    ar.WriteInt(cx.m_addB);
    ar.WriteInt(cx.m_multB);
    ar.WriteInt(cx.m_addG);
    ar.WriteInt(cx.m_multG);
    ar.WriteInt(cx.m_addR);
    ar.WriteInt(cx.m_multR);
}

void ReadColorTransformForm(CArchiveReader& ar, swf::CColorTransform& cx) {
    SkipFormVersion(ar);
    // Flags are normalised like the matrix flags; the eight terms then follow in the write order,
    // alpha pair first.
    cx.m_hasAdd = ReadFlag(ar);
    cx.m_hasAlpha = ReadFlag(ar);
    cx.m_hasMult = ReadFlag(ar);
    cx.m_addA = ar.ReadInt();
    cx.m_multA = ar.ReadInt();
    cx.m_addB = ar.ReadInt();
    cx.m_multB = ar.ReadInt();
    cx.m_addG = ar.ReadInt();
    cx.m_multG = ar.ReadInt();
    cx.m_addR = ar.ReadInt();
    cx.m_multR = ar.ReadInt();
}

void WriteDefineObjectForm(CArchiveWriter& ar, const swf::CDefineObject& def) {
    WriteFormVersion(ar);
    ar.WriteInt(def.m_written);
    ar.WriteShort(def.m_id);
}

void ReadDefineObjectForm(CArchiveReader& ar, swf::CDefineObject& def) {
    SkipFormVersion(ar);
    // No check is made on the id: whatever int16 was stored becomes the definition's id.
    def.m_written = ar.ReadInt();
    def.m_id = ar.ReadShort();
}

void WriteControlTagForm(CArchiveWriter& ar, const swf::CControlTag& tag) {
    WriteFormVersion(ar);
    ar.WriteShort(tag.m_code);
}

void ReadControlTagForm(CArchiveReader& ar, swf::CControlTag& tag) {
    SkipFormVersion(ar);
    tag.m_code = ar.ReadShort();
}

}  // namespace kino::model
