#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/fontstyle.h"

namespace kino::model {
class CVFBTextObject;
}  // namespace kino::model

namespace kino::editing {

// The values of the Text page: the text, the font list's face, the size list's entry,
// bold, italic and colour, and the saved font styles by name. The page never writes
// the project: the session applies what the page holds to the text and every object
// sharing its text record, and adds or deletes saved styles by the name chosen here,
// so the sorted list the page shows never matters to which style is meant.
class CTextPage {
public:
    static constexpr int32_t kSmallestSize = 8;
    static constexpr int32_t kLargestSize = 90;
    static constexpr int32_t kInitialSize = 12;
    static constexpr const char* kInitialFont = "Arial";
    static constexpr const char* kStepName = "Apply Text";

    // The size list: "8" to "90", an entry's index being its size less 8.
    static std::vector<std::string> SizeEntries();
    // The list index of a size; -1 for a size the list does not hold.
    static int SizeIndex(int32_t size);
    // The font list from the families the platform offers: sorted, each once, and
    // "Arial" always among them.
    static std::vector<std::string> FontEntries(std::vector<std::string> families);

    // The object's text, face, size, colour, bold, italic and quick effect; the saved
    // styles' names as the session lists them, the chosen one still chosen while it is
    // listed (the page is loaded again after each of its own applies); Apply disabled.
    void Load(const model::CVFBTextObject& object, std::vector<std::string> styleNames);

    // Typing enables Apply; leaving the edit, choosing a face or size, B, I and a
    // picked colour apply the page at once, which the caller does.
    void EditText(std::string value);

    std::string text;
    std::string fontName = kInitialFont;
    int sizeIndex = kInitialSize - kSmallestSize;  // -1: no entry chosen
    bool bold = false;
    bool italic = false;
    uint32_t color = 0;  // 0x00BBGGRR
    std::string quickEffectName;

    // The size applied: the chosen entry's, or with none chosen the size the object had
    // (a stored size the list does not hold stays as it was).
    int32_t FontSize() const;
    bool ApplyEnabled() const { return m_applyEnabled; }
    // The Apply button: disables Apply; the caller then applies the page.
    void Collect() { m_applyEnabled = false; }

    // Saved font styles. The style "Save Font" saves: face, size text, bold, italic and
    // colour, without a name.
    model::CFontStyle StyleToSave() const;
    const std::vector<std::string>& StyleNames() const { return m_styleNames; }
    // The saved list refilled after an add or delete; the chosen name stays chosen only
    // while it is still listed.
    void RefillStyles(std::vector<std::string> names);
    // Choosing a saved style puts its face, size, bold, italic and colour into the page
    // (a size text the list does not hold leaves the size entry as it is); the page is
    // then applied.
    void ChooseStyle(const model::CFontStyle& style);
    // The chosen style's name, which "Delete Font" deletes; empty when none is chosen.
    const std::string& ChosenStyle() const { return m_chosenStyle; }

private:
    std::vector<std::string> m_styleNames;
    std::string m_chosenStyle;
    int32_t m_loadedSize = kInitialSize;
    bool m_applyEnabled = false;
};

}  // namespace kino::editing
