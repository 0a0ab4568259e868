// The scripts that matter to the product, played by the program's own player in movies
// compiled from projects: the shipped preloaders hand over to the first scene, the
// shipped control panels' buttons stop, play and rewind the movie, link buttons open
// their address or jump to their scene, and the movie options end, loop and redirect.

#include <gtest/gtest.h>

#include <QTransform>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compiler/compilemovie.h"
#include "engine/movie.h"
#include "model/movieassets.h"
#include "model/vfbdata.h"
#include "model/vfbframe.h"
#include "model/vfbspriteobject.h"
#include "platform/programfolders.h"
#include "player/clip.h"
#include "player/interpreter.h"
#include "player/player.h"
#include "swf/ctframelabel.h"
#include "swf/frame.h"

namespace kino::cli::test {
namespace {

using model::CVFBData;

constexpr int kTwips = 20;
// Where the compiler places the preloader and the control panel.
constexpr int kPreloaderDepth = 10000;
constexpr int kPanelDepth = 65535;
// Each scene lasts two seconds at 12 frames a second.
constexpr double kSceneSeconds = 2.0;

void Report(const std::string& message) { ADD_FAILURE() << message; }

// A 400 x 300 movie of two scenes, "One" and "Two", each showing the shipped star still
// at (x, 100) pixels; the last scene's star carries a link when one is given.
struct Project {
    CVFBData data;
    int32_t starWidth = 0;  // twips
    int32_t starHeight = 0;

    Project() {
        data.m_width = 400;
        data.m_height = 300;
        for (const char* label : {"One", "Two"}) {
            auto scene = std::make_unique<model::CVFBFrame>();
            scene->m_label = label;
            scene->m_duration = kSceneSeconds;
            data.AppendScene(std::move(scene));
        }
    }

    model::CVFBSpriteObject& AddStar(int scene, int32_t x) {
        auto star = std::make_unique<model::CVFBSpriteObject>();
        star->m_charId =
            data.ImportGraphic(platform::SpriteFolder() + "/Star.swf", star->m_fileName,
                               star->m_width, star->m_height, Report);
        starWidth = star->m_width;
        starHeight = star->m_height;
        star->m_posHorzB = star->m_posHorzE = 3;
        star->m_posVertB = star->m_posVertE = 3;
        star->m_posXB = star->m_posXE = x;
        star->m_posYB = star->m_posYE = 100;
        star->m_scaleHorzE = star->m_scaleVertE = 1.0f;
        star->m_skewHorzE = star->m_skewVertE = 0.0f;
        star->m_alphaE = 100;
        auto& placed = *star;
        data.GetScene(scene)->m_objects.push_back(std::move(star));
        return placed;
    }

    // Compiles the whole movie and loads it into the player.
    void Play(player::CPlayer& player) {
        const auto movie = compiler::BuildMovie(data, 0, compiler::kWholeMovie);
        ASSERT_NE(movie, nullptr);
        const std::vector<uint8_t> bytes = movie->WriteSwfToBytes();
        ASSERT_TRUE(player.LoadBytes(bytes));
    }
};

// The frame carrying a label in the loaded movie, or -1.
int LabelFrame(const player::CPlayer& player, const std::string& label) {
    const auto& frames = player.Movie()->m_frames;
    for (size_t i = 0; i < frames.size(); ++i)
        for (const auto& tag : frames[i]->m_controlTags)
            if (const auto* named = dynamic_cast<const swf::CCTFrameLabel*>(tag.get());
                named && named->m_label == label)
                return static_cast<int>(i);
    return -1;
}

// Every button on the display list with its clip-to-stage transform (twips), in depth
// order.
std::vector<std::pair<const player::CClip*, QTransform>> Buttons(const player::CClip& from,
                                                                 const QTransform& toStage) {
    std::vector<std::pair<const player::CClip*, QTransform>> found;
    for (const auto& [depth, child] : from.Children()) {
        const QTransform m = child->matrix * toStage;
        if (child->Kind() == player::CharacterKind::Button) found.emplace_back(child.get(), m);
        for (auto& inner : Buttons(*child, m)) found.push_back(inner);
    }
    return found;
}

// Presses and releases the mouse at a point given in the clip's own twips.
void Click(player::CPlayer& player, const QTransform& toStage, QPointF localTwips) {
    const QPointF at = toStage.map(localTwips) / kTwips;
    player.MouseMove(at);
    player.MouseDown(at);
    player.MouseUp(at);
}

void Advance(player::CPlayer& player, int ticks) {
    for (int i = 0; i < ticks; ++i) player.Advance();
}

const player::CClip* ChildNamed(const player::CClip& clip, const std::string& name) {
    for (const auto& [depth, child] : clip.Children()) {
        if (child->name == name) return child.get();
        if (const player::CClip* inner = ChildNamed(*child, name)) return inner;
    }
    return nullptr;
}

TEST(ShippedScripts, PreloadersHandOverToTheFirstScene) {
    for (const char* name : {"Loading Bar", "Progress Dots"}) {
        Project project;
        project.AddStar(0, 50);
        model::ChoosePreloader(project.data, name, Report);
        ASSERT_NE(project.data.m_preloader.m_charId, -1) << name;
        player::CPlayer player;
        project.Play(player);
        const player::CClip* preloader = player.RootClip()->ChildAt(kPreloaderDepth);
        ASSERT_NE(preloader, nullptr) << name;
        // Everything has loaded: the meter stands at its full length.
        const player::CClip* meter = ChildNamed(*preloader, "meter");
        ASSERT_NE(meter, nullptr) << name;
        EXPECT_NEAR(meter->matrix.m11(), 1.0, 1e-9) << name;
        // It let the movie go on at once, through the frame before the first scene.
        EXPECT_EQ(player.CurrentFrame(), 1) << name;
        EXPECT_TRUE(player.IsPlaying()) << name;
        Advance(player, 6);
        EXPECT_TRUE(player.IsPlaying()) << name;
        EXPECT_EQ(player.CurrentFrame(), 7) << name;
        EXPECT_EQ(player.RootClip()->ChildAt(kPreloaderDepth), nullptr) << name;
        EXPECT_GE(LabelFrame(player, "One"), 1) << name;
    }
}

TEST(ShippedScripts, ControlPanelButtonsStopPlayAndRewind) {
    for (const char* name : {"Black Buttons", "Blue Buttons", "Silver Buttons"}) {
        Project project;
        project.AddStar(0, 200);
        model::ChooseControlPanel(project.data, name, Report);
        ASSERT_NE(project.data.m_controlPanel.m_charId, -1) << name;
        player::CPlayer player;
        project.Play(player);
        Advance(player, 10);
        ASSERT_EQ(player.CurrentFrame(), 10) << name;
        const player::CClip* panel = player.RootClip()->ChildAt(kPanelDepth);
        ASSERT_NE(panel, nullptr) << name;
        auto buttons = Buttons(*panel, panel->matrix);
        ASSERT_EQ(buttons.size(), 3u) << name;
        std::sort(buttons.begin(), buttons.end(),
                  [](const auto& a, const auto& b) { return a.second.dx() < b.second.dx(); });
        // Rewind, play and stop from left to right, each 24 pixels square.
        const QPointF middle(12 * kTwips, 12 * kTwips);
        const auto click = [&](size_t which) { Click(player, buttons[which].second, middle); };

        click(2);
        EXPECT_FALSE(player.IsPlaying()) << name;
        Advance(player, 3);
        EXPECT_EQ(player.CurrentFrame(), 10) << name;
        click(1);
        EXPECT_TRUE(player.IsPlaying()) << name;
        Advance(player, 2);
        EXPECT_EQ(player.CurrentFrame(), 12) << name;
        click(0);
        EXPECT_EQ(player.CurrentFrame(), 0) << name;
        EXPECT_TRUE(player.IsPlaying()) << name;
    }
}

// The link buttons' hit rectangle names fill style 1 after new, empty style arrays: it
// draws nothing and is hit all the same.
TEST(ShippedScripts, LinkButtonsOpenTheirAddressOrJumpToTheirScene) {
    Project project;
    project.AddStar(1, 140);
    model::CVFBSpriteObject& url = project.AddStar(0, 40);
    url.m_linkType = 1;
    url.m_link = "page.htm";
    url.m_linkTarget = "_blank";
    model::CVFBSpriteObject& scene = project.AddStar(0, 240);
    scene.m_linkType = 2;
    scene.m_link = "Two";
    project.data.m_movieUrl = "movie.htm";
    project.data.m_movieTarget = "_top";
    player::CPlayer player;
    std::vector<std::pair<std::string, std::string>> opened;
    player.onGetUrl = [&](const std::string& address, const std::string& target) {
        opened.emplace_back(address, target);
    };
    project.Play(player);
    Advance(player, 2);
    // The movie link lies under everything, across the whole stage: a link button
    // stands for each star.
    auto buttons = Buttons(*player.RootClip(), QTransform());
    ASSERT_EQ(buttons.size(), 3u);
    std::sort(buttons.begin(), buttons.end(),
              [](const auto& a, const auto& b) { return a.first->depth < b.first->depth; });
    const QPointF starMiddle(project.starWidth / 2.0, project.starHeight / 2.0);
    const auto& stars = std::vector{buttons[1], buttons[2]};
    const auto& urlButton = stars[0].second.dx() < stars[1].second.dx() ? stars[0] : stars[1];
    const auto& sceneButton = stars[0].second.dx() < stars[1].second.dx() ? stars[1] : stars[0];

    Click(player, urlButton.second, starMiddle);
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, std::string>>{{"page.htm", "_blank"}}));
    opened.clear();
    // Far from both stars, the movie link.
    Click(player, QTransform(), QPointF(200 * kTwips, 280 * kTwips));
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, std::string>>{{"movie.htm", "_top"}}));
    opened.clear();

    Click(player, sceneButton.second, starMiddle);
    const int two = LabelFrame(player, "Two");
    ASSERT_GT(two, 0);
    EXPECT_EQ(player.CurrentFrame(), two);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(opened.empty());
}

TEST(ShippedScripts, MovieOptionsEndLoopAndRedirect) {
    const int frames = static_cast<int>(2 * kSceneSeconds * 12);
    {
        // Looping off: the movie stops on its last frame, and the redirector opens its
        // address there.
        Project project;
        project.AddStar(0, 50);
        project.data.m_loopMovie = 0;
        project.data.m_redirectUrl = "next.htm";
        project.data.m_redirectTarget = "_self";
        player::CPlayer player;
        std::vector<std::string> opened;
        player.onGetUrl = [&](const std::string& address, const std::string& target) {
            opened.push_back(address + " " + target);
        };
        project.Play(player);
        Advance(player, frames + 5);
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(player.CurrentFrame(), player.TotalFrames() - 1);
        EXPECT_EQ(opened, std::vector<std::string>{"next.htm _self"});
    }
    {
        // Looping with a preloader: back to the first scene, past the preloader.
        Project project;
        project.AddStar(0, 50);
        project.data.m_loopMovie = 1;
        model::ChoosePreloader(project.data, "Loading Bar", Report);
        player::CPlayer player;
        project.Play(player);
        // From frame 1, where the preloader sent it: arriving at the last frame, its
        // script sends the movie back to the first scene's frame, past the preloader,
        // and it plays on from there.
        ASSERT_EQ(player.CurrentFrame(), 1);
        Advance(player, player.TotalFrames() - 2);
        EXPECT_EQ(player.CurrentFrame(), LabelFrame(player, "One"));
        EXPECT_TRUE(player.IsPlaying());
        player.Advance();
        EXPECT_EQ(player.CurrentFrame(), LabelFrame(player, "One") + 1);
        EXPECT_EQ(player.RootClip()->ChildAt(kPreloaderDepth), nullptr);
    }
}

}  // namespace
}  // namespace kino::cli::test
