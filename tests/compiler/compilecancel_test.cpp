#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "compilefixture.h"
#include "compiler/compilemovie.h"
#include "compiler/compilerestorepoint.h"
#include "engine/encodecache.h"
#include "model/projectfile.h"
#include "model/vfbbitmapobject.h"
#include "platform/appsettings.h"
#include "platform/imagecodec.h"

namespace kino::compiler {
namespace {

using namespace testing;

// A settings file of the test's own with a JPEG quality, which a whole-movie compile
// writes into every picture of the library.
class CompileCancelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::CEncodeCache::Shared().Clear();
        if (const char* previous = std::getenv("KINORAMA_SETTINGS")) previous_ = previous;
        path_ = (std::filesystem::temp_directory_path() /
                 ("compilecancel-" + std::to_string(::getpid()) + ".ini"))
                    .string();
        ::setenv("KINORAMA_SETTINGS", path_.c_str(), 1);
        platform::CAppSettings().WriteNumber("JpgQuality", 95);
    }
    void TearDown() override {
        std::filesystem::remove(path_);
        if (previous_.empty())
            ::unsetenv("KINORAMA_SETTINGS");
        else
            ::setenv("KINORAMA_SETTINGS", previous_.c_str(), 1);
    }

    // Two scenes with a picture each, and the instances a project file may bring along.
    static std::unique_ptr<model::CVFBData> Project() {
        auto project = MakeProject();
        platform::RgbImage pixels{16, 16, std::vector<uint8_t>(16 * 16 * 3, 90)};
        auto image = std::make_unique<engine::CImageData>();
        image->m_id = 2;
        image->m_fileName = "pic.jpg";
        image->m_jpegData = platform::EncodeJpeg(pixels, 90);
        image->m_pixelWidth = 16;
        image->m_pixelHeight = 16;
        image->m_quality = 40;
        project->m_manager.m_imageLibrary.Append(std::move(image));
        project->m_manager.SetNextCharacterId(3);
        model::CVFBFrame& one = AddScene(*project, 2.0, "one");
        // A picture is measured and placed by the compile: it knows no size before.
        auto picture = std::make_unique<model::CVFBBitmapObject>();
        picture->m_charId = 2;
        picture->m_imageWidth = 16;
        picture->m_imageHeight = 16;
        one.m_objects.push_back(std::move(picture));
        AddGraphic(one, 2);
        AddGraphic(AddScene(*project, 1.0, "two"), 2);
        project->m_manager.GetInstanceLibrary().m_instances.push_back(
            std::make_unique<engine::CFOInstance>());
        return project;
    }

    std::string path_;
    std::string previous_;
};

TEST_F(CompileCancelTest, ACancelledRunLeavesTheProjectAsItWasAndWritesNoFile) {
    for (const int last : {kWholeMovie, 0}) {
        SCOPED_TRACE(last);
        auto project = Project();
        const std::vector<uint8_t> before = model::WriteProjectBytes(*project);
        CCompileCancel cancel;
        cancel.Request();
        EXPECT_EQ(BuildMovie(*project, 0, last, &cancel), nullptr);
        EXPECT_EQ(project->m_pMovie, nullptr);
        EXPECT_EQ(model::WriteProjectBytes(*project), before);

        const std::string movie = path_ + ".swf";
        EXPECT_FALSE(WriteMovie(*project, movie, 0, last, &cancel));
        EXPECT_FALSE(std::filesystem::exists(movie));
        EXPECT_EQ(model::WriteProjectBytes(*project), before);
    }
}

TEST_F(CompileCancelTest, ARestorePointUndoesAllThatAWholeCompileChanges) {
    // A cancel may come at any step, the last included: what the whole run changes in the
    // project must all come back.
    for (const int last : {kWholeMovie, 0}) {
        SCOPED_TRACE(last);
        auto project = Project();
        const std::vector<uint8_t> before = model::WriteProjectBytes(*project);
        CCompileRestorePoint point(*project);
        ASSERT_NE(BuildMovie(*project, 0, last), nullptr);
        ASSERT_NE(model::WriteProjectBytes(*project), before);
        point.Restore(*project);
        EXPECT_EQ(model::WriteProjectBytes(*project), before);
        // Only once: a second restore does not undo what came after the first.
        project->m_manager.SetNextCharacterId(50);
        point.Restore(*project);
        EXPECT_EQ(project->m_manager.GetNextCharacterId(), 50);
    }
}

TEST_F(CompileCancelTest, AnUnsetTokenChangesNothingInTheMovie) {
    auto withToken = Project();
    auto without = Project();
    const CCompileCancel cancel;
    const auto a = BuildMovie(*withToken, 0, kWholeMovie, &cancel);
    const auto b = BuildMovie(*without, 0, kWholeMovie);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->WriteSwfToBytes(), b->WriteSwfToBytes());
    // The whole movie took the quality setting, as a compile that ran to its end does.
    EXPECT_EQ(withToken->m_manager.m_imageLibrary.FindImage(2)->m_quality, 95);
    EXPECT_EQ(model::WriteProjectBytes(*withToken), model::WriteProjectBytes(*without));
}

}  // namespace
}  // namespace kino::compiler
