/*
 * Implements the prompts with modal Qt dialogs over m_parent, each run with exec() or a static
 * helper. A cancelled dialog maps to std::nullopt, false or SaveAnswer::Cancel, so callers leave
 * things as they were. Message captions and texts are converted with FromProjectText. Colors cross
 * as packed integers, and the remaining choices come from the program's own dialogs.
 */
#include "app/messageboxprompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "app/copyscenedlg.h"
#include "app/fontnamedlg.h"
#include "app/publishtargetdlg.h"
#include "app/quickeffectnamedlg.h"
#include "app/qtext.h"
#include "preview/swfbrowserdialog.h"
#include "widgets/folderpicker.h"

namespace kino::app {

void CMessageBoxPrompts::Tell(const editing::CUserMessage& message) {
    // Every message uses the warning icon, whatever its content.
    QMessageBox::warning(m_parent, FromProjectText(message.caption), FromProjectText(message.text));
}

bool CMessageBoxPrompts::Ask(const editing::CUserMessage& question) {
    // No is the default button, so pressing Enter declines.
    return QMessageBox::question(m_parent, FromProjectText(question.caption), FromProjectText(question.text),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

IUserPrompts::SaveAnswer CMessageBoxPrompts::AskSave(const QString& documentName) {
    // Yes is the default here; any other result, such as closing the box, counts as Cancel.
    switch (QMessageBox::question(m_parent, QString::fromLatin1(editing::kProgramCaption),
                                  QString("Save changes to %1?").arg(documentName),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes: return SaveAnswer::Yes;
    case QMessageBox::No: return SaveAnswer::No;
    default: return SaveAnswer::Cancel;
    }
}

std::optional<QString> CMessageBoxPrompts::OpenFileName(const QString& caption, const QString& start,
                                                        const QStringList& filters) {
    QFileDialog dialog(m_parent, caption, start);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(filters);
    // The start is preselected only when it names an existing file; a folder or an empty start
    // only sets where the dialog opens.
    if (QFileInfo(start).isFile()) dialog.selectFile(start);
    // An accepted dialog with no selected file also counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> CMessageBoxPrompts::SaveFileName(const QString& caption, const QString& start,
                                                        const QString& filter) {
    QFileDialog dialog(m_parent, caption, start);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    // A name typed without a suffix gets ".krm" appended.
    dialog.setDefaultSuffix("krm");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<CGraphicChoice> CMessageBoxPrompts::ChooseGraphic(const QString& startFolder) {
    const std::optional<preview::CSwfChoice> choice = preview::BrowseForSwf(m_parent, startFolder);
    // Only the file and the folder of the browser's choice are passed on.
    if (!choice) return std::nullopt;
    return CGraphicChoice{choice->file, choice->folder};
}

std::optional<uint32_t> CMessageBoxPrompts::ChooseColor(uint32_t initial) {
    // The packed value holds red in the low byte, then green, then blue, and its top byte is
    // ignored: 0x00336699 opens at red 0x99, green 0x66, blue 0x33.
    const QColor chosen = QColorDialog::getColor(
        QColor(static_cast<int>(initial & 0xFF), static_cast<int>((initial >> 8) & 0xFF),
               static_cast<int>((initial >> 16) & 0xFF)),
        m_parent);
    // An invalid color means the dialog was cancelled.
    if (!chosen.isValid()) return std::nullopt;
    // Packed back in the same layout, with the top byte zero.
    return static_cast<uint32_t>(chosen.red()) | static_cast<uint32_t>(chosen.green()) << 8 |
           static_cast<uint32_t>(chosen.blue()) << 16;
}

std::optional<QString> CMessageBoxPrompts::QuickEffectName(const QStringList& names) {
    CQuickEffectNameDlg dialog(names, m_parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Name();
}

bool CMessageBoxPrompts::FontStyleName(const NameAccept& accept) {
    CFontNameDlg dialog(accept, m_parent);
    // The name is taken through the accept callback while the dialog runs; only whether it was
    // accepted comes back.
    return dialog.exec() == QDialog::Accepted;
}

bool CMessageBoxPrompts::CopyScene(editing::CCopySceneDialog& values, const CopySceneApply& apply) {
    // The dialog edits values in place and may call apply; the return value only says whether it
    // was accepted.
    CCopySceneDlg dialog(values, apply, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> CMessageBoxPrompts::ChooseFolder(const QString& caption, const QString& start) {
    return widgets::PickFolder(m_parent, caption, start);
}

std::optional<IUserPrompts::PublishTarget> CMessageBoxPrompts::ChoosePublishTarget() {
    CPublishTargetDlg dialog(m_parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Target();
}

std::optional<QString> CMessageBoxPrompts::ServicePassword(const QString& userName) {
    bool ok = false;
    // Input is masked. ok is false on Cancel, while OK with an empty field still returns an empty
    // password.
    const QString password = QInputDialog::getText(
        m_parent, QStringLiteral("Password"), QStringLiteral("Password of %1:").arg(userName), QLineEdit::Password,
        QString(), &ok);
    if (!ok) return std::nullopt;
    return password;
}

}  // namespace kino::app
