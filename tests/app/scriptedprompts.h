#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include "app/userprompts.h"

namespace kino::app::test {

// Prompts answered from a script: each question takes the next scripted answer (a
// question nobody expected fails the test), and every message is kept for the test.
class CScriptedPrompts : public IUserPrompts {
public:
    void Tell(const editing::CUserMessage& message) override { told.push_back(message); }

    bool Ask(const editing::CUserMessage& question) override {
        asked.push_back(question);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << question.text;
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    SaveAnswer AskSave(const QString& name) override {
        savePrompts.push_back(name);
        return saveAnswer;
    }

    std::optional<QString> OpenFileName(const QString&, const QString&, const QStringList& filters) override {
        lastFilters = filters;
        return Next();
    }

    std::optional<QString> SaveFileName(const QString&, const QString&, const QString&) override { return Next(); }

    std::optional<CGraphicChoice> ChooseGraphic(const QString&) override {
        const std::optional<QString> file = Next();
        if (!file) return std::nullopt;
        return CGraphicChoice{*file, {}};
    }

    std::optional<uint32_t> ChooseColor(uint32_t initial) override {
        colorInitials.push_back(initial);
        if (colors.empty()) return std::nullopt;
        const std::optional<uint32_t> color = colors.front();
        colors.pop_front();
        return color;
    }

    std::optional<QString> QuickEffectName(const QStringList& offered) override {
        offeredNames = offered;
        return NextName();
    }

    // Tries the scripted names in turn, as a person pressing OK after each.
    bool FontStyleName(const NameAccept& accept) override {
        while (const std::optional<QString> name = NextName())
            if (accept(*name)) return true;
        return false;
    }

    // Tries the scripted FROM and TO values in turn, as a person pressing OK after each.
    bool CopyScene(editing::CCopySceneDialog& values, const CopySceneApply& apply) override {
        for (const auto& [from, to] : copyTries) {
            values.m_from = from;
            values.m_to = to;
            if (apply(values)) return true;
        }
        return false;
    }

    std::optional<QString> ChooseFolder(const QString& caption, const QString& start) override {
        folderCaptions.push_back(caption);
        folderStarts.push_back(start);
        return Next();
    }

    std::optional<PublishTarget> ChoosePublishTarget() override {
        if (targets.empty()) {
            ADD_FAILURE() << "unexpected publish target question";
            return std::nullopt;
        }
        const std::optional<PublishTarget> target = targets.front();
        targets.pop_front();
        return target;
    }

    std::optional<QString> ServicePassword(const QString& userName) override {
        passwordUsers.push_back(userName);
        return NextName();
    }

    std::vector<editing::CUserMessage> told;
    std::vector<editing::CUserMessage> asked;
    std::deque<bool> answers;
    SaveAnswer saveAnswer = SaveAnswer::No;
    std::vector<QString> savePrompts;
    // The files chosen in the dialogs, one per dialog; an empty one cancels.
    std::deque<QString> files;
    QStringList lastFilters;
    std::vector<std::pair<int, int>> copyTries;
    // Colour dialog answers (nullopt cancels) and the colours it was preset to.
    std::deque<std::optional<uint32_t>> colors;
    std::vector<uint32_t> colorInitials;
    // Names typed into the name dialogs, one per OK; an empty one cancels.
    std::deque<QString> names;
    QStringList offeredNames;
    // Folder dialogs take their answers from files too; their titles and starts are kept.
    std::vector<QString> folderCaptions;
    std::vector<QString> folderStarts;
    // The "Publish" dialog's answers (nullopt cancels); passwords come from names.
    std::deque<std::optional<PublishTarget>> targets;
    std::vector<QString> passwordUsers;

private:
    std::optional<QString> NextName() {
        if (names.empty()) return std::nullopt;
        const QString name = names.front();
        names.pop_front();
        if (name.isEmpty()) return std::nullopt;
        return name;
    }

    std::optional<QString> Next() {
        if (files.empty()) return std::nullopt;
        const QString file = files.front();
        files.pop_front();
        if (file.isEmpty()) return std::nullopt;
        return file;
    }
};

}  // namespace kino::app::test
