#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kino::engine {

// A colour of a text record, stored as red, green, blue, alpha bytes.
struct CTextColour {
    uint8_t m_red = 0;
    uint8_t m_green = 0;
    uint8_t m_blue = 0;
    uint8_t m_alpha = 255;

    bool operator==(const CTextColour&) const = default;
};

// One distinct text look of the project: the characters, face, point size, weight,
// slant and colour. Scene texts that look alike share one record, so a compiled movie
// defines the font (id - 1) and the text (id) once. The editor keeps the three colours
// equal; the compiled text uses colour 2.
class CTextObject {
public:
    CTextObject() = default;
    // Black in all three colours.
    CTextObject(int16_t id, std::string text, std::string fontName, int32_t size, int32_t bold,
                int32_t italic);

    // Same text, face, size, weight, slant and colours: ids, measured boxes and link
    // fields do not count. Text and face are compared with case.
    bool IsEqualText(const CTextObject& other) const;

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
