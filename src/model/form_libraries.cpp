#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audiolibrary.h"
#include "engine/foinstance.h"
#include "engine/imagelibrary.h"
#include "engine/textlibrary.h"
#include "model/archiveexception.h"
#include "model/archivereader.h"
#include "model/archivewriter.h"
#include "model/foreignform.h"
#include "model/foreignforms.h"

// Persistent forms of the records the flash manager's libraries own. Each record is its
// own family and travels by reference; its payload opens with its own 32-bit version,
// which decides what follows (the class record's schema is not consulted). A record
// holds its state and tween data by value, so those are written inline, each with its
// own version too.
//
//   CImageData (2): id, file name, folder, JPEG bytes (string form), pixel width and
//     height, export width and height, quality; from 2 on link address and target.
//   CFOInstance (1): character id, start frame, depth, end frame, state, tween data.
//   CFOState (3): x, y, uniform scale, rotation, alpha, reserved, scale x, scale y; from
//     2 on the horizontal and vertical angles; from 3 on add red, green, blue and
//     multiply red, green, blue.
//   CTweenData (2): tween object, end instance; from 2 on the five styles as u16.
//   CTweenObject (1): the second, the first, the third value.
//   CTextObject (3): id (16-bit), text, font name, size, colours 1 to 3 (R, G, B, A
//     bytes), bold, italic, the box (left, top, right, bottom); from 2 on link address
//     and target; from 3 on the reserved value.
//   CAudioObject (1): id (16-bit), file name, folder, data (string form), reserved C,
//     length, format (16-bit), reserved B, sample rate, bit rate, bits per sample,
//     stereo, loop flag.
//
// Integers are 32-bit unless stated. A version above the one written here has a layout
// this reader cannot know and is refused as a malformed file; versions below 1 read as 1.

namespace kino::model {

namespace {

using Cause = CArchiveException::Cause;

constexpr int32_t kImageDataVersion = 2;
constexpr int32_t kInstanceVersion = 1;
constexpr int32_t kStateVersion = 3;
constexpr int32_t kTweenDataVersion = 2;
constexpr int32_t kTweenObjectVersion = 1;
constexpr int32_t kTextObjectVersion = 3;
constexpr int32_t kAudioObjectVersion = 1;

int32_t ReadVersion(CArchiveReader& ar, int32_t newest) {
    const int32_t version = ar.ReadInt();
    if (version > newest) throw CArchiveException(Cause::BadFormat);
    return version;
}

// Media bytes go in the archive's string form, as the program always stored them.
void WriteByteString(CArchiveWriter& ar, const std::vector<uint8_t>& bytes) {
    ar.WriteString(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<uint8_t> ReadByteString(CArchiveReader& ar) {
    const std::string bytes = ar.ReadString();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void WriteColour(CArchiveWriter& ar, const engine::CTextColour& c) {
    ar.WriteByte(c.m_red);
    ar.WriteByte(c.m_green);
    ar.WriteByte(c.m_blue);
    ar.WriteByte(c.m_alpha);
}

void ReadColour(CArchiveReader& ar, engine::CTextColour& c) {
    c.m_red = ar.ReadByte();
    c.m_green = ar.ReadByte();
    c.m_blue = ar.ReadByte();
    c.m_alpha = ar.ReadByte();
}

void WriteImageData(CArchiveWriter& ar, const engine::CImageData& image) {
    ar.WriteInt(kImageDataVersion);
    ar.WriteInt(image.m_id);
    ar.WriteString(image.m_fileName);
    ar.WriteString(image.m_folder);
    WriteByteString(ar, image.m_jpegData);
    ar.WriteInt(image.m_pixelWidth);
    ar.WriteInt(image.m_pixelHeight);
    ar.WriteInt(image.m_exportWidth);
    ar.WriteInt(image.m_exportHeight);
    ar.WriteInt(image.m_quality);
    ar.WriteString(image.m_linkAddress);
    ar.WriteString(image.m_linkTarget);
}

void ReadImageData(CArchiveReader& ar, engine::CImageData& image, uint32_t) {
    const int32_t version = ReadVersion(ar, kImageDataVersion);
    image.m_id = ar.ReadInt();
    image.m_fileName = ar.ReadString();
    image.m_folder = ar.ReadString();
    image.m_jpegData = ReadByteString(ar);
    image.m_pixelWidth = ar.ReadInt();
    image.m_pixelHeight = ar.ReadInt();
    image.m_exportWidth = ar.ReadInt();
    image.m_exportHeight = ar.ReadInt();
    image.m_quality = ar.ReadInt();
    if (version >= 2) {
        image.m_linkAddress = ar.ReadString();
        image.m_linkTarget = ar.ReadString();
    }
}

void WriteStateForm(CArchiveWriter& ar, const engine::CFOState& s) {
    ar.WriteInt(kStateVersion);
    ar.WriteInt(s.m_x);
    ar.WriteInt(s.m_y);
    ar.WriteFloat(s.m_scale);
    ar.WriteFloat(s.m_rotation);
    ar.WriteInt(s.m_alpha);
    ar.WriteInt(s.m_reserved);
    ar.WriteFloat(s.m_scaleX);
    ar.WriteFloat(s.m_scaleY);
    ar.WriteFloat(s.m_angleHorz);
    ar.WriteFloat(s.m_angleVert);
    ar.WriteInt(s.m_colorAddRed);
    ar.WriteInt(s.m_colorAddGreen);
    ar.WriteInt(s.m_colorAddBlue);
    ar.WriteInt(s.m_colorMulRed);
    ar.WriteInt(s.m_colorMulGreen);
    ar.WriteInt(s.m_colorMulBlue);
}

void ReadStateForm(CArchiveReader& ar, engine::CFOState& s) {
    const int32_t version = ReadVersion(ar, kStateVersion);
    s.m_x = ar.ReadInt();
    s.m_y = ar.ReadInt();
    s.m_scale = ar.ReadFloat();
    s.m_rotation = ar.ReadFloat();
    s.m_alpha = ar.ReadInt();
    s.m_reserved = ar.ReadInt();
    s.m_scaleX = ar.ReadFloat();
    s.m_scaleY = ar.ReadFloat();
    if (version >= 2) {
        s.m_angleHorz = ar.ReadFloat();
        s.m_angleVert = ar.ReadFloat();
    }
    if (version >= 3) {
        s.m_colorAddRed = ar.ReadInt();
        s.m_colorAddGreen = ar.ReadInt();
        s.m_colorAddBlue = ar.ReadInt();
        s.m_colorMulRed = ar.ReadInt();
        s.m_colorMulGreen = ar.ReadInt();
        s.m_colorMulBlue = ar.ReadInt();
    }
}

void WriteTweenDataForm(CArchiveWriter& ar, const engine::CTweenData& t) {
    ar.WriteInt(kTweenDataVersion);
    ar.WriteInt(t.m_tweenObject);
    ar.WriteInt(t.m_endInstance);
    ar.WriteWord(t.m_posStyle);
    ar.WriteWord(t.m_scaleStyle);
    ar.WriteWord(t.m_angleStyle);
    ar.WriteWord(t.m_colorStyle);
    ar.WriteWord(t.m_alphaStyle);
}

void ReadTweenDataForm(CArchiveReader& ar, engine::CTweenData& t) {
    const int32_t version = ReadVersion(ar, kTweenDataVersion);
    t.m_tweenObject = ar.ReadInt();
    t.m_endInstance = ar.ReadInt();
    if (version >= 2) {
        t.m_posStyle = ar.ReadWord();
        t.m_scaleStyle = ar.ReadWord();
        t.m_angleStyle = ar.ReadWord();
        t.m_colorStyle = ar.ReadWord();
        t.m_alphaStyle = ar.ReadWord();
    }
}

void WriteInstance(CArchiveWriter& ar, const engine::CFOInstance& instance) {
    ar.WriteInt(kInstanceVersion);
    ar.WriteInt(instance.m_charId);
    ar.WriteInt(instance.m_startFrame);
    ar.WriteInt(instance.m_depth);
    ar.WriteInt(instance.m_endFrame);
    WriteStateForm(ar, instance.m_state);
    WriteTweenDataForm(ar, instance.m_tween);
}

void ReadInstance(CArchiveReader& ar, engine::CFOInstance& instance, uint32_t) {
    (void)ReadVersion(ar, kInstanceVersion);
    instance.m_charId = ar.ReadInt();
    instance.m_startFrame = ar.ReadInt();
    instance.m_depth = ar.ReadInt();
    instance.m_endFrame = ar.ReadInt();
    ReadStateForm(ar, instance.m_state);
    ReadTweenDataForm(ar, instance.m_tween);
}

void WriteTweenObject(CArchiveWriter& ar, const engine::CTweenObject& tween) {
    ar.WriteInt(kTweenObjectVersion);
    ar.WriteInt(tween.m_value2);
    ar.WriteInt(tween.m_value1);
    ar.WriteInt(tween.m_value3);
}

void ReadTweenObject(CArchiveReader& ar, engine::CTweenObject& tween, uint32_t) {
    (void)ReadVersion(ar, kTweenObjectVersion);
    tween.m_value2 = ar.ReadInt();
    tween.m_value1 = ar.ReadInt();
    tween.m_value3 = ar.ReadInt();
}

void WriteTextObject(CArchiveWriter& ar, const engine::CTextObject& text) {
    ar.WriteInt(kTextObjectVersion);
    ar.WriteShort(text.m_id);
    ar.WriteString(text.m_text);
    ar.WriteString(text.m_fontName);
    ar.WriteInt(text.m_size);
    WriteColour(ar, text.m_colour1);
    WriteColour(ar, text.m_colour2);
    WriteColour(ar, text.m_colour3);
    ar.WriteInt(text.m_bold);
    ar.WriteInt(text.m_italic);
    ar.WriteInt(text.m_boxLeft);
    ar.WriteInt(text.m_boxTop);
    ar.WriteInt(text.m_boxRight);
    ar.WriteInt(text.m_boxBottom);
    ar.WriteString(text.m_linkAddress);
    ar.WriteString(text.m_linkTarget);
    ar.WriteInt(text.m_reserved);
}

// The box is taken as stored: measuring again would make loading depend on the fonts of
// the machine.
void ReadTextObject(CArchiveReader& ar, engine::CTextObject& text, uint32_t) {
    const int32_t version = ReadVersion(ar, kTextObjectVersion);
    text.m_id = ar.ReadShort();
    text.m_text = ar.ReadString();
    text.m_fontName = ar.ReadString();
    text.m_size = ar.ReadInt();
    ReadColour(ar, text.m_colour1);
    ReadColour(ar, text.m_colour2);
    ReadColour(ar, text.m_colour3);
    text.m_bold = ar.ReadInt();
    text.m_italic = ar.ReadInt();
    text.m_boxLeft = ar.ReadInt();
    text.m_boxTop = ar.ReadInt();
    text.m_boxRight = ar.ReadInt();
    text.m_boxBottom = ar.ReadInt();
    if (version >= 2) {
        text.m_linkAddress = ar.ReadString();
        text.m_linkTarget = ar.ReadString();
    }
    if (version >= 3) text.m_reserved = ar.ReadInt();
}

void WriteAudioObject(CArchiveWriter& ar, const engine::CAudioObject& sound) {
    ar.WriteInt(kAudioObjectVersion);
    ar.WriteShort(sound.m_id);
    ar.WriteString(sound.m_fileName);
    ar.WriteString(sound.m_folder);
    WriteByteString(ar, sound.m_data);
    ar.WriteInt(sound.m_reservedC);
    ar.WriteInt(sound.m_length);
    ar.WriteWord(sound.m_format);
    ar.WriteInt(sound.m_reservedB);
    ar.WriteInt(sound.m_sampleRate);
    ar.WriteInt(sound.m_bitRate);
    ar.WriteInt(sound.m_bitsPerSample);
    ar.WriteInt(sound.m_stereo);
    ar.WriteInt(sound.m_loop);
}

void ReadAudioObject(CArchiveReader& ar, engine::CAudioObject& sound, uint32_t) {
    (void)ReadVersion(ar, kAudioObjectVersion);
    sound.m_id = ar.ReadShort();
    sound.m_fileName = ar.ReadString();
    sound.m_folder = ar.ReadString();
    sound.m_data = ReadByteString(ar);
    sound.m_reservedC = ar.ReadInt();
    sound.m_length = ar.ReadInt();
    sound.m_format = ar.ReadWord();
    sound.m_reservedB = ar.ReadInt();
    sound.m_sampleRate = ar.ReadInt();
    sound.m_bitRate = ar.ReadInt();
    sound.m_bitsPerSample = ar.ReadInt();
    sound.m_stereo = ar.ReadInt();
    sound.m_loop = ar.ReadInt();
}

}  // namespace

void RegisterLibraryForms() {
    using namespace engine;
    RegisterForm<CImageData, CImageData>("CImageData", kImageDataVersion, &WriteImageData,
                                         &ReadImageData);
    RegisterForm<CFOInstance, CFOInstance>("CFOInstance", kInstanceVersion, &WriteInstance,
                                           &ReadInstance);
    RegisterForm<CTweenObject, CTweenObject>("CTweenObject", kTweenObjectVersion, &WriteTweenObject,
                                             &ReadTweenObject);
    RegisterForm<CTextObject, CTextObject>("CTextObject", kTextObjectVersion, &WriteTextObject,
                                           &ReadTextObject);
    RegisterForm<CAudioObject, CAudioObject>("CAudioObject", kAudioObjectVersion, &WriteAudioObject,
                                             &ReadAudioObject);
}

}  // namespace kino::model
