/*
 * Declares the dialog-based prompts. Every override shows its dialog over m_parent, which
 * SetParent can replace after construction.
 */
#pragma once

#include "app/userprompts.h"

class QWidget;

namespace kino::app {

// The prompts as the program shows them: message boxes, file dialogs, the SWF browser
// and the copy-scene dialog, over the parent window.
class CMessageBoxPrompts : public IUserPrompts {
public:
    // With the default null parent, the dialogs have no owner window.
    explicit CMessageBoxPrompts(QWidget* parent = nullptr) : m_parent(parent) {}
    // Affects only the prompts shown after the call.
    void SetParent(QWidget* parent) { m_parent = parent; }

    void Tell(const editing::CUserMessage& message) override;
    bool Ask(const editing::CUserMessage& question) override;
    SaveAnswer AskSave(const QString& documentName) override;
    std::optional<QString> OpenFileName(const QString& caption, const QString& start,
                                        const QStringList& filters) override;
    std::optional<QString> SaveFileName(const QString& caption, const QString& start, const QString& filter) override;
    std::optional<CGraphicChoice> ChooseGraphic(const QString& startFolder) override;
    std::optional<uint32_t> ChooseColor(uint32_t initial) override;
    std::optional<QString> QuickEffectName(const QStringList& names) override;
    bool FontStyleName(const NameAccept& accept) override;
    bool CopyScene(editing::CCopySceneDialog& values, const CopySceneApply& apply) override;
    std::optional<QString> ChooseFolder(const QString& caption, const QString& start) override;
    std::optional<PublishTarget> ChoosePublishTarget() override;
    std::optional<QString> ServicePassword(const QString& userName) override;

private:
    // Not owned; it must outlive any prompt that is shown over it.
    QWidget* m_parent;
};

}  // namespace kino::app
