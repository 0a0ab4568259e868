#pragma once

#include <string>
#include <vector>

#include <QGroupBox>

#include "app/userprompts.h"
#include "app/viewrequests.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kino::app {

// The group "Quick Effects" of the object main pages: the list ("QuickEffectList") of
// "<Customized>", "<Add New>", "<Clear>" and the effects of the quick effects file,
// "Save" ("QuickEffectSave"), "Delete" ("QuickEffectDelete") and "Additive Quick
// Effects" ("AdditiveQuickEffects"). Choosing an entry applies that effect to the
// selected object at once ("<Add New>" saves instead); Save names the object's settings
// and stores them; Delete removes the chosen effect after asking.
class CQuickEffectControls : public QGroupBox {
public:
    CQuickEffectControls(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent = nullptr);

    // Fills the list from the quick effects file again and chooses name; a name the list
    // lacks chooses no entry and is kept as the object's.
    void Load(const std::string& name);
    // The name the object follows when its main page is applied.
    const std::string& Name() const { return m_name; }

    QComboBox* List() const { return m_list; }

private:
    void Choose(int index);
    void Save();
    void Delete();
    std::vector<std::string> FileNames() const;
    // The list shows m_name again (after a cancelled save, for instance).
    void ShowName();

    IViewRequests& m_requests;
    IUserPrompts& m_prompts;
    std::vector<std::string> m_entries;
    std::string m_name;
    QComboBox* m_list;
    QPushButton* m_save;
    QPushButton* m_delete;
    QCheckBox* m_additive;
};

}  // namespace kino::app
