#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "swf/definefont.h"
#include "swf/definetext.h"

namespace kino::swf {
class CFontSource;
}

namespace kino::engine {

// A colour of a text record, stored as red, green, blue, alpha bytes.
struct CTextColour {
    uint8_t m_red = 0;
    uint8_t m_green = 0;
    uint8_t m_blue = 0;
    uint8_t m_alpha = 255;

    bool operator==(const CTextColour&) const = default;
    // Red in the low byte, alpha in the high one.
    uint32_t Packed() const {
        return m_red | (uint32_t{m_green} << 8) | (uint32_t{m_blue} << 16) | (uint32_t{m_alpha} << 24);
    }
};

// The two definitions that show a text record in a movie.
struct CTextDefinitions {
    std::unique_ptr<swf::CDefineFont> font;  // id - 1
    std::unique_ptr<swf::CDefineText> text;  // id
};

// One distinct text look of the project: the characters, face, point size, weight,
// slant and colour. Scene texts that look alike share one record, so a compiled movie
// defines the font (id - 1) and the text (id) once. The editor keeps the three colours
// equal; the compiled text uses colour 2.
class CTextObject {
public:
    using MessageSink = std::function<void(const std::string&)>;

    // The initial record ("Text" in Arial, 12 points), measured.
    CTextObject();
    // Black in all three colours; measured.
    CTextObject(int16_t id, std::string text, std::string fontName, int32_t size, int32_t bold,
                int32_t italic);

    // Same text, face, size, weight, slant and colours: ids, measured boxes and link
    // fields do not count. Text and face are compared with case.
    bool IsEqualText(const CTextObject& other) const;

    // These change the look, so the text is measured again.
    void SetText(std::string text);
    void SetFontName(std::string fontName);
    void SetSize(int32_t size);
    void SetBold(int32_t bold);
    void SetItalic(int32_t italic);
    // These are only stored.
    void SetColour1(const CTextColour& colour) { m_colour1 = colour; }
    void SetColour2(const CTextColour& colour) { m_colour2 = colour; }
    void SetColour3(const CTextColour& colour) { m_colour3 = colour; }
    void SetId(int16_t id) { m_id = id; }

    int16_t GetId() const { return m_id; }
    const std::string& GetText() const { return m_text; }
    const std::string& GetFontName() const { return m_fontName; }
    int32_t GetSize() const { return m_size; }
    const CTextColour& GetColour1() const { return m_colour1; }
    const CTextColour& GetColour2() const { return m_colour2; }
    const CTextColour& GetColour3() const { return m_colour3; }
    int32_t GetBold() const { return m_bold; }
    int32_t GetItalic() const { return m_italic; }
    int32_t GetBoxRight() const { return m_boxRight; }  // measured width, twips
    int32_t GetBoxBottom() const { return m_boxBottom; }  // measured height, twips
    const std::string& GetLinkAddress() const { return m_linkAddress; }
    const std::string& GetLinkTarget() const { return m_linkTarget; }
    int32_t GetReserved() const { return m_reserved; }

    // The box of the text with two spaces either side on one line, in twips: the face
    // at 20 times the point size in pixels. Without any face the box is estimated from
    // the height and the number of characters.
    void Measure(swf::CFontSource& fonts);
    // The font (id - 1) with a glyph for each character of the text, and the static text
    // (id) laid out in it in colour 2, with its measured bounds.
    CTextDefinitions MakeDefinitions(swf::CFontSource& fonts, const MessageSink& report = {}) const;

    int16_t m_id = -1;
    std::string m_text = "Text";
    std::string m_fontName = "Arial";
    int32_t m_size = 12;  // points
    CTextColour m_colour1;
    CTextColour m_colour2;
    CTextColour m_colour3;
    int32_t m_bold = 0;    // non-zero = bold
    int32_t m_italic = 0;  // non-zero = italic
    // The text's measured size; left and top are always 0. Stored, not used to compile.
    int32_t m_boxLeft = 0;
    int32_t m_boxTop = 0;
    int32_t m_boxRight = 0;
    int32_t m_boxBottom = 0;
    std::string m_linkAddress;  // stored with the text; the engine does not use it
    std::string m_linkTarget = "_new";
    int32_t m_reserved = 0;  // stored only
};

// The project's text records, in the order they were added.
class CTextLibrary {
public:
    // Takes ownership and appends; returns the new index, or -1 for a null record (not
    // stored).
    int32_t AddText(std::unique_ptr<CTextObject> text);
    int32_t GetCount() const { return static_cast<int32_t>(m_texts.size()); }
    // nullptr when index is outside the library.
    CTextObject* GetAt(int32_t index) const;
    // The first record of that id, or nullptr.
    CTextObject* FindText(int32_t id) const;
    // Deletes the first record of that id; false when there is none.
    bool RemoveText(int32_t id);
    void Clear() { m_texts.clear(); }
    bool ContainsEqual(const CTextObject& text) const { return FindEqualId(text) != -1; }
    // The id of the first record equal to text (IsEqualText), or -1.
    int32_t FindEqualId(const CTextObject& text) const;

    std::vector<std::unique_ptr<CTextObject>> m_texts;
};

}  // namespace kino::engine
