/*
 * Registers the archive forms of every action class in the CAction family, each under schema 1.
 * Fieldless actions get empty writer and reader functions. The others write the form version and
 * then their fields, and their readers skip that version and read the same fields in the same
 * order and widths. Every reader here ignores the schema argument. RegisterActionForms must run
 * only once, since registering a class twice throws.
 */
#include <cstdint>

#include "model/archivereader.h"
#include "model/archivewriter.h"
#include "model/foreignform.h"
#include "model/foreignforms.h"
#include "model/form_common.h"
#include "swf/action.h"

// Persistent forms of the actions of frame and button scripts. The class record names
// the action, so the code is never stored: each class sets its own on construction.
// Actions without fields have an empty payload, not even the form's own version.

namespace kino::model {

namespace {

// The empty payload writes nothing, so the reference is followed directly by whatever the
// enclosing member writes next.
template <class T>
void WriteNoFields(CArchiveWriter&, const T&) {}

// Reads nothing, to match the empty payload; the object keeps what its constructor set.
template <class T>
void ReadNoFields(CArchiveReader&, T&, uint32_t) {}

template <class T>
void RegisterFieldless(const char* name) {
    // Family CAction makes the holder derive from CForeignHolder<swf::CAction>, which is what
    // ReadForeign<swf::CAction> accepts.
    RegisterForm<T, swf::CAction>(name, 1, &WriteNoFields<T>, &ReadNoFields<T>);
}

// The record of GotoFrame carries 16 bits, and so does the stored form: frames beyond
// that range cannot be reached by this action anyway.
void WriteGoToFrame(CArchiveWriter& ar, const swf::CActionGoToFrame& a) {
    WriteFormVersion(ar);
    ar.WriteShort(static_cast<int16_t>(a.m_frame));
}

// The schema argument goes unnamed because every action form is registered at schema 1 with a
// single layout.
void ReadGoToFrame(CArchiveReader& ar, swf::CActionGoToFrame& a, uint32_t) {
    SkipFormVersion(ar);
    a.m_frame = ar.ReadShort();
}

void WriteGetUrl(CArchiveWriter& ar, const swf::CActionGetUrl& a) {
    WriteFormVersion(ar);
    ar.WriteString(a.m_url);
    ar.WriteString(a.m_target);
}

// Strings are read in the order written, URL then target; swapping only one side would exchange
// the two on load.
void ReadGetUrl(CArchiveReader& ar, swf::CActionGetUrl& a, uint32_t) {
    SkipFormVersion(ar);
    a.m_url = ar.ReadString();
    a.m_target = ar.ReadString();
}

// The frame goes as a signed 16-bit word, then the skip count as one byte.
void WriteWaitForFrame(CArchiveWriter& ar, const swf::CActionWaitForFrame& a) {
    WriteFormVersion(ar);
    ar.WriteShort(a.m_frame);
    ar.WriteByte(a.m_skipCount);
}

void ReadWaitForFrame(CArchiveReader& ar, swf::CActionWaitForFrame& a, uint32_t) {
    SkipFormVersion(ar);
    // Read widths match the write: two bytes, then one.
    a.m_frame = ar.ReadShort();
    a.m_skipCount = ar.ReadByte();
}

// One string follows the version; GoToLabel below has the same layout.
void WriteSetTarget(CArchiveWriter& ar, const swf::CActionSetTarget& a) {
    WriteFormVersion(ar);
    ar.WriteString(a.m_target);
}

void ReadSetTarget(CArchiveReader& ar, swf::CActionSetTarget& a, uint32_t) {
    SkipFormVersion(ar);
    a.m_target = ar.ReadString();
}

void WriteGoToLabel(CArchiveWriter& ar, const swf::CActionGoToLabel& a) {
    WriteFormVersion(ar);
    ar.WriteString(a.m_label);
}

void ReadGoToLabel(CArchiveReader& ar, swf::CActionGoToLabel& a, uint32_t) {
    SkipFormVersion(ar);
    a.m_label = ar.ReadString();
}

// WaitForFrame2 carries only the skip count, as one byte.
void WriteWaitForFrame2(CArchiveWriter& ar, const swf::CActionWaitForFrame2& a) {
    WriteFormVersion(ar);
    ar.WriteByte(a.m_skipCount);
}

void ReadWaitForFrame2(CArchiveReader& ar, swf::CActionWaitForFrame2& a, uint32_t) {
    SkipFormVersion(ar);
    a.m_skipCount = ar.ReadByte();
}

// Both values are stored whichever one m_isInteger selects.
void WritePush(CArchiveWriter& ar, const swf::CActionPush& a) {
    WriteFormVersion(ar);
    // Layout: version, 32-bit integer, one flag byte, then the string; an empty string still takes
    // its one length byte.
    ar.WriteInt(a.m_integer);
    ar.WriteByte(a.m_isInteger);
    ar.WriteString(a.m_string);
}

void ReadPush(CArchiveReader& ar, swf::CActionPush& a, uint32_t) {
    SkipFormVersion(ar);
    a.m_integer = ar.ReadInt();
    a.m_isInteger = ar.ReadByte();
    a.m_string = ar.ReadString();
}

void WriteJump(CArchiveWriter& ar, const swf::CActionJump& a) {
    WriteFormVersion(ar);
    // WriteShort stores the two's-complement bits and ReadShort restores the sign, so a negative
    // offset survives the round trip.
    ar.WriteShort(a.m_offset);
}

void ReadJump(CArchiveReader& ar, swf::CActionJump& a, uint32_t) {
    SkipFormVersion(ar);
    a.m_offset = ar.ReadShort();
}

// Only the method byte follows the version.
void WriteGetUrl2(CArchiveWriter& ar, const swf::CActionGetUrl2& a) {
    WriteFormVersion(ar);
    ar.WriteByte(a.m_method);
}

void ReadGetUrl2(CArchiveReader& ar, swf::CActionGetUrl2& a, uint32_t) {
    SkipFormVersion(ar);
    a.m_method = ar.ReadByte();
}

// Same layout as Jump: the version and a signed 16-bit offset.
void WriteIf(CArchiveWriter& ar, const swf::CActionIf& a) {
    WriteFormVersion(ar);
    ar.WriteShort(a.m_offset);
}

void ReadIf(CArchiveReader& ar, swf::CActionIf& a, uint32_t) {
    SkipFormVersion(ar);
    a.m_offset = ar.ReadShort();
}

// The play flag takes one byte.
void WriteGoToFrame2(CArchiveWriter& ar, const swf::CActionGoToFrame2& a) {
    WriteFormVersion(ar);
    ar.WriteByte(a.m_play);
}

void ReadGoToFrame2(CArchiveReader& ar, swf::CActionGoToFrame2& a, uint32_t) {
    SkipFormVersion(ar);
    a.m_play = ar.ReadByte();
}

}  // namespace

// Each class is registered under the name its class record carries in the file, and reading looks
// the record up by that name. A renamed entry would therefore no longer match the records already
// in saved files.
void RegisterActionForms() {
    using namespace swf;
    // Order here does not change the file: indexes are assigned while writing, not at
    // registration.
    RegisterFieldless<CActionNextFrame>("CActionNextFrame");
    RegisterFieldless<CActionPrevFrame>("CActionPrevFrame");
    RegisterFieldless<CActionPlay>("CActionPlay");
    RegisterFieldless<CActionStop>("CActionStop");
    RegisterFieldless<CActionToggleQuality>("CActionToggleQuality");
    RegisterFieldless<CActionStopSounds>("CActionStopSounds");
    RegisterFieldless<CActionAdd>("CActionAdd");
    RegisterFieldless<CActionSubtract>("CActionSubtract");
    RegisterFieldless<CActionMultiply>("CActionMultiply");
    RegisterFieldless<CActionDivide>("CActionDivide");
    RegisterFieldless<CActionEquals>("CActionEquals");
    RegisterFieldless<CActionLess>("CActionLess");
    RegisterFieldless<CActionAnd>("CActionAnd");
    RegisterFieldless<CActionOr>("CActionOr");
    RegisterFieldless<CActionNot>("CActionNot");
    RegisterFieldless<CActionStringEquals>("CActionStringEquals");
    RegisterFieldless<CActionStringLength>("CActionStringLength");
    RegisterFieldless<CActionStringExtract>("CActionStringExtract");
    RegisterFieldless<CActionPop>("CActionPop");
    RegisterFieldless<CActionToInteger>("CActionToInteger");
    RegisterFieldless<CActionGetVariable>("CActionGetVariable");
    RegisterFieldless<CActionSetVariable>("CActionSetVariable");
    RegisterFieldless<CActionSetTarget2>("CActionSetTarget2");
    RegisterFieldless<CActionStringAdd>("CActionStringAdd");
    RegisterFieldless<CActionGetProperty>("CActionGetProperty");
    RegisterFieldless<CActionSetProperty>("CActionSetProperty");
    RegisterFieldless<CActionCloneSprite>("CActionCloneSprite");
    RegisterFieldless<CActionRemoveSprite>("CActionRemoveSprite");
    RegisterFieldless<CActionTrace>("CActionTrace");
    RegisterFieldless<CActionStartDrag>("CActionStartDrag");
    RegisterFieldless<CActionEndDrag>("CActionEndDrag");
    RegisterFieldless<CActionStringLess>("CActionStringLess");
    RegisterFieldless<CActionRandomNumber>("CActionRandomNumber");
    RegisterFieldless<CActionMBStringLength>("CActionMBStringLength");
    RegisterFieldless<CActionCharToAscii>("CActionCharToAscii");
    RegisterFieldless<CActionAsciiToChar>("CActionAsciiToChar");
    RegisterFieldless<CActionGetTime>("CActionGetTime");
    RegisterFieldless<CActionMBStringExtract>("CActionMBStringExtract");
    RegisterFieldless<CActionMBCharToAscii>("CActionMBCharToAscii");
    RegisterFieldless<CActionMBAsciiToChar>("CActionMBAsciiToChar");
    // Call sits in the long-code range but has no fields either.
    RegisterFieldless<CActionCall>("CActionCall");

    // Classes with fields pair a writer and a reader defined above, and both must agree on field
    // order and widths.
    RegisterForm<CActionGoToFrame, CAction>("CActionGoToFrame", 1, &WriteGoToFrame,
                                            &ReadGoToFrame);
    RegisterForm<CActionGetUrl, CAction>("CActionGetUrl", 1, &WriteGetUrl, &ReadGetUrl);
    RegisterForm<CActionWaitForFrame, CAction>("CActionWaitForFrame", 1, &WriteWaitForFrame,
                                               &ReadWaitForFrame);
    RegisterForm<CActionSetTarget, CAction>("CActionSetTarget", 1, &WriteSetTarget,
                                            &ReadSetTarget);
    RegisterForm<CActionGoToLabel, CAction>("CActionGoToLabel", 1, &WriteGoToLabel,
                                            &ReadGoToLabel);
    RegisterForm<CActionWaitForFrame2, CAction>("CActionWaitForFrame2", 1, &WriteWaitForFrame2,
                                                &ReadWaitForFrame2);
    RegisterForm<CActionPush, CAction>("CActionPush", 1, &WritePush, &ReadPush);
    RegisterForm<CActionJump, CAction>("CActionJump", 1, &WriteJump, &ReadJump);
    RegisterForm<CActionGetUrl2, CAction>("CActionGetUrl2", 1, &WriteGetUrl2, &ReadGetUrl2);
    RegisterForm<CActionIf, CAction>("CActionIf", 1, &WriteIf, &ReadIf);
    RegisterForm<CActionGoToFrame2, CAction>("CActionGoToFrame2", 1, &WriteGoToFrame2,
                                             &ReadGoToFrame2);
}

}  // namespace kino::model
