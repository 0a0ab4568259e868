/*
 * Buttons are saved and restored field by field through reader/writer pairs that
 * RegisterButtonForms hands to the form registry under their class names. A button writes its
 * definition part, its own version, the menu flag and version, then its condition list and record
 * list as object arrays, then its bounds. Each condition in turn carries its action list, and each
 * record carries its matrix and colour transform inline. Every reader consumes exactly the fields
 * its writer produced, in the same order, so a change on one side must be mirrored on the other.
 */
#include <cstdint>

#include "model/archivereader.h"
#include "model/archivewriter.h"
#include "model/foreignform.h"
#include "model/foreignforms.h"
#include "model/form_common.h"
#include "swf/action.h"
#include "swf/definebutton.h"

// Persistent forms of buttons: the definition, its character records and its
// condition/action lists. The matrix and colour transform of a record are held by
// value and so travel inline.

namespace kino::model {

namespace {

void WriteButtonRecord(CArchiveWriter& ar, const swf::CButtonRecord& r) {
    WriteFormVersion(ar);
    // The four state values are written as int32 and read back as stored, not folded to 0 or 1 as
    // the matrix flags are.
    ar.WriteInt(r.m_hitTest);
    ar.WriteInt(r.m_down);
    ar.WriteInt(r.m_over);
    ar.WriteInt(r.m_up);
    ar.WriteShort(r.m_characterId);
    ar.WriteShort(r.m_layer);
    // Inline payloads without class record; the matrix must come before the colour transform
    // because ReadButtonRecord takes them in this order.
    WriteMatrixForm(ar, r.m_matrix);
    WriteColorTransformForm(ar, r.m_cxform);
}

void ReadButtonRecord(CArchiveReader& ar, swf::CButtonRecord& r, uint32_t) {
    SkipFormVersion(ar);
    r.m_hitTest = ar.ReadInt();
    r.m_down = ar.ReadInt();
    r.m_over = ar.ReadInt();
    r.m_up = ar.ReadInt();
    r.m_characterId = ar.ReadShort();
    r.m_layer = ar.ReadShort();
    ReadMatrixForm(ar, r.m_matrix);
    ReadColorTransformForm(ar, r.m_cxform);
}

void WriteActionCondition(CArchiveWriter& ar, const swf::CActionCondition& c) {
    WriteFormVersion(ar);
    ar.WriteShort(c.m_conditions);
    // The actions follow the condition mask as an object array of CAction.
    WriteForeignList<swf::CAction>(ar, c.m_actions);
}

void ReadActionCondition(CArchiveReader& ar, swf::CActionCondition& c, uint32_t) {
    SkipFormVersion(ar);
    c.m_conditions = ar.ReadShort();
    c.m_actions = ReadForeignList<swf::CAction>(ar);
}

// The bounds are stored maximum first on each axis.
void WriteDefineButton(CArchiveWriter& ar, const swf::CDefineButton& b) {
    // The definition part comes before this form's own version, and ReadDefineButton consumes them
    // in the same order.
    WriteDefineObjectForm(ar, b);
    WriteFormVersion(ar);
    ar.WriteInt(b.m_trackAsMenu);
    ar.WriteShort(b.m_version);
    WriteForeignList<swf::CActionCondition>(ar, b.m_conditions);
    WriteForeignList<swf::CButtonRecord>(ar, b.m_records);
    ar.WriteInt(b.m_bounds.xMax);
    ar.WriteInt(b.m_bounds.xMin);
    ar.WriteInt(b.m_bounds.yMax);
    ar.WriteInt(b.m_bounds.yMin);
}

void ReadDefineButton(CArchiveReader& ar, swf::CDefineButton& b, uint32_t) {
    ReadDefineObjectForm(ar, b);
    SkipFormVersion(ar);
    b.m_trackAsMenu = ar.ReadInt();
    b.m_version = ar.ReadShort();
    b.m_conditions = ReadForeignList<swf::CActionCondition>(ar);
    b.m_records = ReadForeignList<swf::CButtonRecord>(ar);
    b.m_bounds.xMax = ar.ReadInt();
    b.m_bounds.xMin = ar.ReadInt();
    b.m_bounds.yMax = ar.ReadInt();
    b.m_bounds.yMin = ar.ReadInt();
}

}  // namespace

void RegisterButtonForms() {
    RegisterForm<swf::CButtonRecord, swf::CButtonRecord>("CButtonRecord", 1, &WriteButtonRecord,
                                                         &ReadButtonRecord);
    RegisterForm<swf::CActionCondition, swf::CActionCondition>(
        "CActionCondition", 1, &WriteActionCondition, &ReadActionCondition);
    RegisterForm<swf::CDefineButton, swf::CDefineButton>("CDefineButton", 1, &WriteDefineButton,
                                                         &ReadDefineButton);
}

}  // namespace kino::model
