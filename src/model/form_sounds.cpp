#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/archiveexception.h"
#include "model/archivereader.h"
#include "model/archivewriter.h"
#include "model/foreignform.h"
#include "model/foreignforms.h"
#include "model/form_common.h"
#include "swf/ctstartsound.h"
#include "swf/definesound.h"

// Persistent forms of event sounds: the sound definition with its MP3 bytes, the
// StartSound control tag with its sound info (held by value, so inline) and the
// envelope points the sound info owns.
//
// A sound definition has no class record of its own: files name it "CDefineObject",
// the record of its base. No other class travels under that name (the base is never
// stored on its own), so here the record stands for the sound definition and reads
// back into one, all of its members included.

namespace kino::model {

namespace {

using Cause = CArchiveException::Cause;

void WriteEnvelope(CArchiveWriter& ar, const swf::CSoundEnvelope& e) {
    WriteFormVersion(ar);
    ar.WriteShort(e.m_leftLevel);
    ar.WriteShort(e.m_rightLevel);
    ar.WriteInt(e.m_pos44);
}

void ReadEnvelope(CArchiveReader& ar, swf::CSoundEnvelope& e, uint32_t) {
    SkipFormVersion(ar);
    e.m_leftLevel = ar.ReadShort();
    e.m_rightLevel = ar.ReadShort();
    e.m_pos44 = ar.ReadInt();
}

void WriteSoundInfoForm(CArchiveWriter& ar, const swf::CSoundInfo& info) {
    WriteFormVersion(ar);
    ar.WriteByte(info.m_syncFlags);
    ar.WriteInt(info.m_hasEnvelope);
    ar.WriteInt(info.m_hasLoops);
    ar.WriteInt(info.m_hasOutPoint);
    ar.WriteInt(info.m_hasInPoint);
    ar.WriteInt(info.m_inPoint);
    ar.WriteInt(info.m_outPoint);
    ar.WriteShort(info.m_loopCount);
    WriteForeignList<swf::CSoundEnvelope>(ar, info.m_envelope);
}

void ReadSoundInfoForm(CArchiveReader& ar, swf::CSoundInfo& info) {
    SkipFormVersion(ar);
    info.m_syncFlags = ar.ReadByte();
    info.m_hasEnvelope = ar.ReadInt();
    info.m_hasLoops = ar.ReadInt();
    info.m_hasOutPoint = ar.ReadInt();
    info.m_hasInPoint = ar.ReadInt();
    info.m_inPoint = ar.ReadInt();
    info.m_outPoint = ar.ReadInt();
    info.m_loopCount = ar.ReadShort();
    info.m_envelope = ReadForeignList<swf::CSoundEnvelope>(ar);
}

void WriteStartSound(CArchiveWriter& ar, const swf::CCTStartSound& tag) {
    WriteControlTagForm(ar, tag);
    WriteFormVersion(ar);
    ar.WriteShort(tag.m_soundId);
    WriteSoundInfoForm(ar, tag.m_soundInfo);
}

// The class is the StartSound tag; a stored code of another tag would make the movie
// treat it as something else (no sound definition emitted before it, dropped or kept
// on the wrong terms when frames are copied).
void ReadStartSound(CArchiveReader& ar, swf::CCTStartSound& tag, uint32_t) {
    ReadControlTagForm(ar, tag);
    if (tag.m_code != swf::kTagStartSound) throw CArchiveException(Cause::BadFormat);
    SkipFormVersion(ar);
    tag.m_soundId = ar.ReadShort();
    ReadSoundInfoForm(ar, tag.m_soundInfo);
}

// The stored length is that of the bytes that follow, so the data length is always
// the size of m_data.
void WriteDefineSound(CArchiveWriter& ar, const swf::CDefineSound& s) {
    if (s.m_data.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw CArchiveException(Cause::Generic);
    WriteDefineObjectForm(ar, s);
    WriteFormVersion(ar);
    ar.WriteByte(s.m_format);
    ar.WriteByte(s.m_extra1);
    ar.WriteInt(static_cast<int32_t>(s.m_data.size()));
    ar.WriteByte(s.m_extra2);
    ar.WriteByte(s.m_extra3);
    ar.WriteBytes(s.m_data);
}

// A negative length is no length of bytes; a length beyond the end of the data throws
// before anything is allocated for it.
void ReadDefineSound(CArchiveReader& ar, swf::CDefineSound& s, uint32_t) {
    ReadDefineObjectForm(ar, s);
    SkipFormVersion(ar);
    s.m_format = ar.ReadByte();
    s.m_extra1 = ar.ReadByte();
    const int32_t length = ar.ReadInt();
    if (length < 0) throw CArchiveException(Cause::BadFormat);
    s.m_extra2 = ar.ReadByte();
    s.m_extra3 = ar.ReadByte();
    s.m_data = ar.ReadBytes(static_cast<size_t>(length));
}

}  // namespace

void RegisterSoundForms() {
    RegisterForm<swf::CDefineSound, swf::CDefineSound>("CDefineObject", 1, &WriteDefineSound,
                                                       &ReadDefineSound);
    RegisterForm<swf::CCTStartSound, swf::CControlTag>("CCTStartSound", 1, &WriteStartSound,
                                                       &ReadStartSound);
    RegisterForm<swf::CSoundEnvelope, swf::CSoundEnvelope>("CSoundEnvelope", 1, &WriteEnvelope,
                                                           &ReadEnvelope);
}

}  // namespace kino::model
