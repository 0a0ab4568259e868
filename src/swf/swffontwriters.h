#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "swf/swfrect.h"
#include "swf/swfshapewriters.h"
#include "swf/swftag.h"

namespace kino::swf {

// The character encoding a font declares; each tag sets the one flag it names.
enum class FontEncoding : uint8_t { None = 0, ShiftJis = 1, Unicode = 2, Ansi = 3 };

// DefineFont (tag 10): the glyph shapes behind a table of their offsets. Glyphs are
// SHAPEs with one fill-index bit and no line-index bits.
class CSwfDefineFont : public CSwfDefinitionTag {
public:
    void AddGlyph(std::unique_ptr<CSwfShape> glyph);
    void Write(CSwfStream& out) override;

private:
    std::vector<std::unique_ptr<CSwfShape>> glyphs_;
};

// One KERNINGRECORD with 8-bit codes.
class CSwfKerning : public CSwfRecord {
public:
    CSwfKerning(uint16_t code1, uint16_t code2, int16_t adjustment)
        : code1_(code1), code2_(code2), adjustment_(adjustment) {}
    void Write(CSwfStream& out) override;

private:
    uint16_t code1_, code2_;
    int16_t adjustment_;
};

// DefineFont2 (tag 48) with layout, 16-bit offsets and 8-bit codes.
class CSwfDefineFont2 : public CSwfDefinitionTag {
public:
    // A name longer than 255 bytes is cut to fit its length byte.
    CSwfDefineFont2(std::string name, FontEncoding encoding, bool italic, bool bold);

    void AddGlyph(std::unique_ptr<CSwfShape> glyph, uint16_t code, int16_t advance,
                  const SwfRect& bounds);
    void SetMetrics(int16_t ascent, int16_t descent, int16_t leading);
    void AddKerning(std::unique_ptr<CSwfKerning> kerning);
    void Write(CSwfStream& out) override;

private:
    std::string name_;
    FontEncoding encoding_;
    bool italic_, bold_;
    std::vector<std::unique_ptr<CSwfShape>> glyphs_;
    std::vector<uint16_t> codes_;
    std::vector<int16_t> advances_;
    std::vector<SwfRect> bounds_;
    int16_t ascent_ = 0, descent_ = 0, leading_ = 0;
    std::vector<std::unique_ptr<CSwfKerning>> kerning_;
};

// DefineFontInfo (tag 13): the face name, flags and one 8-bit code per glyph of a
// DefineFont. Writing hands the codes over to the stream, so the tag is written once.
class CSwfDefineFontInfo : public CSwfTag {
public:
    // A name longer than 255 bytes is cut to fit its length byte.
    CSwfDefineFontInfo(uint16_t fontId, std::string name, FontEncoding encoding, bool italic,
                       bool bold, std::vector<uint16_t> codes);
    void Write(CSwfStream& out) override;

private:
    uint16_t fontId_;
    std::string name_;
    FontEncoding encoding_;
    bool italic_, bold_;
    std::vector<uint16_t> codes_;
};

}  // namespace kino::swf
