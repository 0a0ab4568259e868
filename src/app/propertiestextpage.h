#pragma once

#include <string>
#include <vector>

#include "app/propertiespage.h"
#include "editing/textpage.h"
#include "model/fontstyle.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kino::app {

class CQuickEffectControls;

// The "Text" page of the text objects: "Text:" ("TextEdit"), "Font:" ("FontList", the
// platform's families sorted, "Arial" always offered), "Size:" ("SizeList", "8" to
// "90"), "B" ("Bold") and "I" ("Italic"), "Color" ("TextColor") with its swatch
// ("TextColorSwatch"), the "Saved Font Style" group (list "SavedFontStyles", "Save Font"
// "SaveFont", "Delete Font" "DeleteFont") and the quick-effect controls. Typing enables
// Apply; leaving the text, choosing a face, size or saved style, B, I and a picked
// colour apply at once. Applying changes every object sharing the text's record.
class CPropertiesTextPage : public CPropertiesPage {
public:
    CPropertiesTextPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent = nullptr);

    void Load(const editing::CEditorSession& session) override;

    const editing::CTextPage& Values() const { return m_values; }

protected:
    void Apply() override;

private:
    // The values into the controls.
    void Show();
    void ChooseColor();
    void ChooseStyle(const QString& name);
    void SaveFont();
    void DeleteFont();

    editing::CTextPage m_values;
    std::vector<std::string> m_fonts;
    // The project's saved styles as last loaded, by name.
    std::vector<model::CFontStyle> m_styles;
    QLineEdit* m_text;
    QComboBox* m_font;
    QComboBox* m_size;
    QPushButton* m_bold;
    QPushButton* m_italic;
    QPushButton* m_color;
    QFrame* m_swatch;
    QListWidget* m_savedStyles;
    QPushButton* m_saveFont;
    QPushButton* m_deleteFont;
    CQuickEffectControls* m_quickEffects;
};

}  // namespace kino::app
