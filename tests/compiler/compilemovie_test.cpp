/*
 * Compiles small projects built with the fixture helpers through BuildMovie and WriteMovie, then
 * checks the frames, placements, labels, sound starts and DoAction codes of the result with the
 * search helpers above and below. The first and last scene arguments choose between a whole movie
 * (kWholeMovie) and a preview of given scenes. The checks cover frame counts from scene lengths,
 * depths, empty scenes, the preloader shift, last-frame actions, backgrounds, the return of ids
 * and the emptying of the libraries, and the shared random sequence. The last test compiles a
 * project file with leftover instances in a death-test child process, under a cap on its memory.
 */
#include "compiler/compilemovie.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>

#include "compilefixture.h"
#include "compiler/transition.h"
#include "model/archiveexception.h"
#include "model/projectfile.h"
#include "swf/action.h"

namespace kino::compiler {
namespace {

using namespace testing;

// Matches on the low 16 bits of both depths, so 65535 is found whatever the sign m_depth stores it
// with. It returns the first match, or null when the frame has none. The frame must be a valid
// index into m_frames.
const swf::CPlaceObject* PlaceAt(const engine::CMovie& movie, int frame, int depth) {
    for (const auto& place : movie.m_frames[static_cast<size_t>(frame)]->m_places)
        if (static_cast<uint16_t>(place->m_depth) == static_cast<uint16_t>(depth))
            return place.get();
    return nullptr;
}

// The action codes of every DoAction of a frame, in order.
std::vector<int> ActionCodes(const engine::CMovie& movie, int frame) {
    // The actions of every DoAction tag in the frame are joined into one list, so a check compares
    // the frame's whole action sequence.
    std::vector<int> codes;
    for (const auto* tag : TagsOf<swf::CCTDoAction>(*movie.m_frames[static_cast<size_t>(frame)]))
        for (const auto& action : tag->m_actions) codes.push_back(action->m_code);
    return codes;
}

// At the movie's 12 frames per second, 5 seconds is 60 frames. The single object is new in frame 0
// and only moved in frames 1 to 59.
TEST(CompileMovie, OneSceneOfFiveSecondsIsSixtyFramesWithTheObjectAtDepth30) {
    auto project = MakeProject();
    AddGraphic(AddScene(*project, 5.0, "Intro"), 10);
    const auto movie = BuildMovie(*project, 0, kWholeMovie);

    ASSERT_EQ(movie->m_frames.size(), 60u);
    const auto placements = PlacementsAt(*movie, 30);
    ASSERT_EQ(placements.size(), 60u);
    EXPECT_EQ(placements.front(), std::make_pair(0, true));
    for (size_t f = 1; f < placements.size(); ++f)
        EXPECT_EQ(placements[f], std::make_pair(static_cast<int>(f), false));
    // It lasts to the last frame, so nothing takes it away.
    for (const auto& frame : movie->m_frames) EXPECT_TRUE(frame->m_removes.empty());
    EXPECT_EQ(Labels(*movie), (std::vector<std::pair<int, std::string>>{{0, "Intro"}}));
    // Frame 59 is the last frame. With no looping and no redirect, it holds a single Stop.
    EXPECT_EQ(ActionCodes(*movie, 59), std::vector<int>{swf::kActionStop});
    EXPECT_EQ(movie->m_width, 400);
    EXPECT_EQ(movie->m_frameRate, 12);
}

TEST(CompileMovie, SceneLengthsAreTruncatedFrameCounts) {
    // Each case is seconds times 12, truncated: 0.2 gives 2.4 and so 2, 2.55 gives 30.6 and so 30,
    // 0.1 gives 1.2 and so 1. First and last scene 0 compile only the first scene.
    const struct {
        double seconds;
        size_t frames;
    } cases[] = {{0.2, 2}, {1.0, 12}, {0.25, 3}, {0.1, 1}, {2.55, 30}};
    for (const auto& c : cases) {
        auto project = MakeProject();
        AddGraphic(AddScene(*project, c.seconds), 10);
        EXPECT_EQ(BuildMovie(*project, 0, 0)->m_frames.size(), c.frames) << c.seconds;
    }
}

// The graphic added last sits at 30 and the one added before it at 40, so depths count back from
// the last object.
TEST(CompileMovie, DepthsStepByTenFromTheLastObjectAndSoundsKeepTheirSlot) {
    auto project = MakeProject();
    auto& scene = AddScene(*project, 1.0);
    AddGraphic(scene, 10);
    AddGraphic(scene, 11);
    auto movie = BuildMovie(*project, 0, kWholeMovie);
    EXPECT_EQ(PlaceAt(*movie, 0, 40)->m_characterId, 10);
    EXPECT_EQ(PlaceAt(*movie, 0, 30)->m_characterId, 11);

    // The sound is added before the graphic, yet the graphic still lands at 30 and nothing is
    // placed at 40. The sound becomes a StartSound in frame 0 instead, with kSyncNoMultiple set
    // and no loops.
    auto withSound = MakeProject();
    auto& soundScene = AddScene(*withSound, 1.0);
    AddSound(soundScene, 5);
    AddGraphic(soundScene, 10);
    movie = BuildMovie(*withSound, 0, kWholeMovie);
    EXPECT_EQ(PlaceAt(*movie, 0, 30)->m_characterId, 10);
    EXPECT_TRUE(PlacementsAt(*movie, 40).empty());
    const auto sounds = TagsOf<swf::CCTStartSound>(*movie->m_frames[0]);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]->m_soundId, 5);
    EXPECT_EQ(sounds[0]->m_soundInfo.m_syncFlags, swf::kSyncNoMultiple);
    EXPECT_EQ(sounds[0]->m_soundInfo.m_hasLoops, 0);
}

// Five scenes of 12 frames each, but the last two are empty and trailing, so 3 x 12 = 36 frames.
// The empty middle scene still gets its empty label at frame 12.
TEST(CompileMovie, TrailingEmptyScenesAreLeftOutButEmptyScenesBetweenAreLabelled) {
    auto project = MakeProject();
    AddGraphic(AddScene(*project, 1.0, "One"), 10);
    AddScene(*project, 1.0, "");  // empty, but followed by content
    AddGraphic(AddScene(*project, 1.0, "Three"), 11);
    AddScene(*project, 1.0, "Four");
    AddScene(*project, 1.0, "Five");
    const auto movie = BuildMovie(*project, 0, kWholeMovie);
    EXPECT_EQ(movie->m_frames.size(), 36u);
    EXPECT_EQ(Labels(*movie),
              (std::vector<std::pair<int, std::string>>{{0, "One"}, {12, ""}, {24, "Three"}}));
    // The first scene's object leaves when the empty scene starts.
    ASSERT_EQ(movie->m_frames[12]->m_removes.size(), 1u);
    // The removal is at depth 30, where the first scene's object was placed.
    EXPECT_EQ(movie->m_frames[12]->m_removes[0]->m_depth, 30);
    EXPECT_EQ(movie->m_frames[12]->m_removes[0]->m_version, 2);
    EXPECT_EQ(PlaceAt(*movie, 24, 30)->m_characterId, 11);
}

// Both scenes are empty, so the whole movie is trailing empties and yields no frames. Writing it
// still produces bytes.
TEST(CompileMovie, AMovieOfOnlyEmptyScenesStillCompilesItsFirstScene) {
    auto project = MakeProject();
    AddScene(*project, 1.0, "A");
    AddScene(*project, 1.0, "B");
    const auto movie = BuildMovie(*project, 0, kWholeMovie);
    // Nothing asks for frames, so no frame exists to carry the label or the stop.
    EXPECT_TRUE(movie->m_frames.empty());
    EXPECT_TRUE(movie->WriteSwfToBytes().size() > 0);
}

// A whole movie with a preloader: the preloader in frames 0 and 1, sounds from frame 1,
// the first scene's label at frame 2 and its content from frame 3.
TEST(CompileMovie, PreloaderShiftsTheMovieBehindTwoFrames) {
    auto project = MakeProject(400, 300);
    project->m_preloader.m_charId = 90;
    project->m_preloader.m_width = 2000;
    project->m_preloader.m_height = 400;
    project->m_controlPanel.m_charId = 91;
    project->m_bgAudio.m_charId = 92;
    project->m_loopBgAudio = 1;
    project->m_loopMovie = 1;
    auto& scene = AddScene(*project, 1.0, "First");
    AddSound(scene, 93);
    AddGraphic(scene, 10);
    const auto movie = BuildMovie(*project, 0, kWholeMovie);

    // 15 = two preloader frames + the label frame + the scene's 12 frames of content, which run
    // from frame 3 to 14.
    ASSERT_EQ(movie->m_frames.size(), 15u);
    // The preloader sits at depth 10000. Its 400-twip height is 20 pixels, which gives the
    // 140-pixel offset below. It is removed in frame 2, when the movie proper begins.
    const auto* preloader = PlaceAt(*movie, 0, 10000);
    ASSERT_NE(preloader, nullptr);
    EXPECT_EQ(preloader->m_characterId, 90);
    EXPECT_EQ(preloader->m_hasCxform, 0);
    EXPECT_EQ(preloader->m_matrix.m_hasScale, 1);
    EXPECT_EQ(preloader->m_matrix.m_hasRotate, 0);
    // Centred vertically: (300 - 20) / 2 pixels down, at the left edge.
    EXPECT_EQ(preloader->m_matrix.m_translateX, 0);
    EXPECT_EQ(preloader->m_matrix.m_translateY, 140 * 20);
    ASSERT_EQ(movie->m_frames[2]->m_removes.size(), 1u);
    EXPECT_EQ(movie->m_frames[2]->m_removes[0]->m_depth, 10000);

    // Frame 1 starts the background audio 92 first, looping with count -1 because m_loopBgAudio is
    // set, then the scene's own sound 93.
    const auto sounds = TagsOf<swf::CCTStartSound>(*movie->m_frames[1]);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]->m_soundId, 92);
    EXPECT_EQ(sounds[0]->m_soundInfo.m_hasLoops, 1);
    EXPECT_EQ(sounds[0]->m_soundInfo.m_loopCount, -1);
    EXPECT_EQ(sounds[1]->m_soundId, 93);
    EXPECT_TRUE(TagsOf<swf::CCTStartSound>(*movie->m_frames[0]).empty());

    EXPECT_EQ(Labels(*movie), (std::vector<std::pair<int, std::string>>{{2, "First"}}));
    // Both the scene object and the placement at depth 65535 start in frame 3, behind the label
    // frame.
    EXPECT_EQ(PlacementsAt(*movie, 30).front(), std::make_pair(3, true));
    EXPECT_EQ(PlacementsAt(*movie, 65535).front(), std::make_pair(3, true));
    // A looping movie with a preloader ends with a GoToFrame to frame 2, the label frame, followed
    // by Play. The preloader frames are therefore not replayed.
    EXPECT_EQ(ActionCodes(*movie, 14), (std::vector<int>{swf::kActionGoToFrame, swf::kActionPlay}));
    const auto loops = TagsOf<swf::CCTDoAction>(*movie->m_frames[14]);
    EXPECT_EQ(dynamic_cast<const swf::CActionGoToFrame&>(*loops[0]->m_actions[0]).m_frame, 2);
}

TEST(CompileMovie, ScenePreviewIgnoresThePreloaderAndTheRedirector) {
    auto project = MakeProject();
    project->m_preloader.m_charId = 90;
    project->m_controlPanel.m_charId = 91;
    project->m_redirectUrl = "next.htm";
    project->m_movieUrl = "home.htm";
    AddGraphic(AddScene(*project, 1.0, "A"), 10);
    AddGraphic(AddScene(*project, 1.0, "B"), 11);
    const auto movie = BuildMovie(*project, 1, 1);

    // Previewing scene 1 alone gives its 12 frames from frame 0. It has no preloader placement,
    // even though m_preloader is set.
    ASSERT_EQ(movie->m_frames.size(), 12u);
    EXPECT_TRUE(PlacementsAt(*movie, 10000).empty());
    EXPECT_EQ(Labels(*movie), (std::vector<std::pair<int, std::string>>{{0, "B"}}));
    EXPECT_EQ(PlaceAt(*movie, 0, 30)->m_characterId, 11);
    // The movie-wide characters start one frame late whenever a preloader is chosen.
    EXPECT_EQ(PlacementsAt(*movie, 65535).front(), std::make_pair(1, true));
    EXPECT_EQ(PlacementsAt(*movie, 0).front(), std::make_pair(0, true));  // movie link
    EXPECT_EQ(ActionCodes(*movie, 11), std::vector<int>{swf::kActionStop});
}

TEST(CompileMovie, LastFrameActionsFollowLoopingPreloaderAndRedirector) {
    // Each row gives loop, preloader, redirect and whole movie, then the expected last-frame
    // codes. A loop with a preloader in a whole movie adds GoToFrame and Play; a redirect adds
    // GetUrl; a non-looping movie ends with Stop. In a preview (whole false) the preloader and
    // redirect add nothing.
    const struct {
        bool loop, preloader, redirect, whole;
        std::vector<int> codes;
    } cases[] = {
        {false, false, false, true, {swf::kActionStop}},
        {true, false, false, true, {}},
        {true, true, false, true, {swf::kActionGoToFrame, swf::kActionPlay}},
        {true, true, false, false, {}},
        {false, false, true, true, {swf::kActionGetUrl, swf::kActionStop}},
        {true, false, true, true, {swf::kActionGetUrl}},
        {false, false, true, false, {swf::kActionStop}},
    };
    for (const auto& c : cases) {
        auto project = MakeProject();
        project->m_loopMovie = c.loop ? 1 : 0;
        if (c.preloader) project->m_preloader.m_charId = 90;
        if (c.redirect) {
            project->m_redirectUrl = "next.htm";
            project->m_redirectTarget = "_top";
        }
        AddGraphic(AddScene(*project, 1.0), 10);
        const auto movie = BuildMovie(*project, 0, c.whole ? kWholeMovie : 0);
        // The last frame is size - 1. The message streams the four flags as digits to tell the
        // failing row.
        EXPECT_EQ(ActionCodes(*movie, static_cast<int>(movie->m_frames.size()) - 1), c.codes)
            << c.loop << c.preloader << c.redirect << c.whole;
    }
}

// Each row is background kind, image id and whether anything is expected at depth 1. Only kind 1
// with an image that exists in the library is placed. A kind of 0, or an id of -1, leaves depth 1
// empty.
TEST(CompileMovie, BackgroundPictureIsCentredAtDepthOneOnlyWhenChosenAndPresent) {
    const struct {
        int32_t kind, charId;
        bool placed;
    } cases[] = {{1, 20, true}, {1, -1, false}, {0, 20, false}};
    for (const auto& c : cases) {
        auto project = MakeProject(400, 300);
        auto image = std::make_unique<engine::CImageData>();
        image->m_id = 20;
        image->m_pixelWidth = 640;
        image->m_pixelHeight = 480;
        image->m_exportWidth = 200;
        image->m_exportHeight = 100;
        project->m_manager.GetImageLibrary().Append(std::move(image));
        project->m_bgKind = c.kind;
        project->m_bgImage.m_charId = c.charId;
        AddGraphic(AddScene(*project, 1.0), 10);
        const auto movie = BuildMovie(*project, 0, kWholeMovie);
        const auto* place = PlaceAt(*movie, 0, 1);
        ASSERT_EQ(place != nullptr, c.placed) << c.kind << " " << c.charId;
        if (!place) continue;
        EXPECT_EQ(place->m_characterId, 20);
        // Centring uses the export size, not the 640 x 480 pixel size: (400 - 200) / 2 = 100 and
        // (300 - 100) / 2 = 100 pixels, so 2000 twips each.
        EXPECT_EQ(place->m_matrix.m_translateX, 100 * 20);
        EXPECT_EQ(place->m_matrix.m_translateY, 100 * 20);
    }
}

TEST(CompileMovie, BackgroundGraphicIsCentredByItsSpriteSize) {
    auto project = MakeProject(400, 300);
    project->m_bgKind = 2;
    project->m_bgGraphic.m_charId = 30;
    // The graphic size is given in twips, 100 x 60 pixels. Centred in 400 x 300, it lands at (400
    // - 100) / 2 = 150 and (300 - 60) / 2 = 120 pixels.
    project->m_bgGraphic.m_width = 100 * 20;
    project->m_bgGraphic.m_height = 60 * 20;
    AddGraphic(AddScene(*project, 1.0), 10);
    const auto movie = BuildMovie(*project, 0, kWholeMovie);
    const auto* place = PlaceAt(*movie, 0, 1);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->m_characterId, 30);
    EXPECT_EQ(place->m_matrix.m_translateX, 150 * 20);
    EXPECT_EQ(place->m_matrix.m_translateY, 120 * 20);
}

TEST(CompileMovie, CompilingGivesBackEveryIdItTookAndEmptiesTheInstanceLibraries) {
    auto project = MakeProject();
    project->m_manager.SetNextCharacterId(100);
    project->m_movieUrl = "home.htm";
    auto& object = AddGraphic(AddScene(*project, 1.0), 10);
    object.m_linkType = 1;
    object.m_link = "page.htm";
    object.m_sfxDropShadow = 1;
    object.m_sfxStarburst = 1;
    const auto movie = BuildMovie(*project, 0, kWholeMovie);
    // The next character id is back at 100 after the compile, even though the movie holds
    // characters made from ids taken from 100 on.
    EXPECT_EQ(project->m_manager.GetNextCharacterId(), 100);
    EXPECT_EQ(project->m_manager.GetInstanceLibrary().GetCount(), 0);
    EXPECT_EQ(project->m_manager.GetTweenLibrary().GetCount(), 0);
    EXPECT_EQ(project->m_pMovie, nullptr);
    // The compile did take ids from 100 on: shapes, buttons and sprites.
    EXPECT_EQ(movie->m_buttons.size(), 2u);
    EXPECT_EQ(movie->m_sprites.size(), 2u);
    for (const auto& button : movie->m_buttons) EXPECT_GE(button->m_id, 100);
}

TEST(CompileMovie, WobbleDrawsFromOneSequenceThatContinuesAcrossCompiles) {
    auto project = MakeProject();
    auto& object = AddGraphic(AddScene(*project, 1.0), 10);
    object.m_posTransition = model::kTransitionWobble;
    SharedRandom().Seed(1);
    // The second compile continues the shared sequence from where the first stopped, so its bytes
    // differ. Reseeding with 1 replays the first compile exactly.
    const auto first = BuildMovie(*project, 0, kWholeMovie)->WriteSwfToBytes();
    const auto second = BuildMovie(*project, 0, kWholeMovie)->WriteSwfToBytes();
    SharedRandom().Seed(1);
    const auto again = BuildMovie(*project, 0, kWholeMovie)->WriteSwfToBytes();
    EXPECT_NE(first, second);
    EXPECT_EQ(first, again);
}

TEST(CompileMovie, WriteMovieWritesTheFileAndReportsAMissingFolder) {
    auto project = MakeProject();
    AddGraphic(AddScene(*project, 1.0), 10);
    const std::string path = ::testing::TempDir() + "/compile_test.swf";
    ASSERT_TRUE(WriteMovie(*project, path, 0, kWholeMovie));
    // A path under a folder that does not exist makes WriteMovie return false.
    EXPECT_FALSE(WriteMovie(*project, ::testing::TempDir() + "/no/such/folder/x.swf", 0,
                            kWholeMovie));
    std::remove(path.c_str());
}

TEST(CompileMovie, InstancesAProjectFileBringsAlongAreNotCompiled) {
    auto project = MakeProject();
    AddGraphic(AddScene(*project, 1.0), 10);
    // Left in the libraries as a file may carry them: far beyond the scene, with an end
    // index that names an instance of the compile's own.
    auto stray = std::make_unique<engine::CFOInstance>();
    // The stray instance has an end index of 1 and a start frame far past the scene. If it were
    // compiled, it would link to the compile's own instance and stretch the movie.
    stray->m_charId = 99;
    stray->m_depth = 500;
    stray->m_startFrame = 100000;
    stray->m_endFrame = 100001;
    stray->m_tween.m_endInstance = 1;
    project->m_manager.GetInstanceLibrary().Append(std::move(stray));
    project->m_manager.GetTweenLibrary().Append(std::make_unique<engine::CTweenObject>());

    const auto movie = BuildMovie(*project, 0, kWholeMovie);
    // The frame count stays at the scene's 12 and nothing appears at depth 500, so the libraries'
    // earlier contents were not compiled.
    EXPECT_EQ(movie->m_frames.size(), 12u);
    EXPECT_TRUE(PlacementsAt(*movie, 500).empty());
    const auto placements = PlacementsAt(*movie, 30);
    ASSERT_EQ(placements.size(), 12u);
    EXPECT_EQ(placements.front(), std::make_pair(0, true));
    EXPECT_EQ(project->m_manager.GetInstanceLibrary().GetCount(), 0);
    EXPECT_EQ(project->m_manager.GetTweenLibrary().GetCount(), 0);
}

// Lets the address space grow by at most `bytes` beyond what is mapped now, so that a
// compile that keeps appending frames fails soon instead of taking the machine's memory.
void CapAddressSpaceGrowth(uint64_t bytes) {
    // Reads VmSize, in KiB, from the process status. Soft and hard limits are both set to the
    // current size plus the given bytes.
    std::ifstream status("/proc/self/status");
    std::string key;
    uint64_t kib = 0;
    while (status >> key) {
        if (key == "VmSize:") {
            status >> kib;
            break;
        }
    }
    const rlimit limit{kib * 1024 + bytes, kib * 1024 + bytes};
    // If VmSize is missing or setrlimit fails, the child exits with 10 rather than running a
    // compile with no cap, so the death test fails.
    if (kib == 0 || setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(10);
}

// A project file whose instance library holds instances millions of frames beyond its
// scenes (scenes of 2, 14 and 26 frames, the last one empty). Exit code 0 when every
// compile of it keeps to its scenes' frames.
[[noreturn]] void CompileLeftoverInstancesAndExit() {
    // The whole file is read before the cap is set, so its bytes count toward the base size and
    // not toward the allowed growth.
    std::ifstream file(KINORAMA_TEST_DATA "/leftover-instances.krm", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    // 1 << 30 bytes, so the compile may grow the address space by 1 GiB.
    CapAddressSpaceGrowth(uint64_t{1} << 30);
    try {
        // Exit codes: 4 when the text object is not found, 1 when a compile runs past its frames,
        // 2 on an archive exception, 3 when the cap turns allocation into bad_alloc, and 0 on
        // success.
        auto project = model::ReadProjectBytes(bytes);
        // Its first scene holds a text among its objects. This program names the text
        // object's class nowhere: reading it shows that reading projects brings every
        // class a project holds.
        const model::CVFBObject* text = project->m_scenes.at(0)->GetObject(1);
        if (text == nullptr || text->m_type != model::kObjectText) std::_Exit(4);
        // The whole movie is 2 + 14 = 16 frames, because the empty last scene is trailing and left
        // out.
        const size_t whole = BuildMovie(*project, 0, kWholeMovie)->m_frames.size();
        bool bounded = whole == 2 + 14;
        // A scene alone may run on by the four frames of a trail's last copies.
        const size_t sceneFrames[] = {2, 14, 26};
        // Scenes are compiled one at a time, as first and last s. Each may exceed its frame count
        // by at most 4.
        for (int s = 0; s < 3; ++s)
            bounded = bounded && BuildMovie(*project, s, s)->m_frames.size() <= sceneFrames[s] + 4;
        std::_Exit(bounded ? 0 : 1);
    } catch (const model::CArchiveException&) {
        std::_Exit(2);
    } catch (const std::bad_alloc&) {
        std::_Exit(3);
    }
}

TEST(CompileMovieDeathTest, AProjectFileWithLeftoverInstancesCompilesToItsScenesFrames) {
    // EXPECT_EXIT runs the function in a child process and passes only when the child exits with
    // code 0. The empty pattern accepts any output on stderr.
    EXPECT_EXIT(CompileLeftoverInstancesAndExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kino::compiler
