#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include "editing/copyscenedialog.h"
#include "editing/usermessage.h"

namespace kino::app {

// A graphic chosen in the SWF browser: the file and the folder it was browsed in.
struct CGraphicChoice {
    QString file;
    QString folder;
};

// Everything the editor asks of the person at the screen: messages, Yes/No questions,
// the save prompt, file choices and the copy-scene dialog. The program shows message
// boxes and dialogs; tests answer from a script.
class IUserPrompts {
public:
    enum class SaveAnswer { Yes, No, Cancel };
    // Called when OK is pressed in the copy-scene dialog; false keeps the dialog open.
    using CopySceneApply = std::function<bool(const editing::CCopySceneDialog&)>;

    virtual ~IUserPrompts() = default;

    virtual void Tell(const editing::CUserMessage& message) = 0;
    // True for Yes.
    virtual bool Ask(const editing::CUserMessage& question) = 0;
    // "Save changes to <name>?" with Yes, No and Cancel.
    virtual SaveAnswer AskSave(const QString& documentName) = 0;

    // nullopt when cancelled. Filters are in Qt's form, "Name (*.a *.b)", the first
    // one chosen at the start.
    virtual std::optional<QString> OpenFileName(const QString& caption, const QString& start,
                                                const QStringList& filters) = 0;
    virtual std::optional<QString> SaveFileName(const QString& caption, const QString& start,
                                                const QString& filter) = 0;
    virtual std::optional<CGraphicChoice> ChooseGraphic(const QString& startFolder) = 0;

    // The colour dialog preset to initial; colours as 0x00BBGGRR. nullopt when cancelled.
    virtual std::optional<uint32_t> ChooseColor(uint32_t initial) = 0;
    // The "Quick Effect Name" dialog offering names; the typed or chosen name, nullopt
    // when cancelled.
    virtual std::optional<QString> QuickEffectName(const QStringList& names) = 0;
    // The "Font Configuration Name" dialog: OK hands the typed name to accept, and a
    // false answer keeps the dialog open. True when a name was accepted.
    using NameAccept = std::function<bool(const QString& name)>;
    virtual bool FontStyleName(const NameAccept& accept) = 0;

    // Runs the copy-scene dialog on values until apply accepts them or the dialog is
    // cancelled; true when applied.
    virtual bool CopyScene(editing::CCopySceneDialog& values, const CopySceneApply& apply) = 0;

    // A folder chosen in the folder dialog titled caption, starting at start; nullopt when
    // cancelled.
    virtual std::optional<QString> ChooseFolder(const QString& caption, const QString& start) = 0;
    // Where "&Publish" publishes: the "Publish" dialog's two choices; nullopt when cancelled.
    enum class PublishTarget { Service, HardDrive };
    virtual std::optional<PublishTarget> ChoosePublishTarget() = 0;
    // The hosting service's password of userName, asked when no keyring holds it; nullopt
    // when cancelled.
    virtual std::optional<QString> ServicePassword(const QString& userName) = 0;
};

}  // namespace kino::app
