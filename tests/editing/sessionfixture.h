#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assetfiles.h"
#include "editing/editorsession.h"
#include "model/projectfile.h"

namespace kino::editing::test {

// A session on a new project, with a folder for the media files a test adds.
class SessionTest : public ::testing::Test {
protected:
    std::vector<uint8_t> Saved() const { return model::WriteProjectBytes(session_.Project()); }

    std::vector<std::string> Labels() const { return session_.LinkSceneLabels(); }

    // The texts of the objects of a scene, top first.
    std::vector<std::string> ObjectTexts(int scene) {
        std::vector<std::string> texts;
        const std::vector<CSceneTreeRow> rows = session_.RebuildTree();
        for (const auto& object : rows.at(static_cast<size_t>(scene)).objects)
            texts.push_back(object.text);
        return texts;
    }

    std::string Picture(const std::string& name) {
        const std::string path = folder_.Path(name);
        model::test::WritePictureFile(path);
        return path;
    }

    std::string Graphic(const std::string& file, const std::string& instance) {
        const std::string path = folder_.Path(file);
        model::test::WriteGraphicFile(path, {.name = instance});
        return path;
    }

    static bool Yes(const CUserMessage&) { return true; }
    static bool No(const CUserMessage&) { return false; }

    model::test::AssetFolder folder_;
    CEditorSession session_;
};

}  // namespace kino::editing::test
