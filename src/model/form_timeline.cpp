/*
 * Writes and reads the timeline classes as a version followed by fields in a fixed order that each
 * reader must follow exactly. Control-tag subclasses open with the shared control-tag part, and on
 * reading must find their own tag code there. A frame is three object lists, placements, removals
 * and control tags, and a sprite adds the define-object part, a frame count, its frames and
 * bounds. All forms are registered with schema 1.
 */
#include <cstdint>

#include "model/archiveexception.h"
#include "model/archivereader.h"
#include "model/archivewriter.h"
#include "model/foreignform.h"
#include "model/foreignforms.h"
#include "model/form_common.h"
#include "swf/action.h"
#include "swf/controltag.h"
#include "swf/ctdoaction.h"
#include "swf/ctframelabel.h"
#include "swf/ctsetbgcolor.h"
#include "swf/frame.h"
#include "swf/placeobject.h"
#include "swf/removeobject.h"
#include "swf/sprite.h"

// Persistent forms of the timeline: placements, removals, the control tags of a
// frame (the plain base included), frames and sprites. The start-sound control tag
// belongs to the sound forms.

namespace kino::model {

namespace {

// The flags are stored in an order of their own, not in that of the PlaceObject2 bits.
void WritePlaceObject(CArchiveWriter& ar, const swf::CPlaceObject& p) {
    WriteFormVersion(ar);
    // Each flag is written as a 32-bit integer and read back through ReadFlag.
    ar.WriteInt(p.m_hasCharacter);
    ar.WriteInt(p.m_hasClipDepth);
    ar.WriteInt(p.m_hasCxform);
    ar.WriteInt(p.m_hasMatrix);
    ar.WriteInt(p.m_move);
    ar.WriteInt(p.m_hasName);
    ar.WriteInt(p.m_hasRatio);
    WriteColorTransformForm(ar, p.m_cxform);
    WriteMatrixForm(ar, p.m_matrix);
    ar.WriteShort(p.m_clipDepth);
    ar.WriteShort(p.m_depth);
    ar.WriteShort(p.m_characterId);
    ar.WriteShort(p.m_ratio);
    ar.WriteShort(p.m_version);
    // The name goes as a plain string through str() and is assigned straight back from ReadString
    // when read.
    ar.WriteString(p.m_name.str());
}

void ReadPlaceObject(CArchiveReader& ar, swf::CPlaceObject& p, uint32_t) {
    SkipFormVersion(ar);
    p.m_hasCharacter = ReadFlag(ar);
    p.m_hasClipDepth = ReadFlag(ar);
    p.m_hasCxform = ReadFlag(ar);
    p.m_hasMatrix = ReadFlag(ar);
    p.m_move = ReadFlag(ar);
    p.m_hasName = ReadFlag(ar);
    p.m_hasRatio = ReadFlag(ar);
    ReadColorTransformForm(ar, p.m_cxform);
    ReadMatrixForm(ar, p.m_matrix);
    p.m_clipDepth = ar.ReadShort();
    p.m_depth = ar.ReadShort();
    p.m_characterId = ar.ReadShort();
    p.m_ratio = ar.ReadShort();
    p.m_version = ar.ReadShort();
    p.m_name = ar.ReadString();
}

void WriteRemoveObject(CArchiveWriter& ar, const swf::CRemoveObject& r) {
    // Depth and character id are 16-bit here, while the version is 32-bit, unlike the 16-bit
    // version of a placement.
    WriteFormVersion(ar);
    ar.WriteShort(r.m_depth);
    ar.WriteShort(r.m_characterId);
    ar.WriteInt(r.m_version);
}

void ReadRemoveObject(CArchiveReader& ar, swf::CRemoveObject& r, uint32_t) {
    SkipFormVersion(ar);
    r.m_depth = ar.ReadShort();
    r.m_characterId = ar.ReadShort();
    r.m_version = ar.ReadInt();
}

// --- Control tags ---------------------------------------------------------------

void WritePlainControlTag(CArchiveWriter& ar, const swf::CControlTag& tag) {
    // A plain tag is only the shared part, with no version of its own after it, unlike every
    // subclass below.
    WriteControlTagForm(ar, tag);
}

// A plain control tag writes nothing to the movie, whatever its code: the code is
// kept as stored.
void ReadPlainControlTag(CArchiveReader& ar, swf::CControlTag& tag, uint32_t) {
    ReadControlTagForm(ar, tag);
}

// The code of a subclass is that of its tag. Frames and movies pick tags out by code
// (a merge keeps SetBackgroundColor, DoAction and FrameLabel), so a stored code that
// does not match the class is refused rather than carried.
void ReadOwnControlTagForm(CArchiveReader& ar, swf::CControlTag& tag) {
    // The code the subclass object already holds is saved before reading overwrites it: a
    // frame-label object whose stored code is another tag's throws BadFormat, while a plain
    // CControlTag goes through ReadPlainControlTag and is never checked.
    const int16_t own = tag.m_code;
    ReadControlTagForm(ar, tag);
    if (tag.m_code != own) throw CArchiveException(CArchiveException::Cause::BadFormat);
}

void WriteSetBgColor(CArchiveWriter& ar, const swf::CCTSetBgColor& tag) {
    WriteControlTagForm(ar, tag);
    WriteFormVersion(ar);
    ar.WriteByte(tag.m_red);
    ar.WriteByte(tag.m_green);
    ar.WriteByte(tag.m_blue);
}

// Three colour bytes, with no alpha, follow the version.
void ReadSetBgColor(CArchiveReader& ar, swf::CCTSetBgColor& tag, uint32_t) {
    ReadOwnControlTagForm(ar, tag);
    SkipFormVersion(ar);
    tag.m_red = ar.ReadByte();
    tag.m_green = ar.ReadByte();
    tag.m_blue = ar.ReadByte();
}

void WriteDoAction(CArchiveWriter& ar, const swf::CCTDoAction& tag) {
    WriteControlTagForm(ar, tag);
    WriteFormVersion(ar);
    // The actions travel as an object list after the tag's own version.
    WriteForeignList<swf::CAction>(ar, tag.m_actions);
}

void ReadDoAction(CArchiveReader& ar, swf::CCTDoAction& tag, uint32_t) {
    ReadOwnControlTagForm(ar, tag);
    SkipFormVersion(ar);
    tag.m_actions = ReadForeignList<swf::CAction>(ar);
}

void WriteFrameLabel(CArchiveWriter& ar, const swf::CCTFrameLabel& tag) {
    WriteControlTagForm(ar, tag);
    WriteFormVersion(ar);
    ar.WriteString(tag.m_label);
}

void ReadFrameLabel(CArchiveReader& ar, swf::CCTFrameLabel& tag, uint32_t) {
    ReadOwnControlTagForm(ar, tag);
    SkipFormVersion(ar);
    tag.m_label = ar.ReadString();
}

// --- Frames and sprites -----------------------------------------------------------

void WriteFrame(CArchiveWriter& ar, const swf::CFrame& f) {
    WriteFormVersion(ar);
    WriteForeignList<swf::CPlaceObject>(ar, f.m_places);
    WriteForeignList<swf::CRemoveObject>(ar, f.m_removes);
    // The control-tag list can mix every class registered with CControlTag as base, the
    // start-sound tag of the sound forms included.
    WriteForeignList<swf::CControlTag>(ar, f.m_controlTags);
}

void ReadFrame(CArchiveReader& ar, swf::CFrame& f, uint32_t) {
    SkipFormVersion(ar);
    f.m_places = ReadForeignList<swf::CPlaceObject>(ar);
    f.m_removes = ReadForeignList<swf::CRemoveObject>(ar);
    f.m_controlTags = ReadForeignList<swf::CControlTag>(ar);
}

// The bounds are stored maximum first on each axis.
void WriteSprite(CArchiveWriter& ar, const swf::CSprite& s) {
    WriteDefineObjectForm(ar, s);
    WriteFormVersion(ar);
    // The frame count is stored apart from the frame list and read back as stored, not recomputed
    // from the list's size.
    ar.WriteShort(s.m_frameCount);
    WriteForeignList<swf::CFrame>(ar, s.m_frames);
    ar.WriteInt(s.m_bounds.xMax);
    ar.WriteInt(s.m_bounds.xMin);
    ar.WriteInt(s.m_bounds.yMax);
    ar.WriteInt(s.m_bounds.yMin);
}

void ReadSprite(CArchiveReader& ar, swf::CSprite& s, uint32_t) {
    ReadDefineObjectForm(ar, s);
    SkipFormVersion(ar);
    s.m_frameCount = ar.ReadShort();
    s.m_frames = ReadForeignList<swf::CFrame>(ar);
    s.m_bounds.xMax = ar.ReadInt();
    s.m_bounds.xMin = ar.ReadInt();
    s.m_bounds.yMax = ar.ReadInt();
    s.m_bounds.yMin = ar.ReadInt();
}

}  // namespace

// The three subclasses name CControlTag as their second type, so a frame's control-tag list can
// hold them next to plain tags.
void RegisterTimelineForms() {
    using namespace swf;
    RegisterForm<CPlaceObject, CPlaceObject>("CPlaceObject", 1, &WritePlaceObject,
                                             &ReadPlaceObject);
    RegisterForm<CRemoveObject, CRemoveObject>("CRemoveObject", 1, &WriteRemoveObject,
                                               &ReadRemoveObject);
    RegisterForm<CControlTag, CControlTag>("CControlTag", 1, &WritePlainControlTag,
                                           &ReadPlainControlTag);
    RegisterForm<CCTSetBgColor, CControlTag>("CCTSetBgColor", 1, &WriteSetBgColor,
                                             &ReadSetBgColor);
    RegisterForm<CCTDoAction, CControlTag>("CCTDoAction", 1, &WriteDoAction, &ReadDoAction);
    RegisterForm<CCTFrameLabel, CControlTag>("CCTFrameLabel", 1, &WriteFrameLabel,
                                             &ReadFrameLabel);
    RegisterForm<CFrame, CFrame>("CFrame", 1, &WriteFrame, &ReadFrame);
    RegisterForm<CSprite, CSprite>("CSprite", 1, &WriteSprite, &ReadSprite);
}

}  // namespace kino::model
