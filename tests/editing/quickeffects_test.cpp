// Quick effects: applying one additively or replacing, saving and deleting them in the
// user's copy of the shipped file, and applying through the session as one step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "editing/quickeffects.h"
#include "model/vfbbitmapobject.h"
#include "platform/appsettings.h"
#include "platform/profilefile.h"
#include "sessionfixture.h"

namespace kino::editing::test {
namespace {

namespace fs = std::filesystem;

// Opacity fades in, position stays; the shipped file also has a spin and a keyless name.
constexpr const char* kShipped =
    "[Fade In]\n"
    "Pos_Horz_B=3\nPos_X_B=40\nPos_Transition=0\n"
    "Alpha_B=0\nAlpha_Transition=1\nAlpha_E=100\n"
    "Color_Rm_B=25\nColor_Ra_B=191\nColor_Transition=0\n"
    "SFX_Pulse=1\nSFX_Trail=0\n"
    "\n[Spin]\nSkew_SorR=1\nSkew_Transition=2\nSkew_Horz_E=360\nSkew_Vert_E=360\n"
    "\n[Keyless]\n";

// Reads the whole file in binary mode, so a comparison sees the bytes as written. A file that
// cannot be opened gives an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class QuickEffectsTest : public SessionTest {
protected:
    void SetUp() override {
        // The program folder and its shipped file exist before ProgramPath is stored, so a
        // CQuickEffects built from the settings finds the file.
        fs::create_directories(folder_.Path("program"));
        std::ofstream(ShippedPath(), std::ios::binary) << kShipped;
        platform::CAppSettings().WriteText("ProgramPath", folder_.Path("program"));
    }
    std::string ShippedPath() const { return folder_.Path("program/QuickEffects.ini"); }

    // An object whose every effect setting differs from the file's.
    static void Customise(model::CVFBObject& o) {
        o.m_posHorzB = 2;
        o.m_posXB = 77;
        o.m_posTransition = 1;
        o.m_scaleHorzB = 1.5f;
        o.m_scaleTransition = 1;
        o.m_alphaB = 60;
        o.m_alphaE = 30;
        o.m_alphaTransition = 0;
        o.m_colorMulB = {50, 50, 50};
        o.m_colorAddB = {10, 20, 30};
        o.m_colorPickB = 0x123456;
        o.m_sfxTrail = 1;
        o.m_sfxBlur = 1;
    }

    // effects_ is given both paths directly: the shipped file in the program folder and the user's
    // copy in the test folder. It needs no settings.
    CQuickEffects effects_{folder_.Path("program/QuickEffects.ini"), folder_.Path("QuickEffects.ini")};
};

TEST_F(QuickEffectsTest, TheProgramsFileAndTheCopyBesideTheSettings) {
    const CQuickEffects effects;  // made after SetUp named the program folder
    // The default constructor takes the shipped path from ProgramPath. While no user copy exists,
    // CurrentPath stays on the shipped file.
    EXPECT_EQ(fs::path(effects.ShippedPath()), fs::path(ShippedPath()));
    EXPECT_EQ(fs::path(effects.UserPath()), fs::path(folder_.Path("QuickEffects.ini")));
    EXPECT_EQ(effects.CurrentPath(), effects.ShippedPath());
    EXPECT_EQ(effects.Names(), (std::vector<std::string>{"Fade In", "Spin", "Keyless"}));
    // Names are matched regardless of case. A section without keys does not count as an existing
    // effect.
    EXPECT_TRUE(effects.Exists("fade in"));
    EXPECT_FALSE(effects.Exists("Keyless"));
}

// Additive: only tracks whose transition is not None, and only the special effects the
// effect switches on. Replacing: every key, a missing one reading 0.
TEST_F(QuickEffectsTest, AppliesAdditivelyOrReplacing) {
    const CQuickEffects& effects = effects_;
    model::CVFBBitmapObject additive, replacing;
    Customise(additive);
    Customise(replacing);
    // The upper-case name still finds "Fade In", and each object stores the name as it was passed.
    ASSERT_TRUE(effects.ApplyTo("FADE IN", true, additive));
    ASSERT_TRUE(effects.ApplyTo("Fade In", false, replacing));

    // "Fade In" has Pos_Transition=0 and Color_Transition=0, so the additive object keeps its
    // position and colour, while Alpha_Transition=1 brings in the alpha. SFX_Trail=0 switches
    // nothing off, so the additive trail stays on. Replacing takes every key, and the scale and
    // green multiplier, which the file lacks, read as 0.
    struct Row {
        const char* what;
        double additive, replacing;
        double (*get)(const model::CVFBObject&);
    } rows[] = {
        {"pos horz", 2, 3, [](const model::CVFBObject& o) { return double(o.m_posHorzB); }},
        {"pos x", 77, 40, [](const model::CVFBObject& o) { return double(o.m_posXB); }},
        {"pos transition", 1, 0, [](const model::CVFBObject& o) { return double(o.m_posTransition); }},
        {"scale", 1.5, 0, [](const model::CVFBObject& o) { return double(o.m_scaleHorzB); }},
        {"scale transition", 1, 0, [](const model::CVFBObject& o) { return double(o.m_scaleTransition); }},
        {"alpha begin", 0, 0, [](const model::CVFBObject& o) { return double(o.m_alphaB); }},
        {"alpha end", 100, 100, [](const model::CVFBObject& o) { return double(o.m_alphaE); }},
        {"alpha transition", 1, 1, [](const model::CVFBObject& o) { return double(o.m_alphaTransition); }},
        {"red mul", 50, 25, [](const model::CVFBObject& o) { return double(o.m_colorMulB[0]); }},
        {"green mul", 50, 0, [](const model::CVFBObject& o) { return double(o.m_colorMulB[1]); }},
        {"red add", 10, 191, [](const model::CVFBObject& o) { return double(o.m_colorAddB[0]); }},
        {"pick", 0x123456, 254, [](const model::CVFBObject& o) { return double(o.m_colorPickB); }},
        {"pulse", 1, 1, [](const model::CVFBObject& o) { return double(o.m_sfxPulse); }},
        {"trail", 1, 0, [](const model::CVFBObject& o) { return double(o.m_sfxTrail); }},
        {"blur", 1, 0, [](const model::CVFBObject& o) { return double(o.m_sfxBlur); }},
    };
    // The replacing pick of 254 is PickedColor of the file's red add 191 with multiplier 25: 191 /
    // 0.75 is truncated and lands in the lowest byte.
    for (const Row& row : rows) {
        EXPECT_EQ(row.get(additive), row.additive) << "additive " << row.what;
        EXPECT_EQ(row.get(replacing), row.replacing) << "replacing " << row.what;
    }
    EXPECT_EQ(additive.m_quickEffectName, "FADE IN");
    EXPECT_EQ(replacing.m_quickEffectName, "Fade In");

    // No effect of that name, or one without keys: nothing changes.
    model::CVFBBitmapObject untouched;
    // A new object keeps its "<Customized>" name and its alpha of 100 when nothing is applied.
    for (const char* name : {"Nothing", "Keyless"}) {
        EXPECT_FALSE(effects.ApplyTo(name, false, untouched)) << name;
        EXPECT_EQ(untouched.m_quickEffectName, "<Customized>");
        EXPECT_EQ(untouched.m_alphaB, 100);
    }
}

// "<Clear>" without a section of its own puts back a new object's settings, additive or
// not; a "<Clear>" the file holds is applied like any other effect.
TEST_F(QuickEffectsTest, ClearPutsBackANewObjectsSettings) {
    for (const bool additive : {true, false}) {
        model::CVFBBitmapObject object;
        Customise(object);
        object.m_sfxPulse = 1;
        // Without a "<Clear>" section, both modes reset every field checked below to a new
        // object's value, and the pulse switched on just above goes off too.
        ASSERT_TRUE(effects_.ApplyTo("<Clear>", additive, object));
        const model::CVFBBitmapObject fresh;
        EXPECT_EQ(object.m_posHorzB, fresh.m_posHorzB);
        EXPECT_EQ(object.m_posXB, 0);
        EXPECT_EQ(object.m_posTransition, 0);
        EXPECT_EQ(object.m_scaleHorzB, 1.0f);
        EXPECT_EQ(object.m_alphaB, 100);
        EXPECT_EQ(object.m_alphaE, fresh.m_alphaE);
        EXPECT_EQ(object.m_colorMulB, fresh.m_colorMulB);
        EXPECT_EQ(object.m_colorAddB, fresh.m_colorAddB);
        EXPECT_EQ(object.m_colorPickB, fresh.m_colorPickB);
        EXPECT_EQ(object.m_sfxTrail + object.m_sfxBlur + object.m_sfxPulse, 0);
        EXPECT_EQ(object.m_quickEffectName, "<Clear>");
    }

    // Appending a "<Clear>" section to the shipped file makes ApplyTo use that section, so
    // Pos_X_B=5 is applied.
    std::ofstream(ShippedPath(), std::ios::binary | std::ios::app) << "\n[<Clear>]\nPos_X_B=5\n";
    model::CVFBBitmapObject object;
    Customise(object);
    ASSERT_TRUE(effects_.ApplyTo("<Clear>", false, object));
    EXPECT_EQ(object.m_posXB, 5);
}

TEST_F(QuickEffectsTest, PickedColoursFollowTheColourFactors) {
    struct Case {
        std::array<int32_t, 3> add, mul;
        uint32_t pick;
    } cases[] = {
        {{191, 0, 0}, {25, 25, 25}, 0x0000FE},       // 191 / 0.75 = 254.67
        {{255, 128, 64}, {0, 0, 0}, 0x4080FF},
        {{200, 200, 200}, {100, 100, 100}, 0},       // an untouched channel gives 0
        {{-100, 0, 0}, {50, 100, 100}, 0x38},         // -200: its low byte
        {{50, 0, 0}, {200, 100, 100}, 0xCE},          // a multiplier past 100: -50
        {{2147483647, 0, 0}, {99, 100, 100}, 0},      // past 32 bits: the lowest number
        {{10, 10, 10}, {-2147483647 - 1, 100, 100}, 0},
    };
    // Each channel is the add over one minus the multiplier's fraction, cut toward zero and kept
    // to its low byte, with red lowest. 255, 128 and 64 with no multiplier give 0x4080FF. -100 at
    // 50 gives -200, whose low byte is 0x38. 50 at 200 gives -50, which is 0xCE.
    for (const Case& c : cases) EXPECT_EQ(CQuickEffects::PickedColor(c.add, c.mul), c.pick) << c.add[0];
}

// Saving writes every key in the file's order as the pages hold the values (percent and
// whole degrees cut toward zero); applying the saved effect gives the settings back.
TEST_F(QuickEffectsTest, SavedSettingsComeBackWhenApplied) {
    model::CVFBBitmapObject source;
    Customise(source);
    // 0.29f is stored just below 0.29, so its percentage, 28.99..., is cut to 28, and applying the
    // saved file gives back 0.28.
    source.m_scaleVertB = 0.29f;  // shown as 28 percent
    source.m_skewHorzB = 45.7f;
    source.m_skewVertE = -10.5f;
    source.m_posYE = -320;
    source.m_colorMulE = {70, 80, 90};
    source.m_colorAddE = {-255, 0, 255};
    source.m_sfxStarburst = 1;
    // "Mine" is a new name, so it is saved without a question even though the callback answers No.
    ASSERT_TRUE(effects_.Save("Mine", source, No));

    platform::CProfileDocument file(ReadText(effects_.UserPath()));
    EXPECT_EQ(file.Keys("Mine"),
              (std::vector<std::string>{
                  "Pos_Horz_B",   "Pos_Vert_B",   "Pos_X_B",         "Pos_Y_B",         "Pos_Transition",
                  "Pos_Horz_E",   "Pos_Vert_E",   "Pos_X_E",         "Pos_Y_E",         "Scale_Horz_B",
                  "Scale_Vert_B", "Scale_Transition", "Scale_Horz_E", "Scale_Vert_E",   "Skew_SorR",
                  "Skew_Horz_B",  "Skew_Vert_B",  "Skew_Transition", "Skew_Horz_E",     "Skew_Vert_E",
                  "Alpha_B",      "Alpha_Transition", "Alpha_E",     "Color_Rm_B",      "Color_Gm_B",
                  "Color_Bm_B",   "Color_Ra_B",   "Color_Ga_B",      "Color_Ba_B",      "Color_Transition",
                  "Color_Rm_E",   "Color_Gm_E",   "Color_Bm_E",      "Color_Ra_E",      "Color_Ga_E",
                  "Color_Ba_E",   "SFX_Drop_Shadow", "SFX_Trail",    "SFX_Pulse",       "SFX_Starburst",
                  "SFX_Blur"}));
    // Scales are written as percentages, so 1.5 becomes 150. Skew angles are written as whole
    // degrees cut toward zero, so 45.7 becomes 45 and -10.5 becomes -10.
    EXPECT_EQ(*file.Find("Mine", "Scale_Vert_B"), "28");
    EXPECT_EQ(*file.Find("Mine", "Scale_Horz_B"), "150");
    EXPECT_EQ(*file.Find("Mine", "Skew_Horz_B"), "45");
    EXPECT_EQ(*file.Find("Mine", "Skew_Vert_E"), "-10");
    EXPECT_EQ(*file.Find("Mine", "Color_Ra_E"), "-255");

    model::CVFBBitmapObject copy;
    ASSERT_TRUE(effects_.ApplyTo("Mine", false, copy));
    EXPECT_EQ(copy.m_posXB, 77);
    EXPECT_EQ(copy.m_posYE, -320);
    EXPECT_FLOAT_EQ(copy.m_scaleHorzB, 1.5f);
    EXPECT_FLOAT_EQ(copy.m_scaleVertB, 0.28f);
    EXPECT_EQ(copy.m_skewHorzB, 45.0f);
    EXPECT_EQ(copy.m_skewVertE, -10.0f);
    EXPECT_EQ(copy.m_alphaB, 60);
    EXPECT_EQ(copy.m_colorMulE, source.m_colorMulE);
    EXPECT_EQ(copy.m_colorAddE, source.m_colorAddE);
    // No key holds the picked colour, so applying recomputes it from the saved add and multiplier
    // factors.
    EXPECT_EQ(copy.m_colorPickB, CQuickEffects::PickedColor(source.m_colorAddB, source.m_colorMulB));
    EXPECT_EQ(copy.m_sfxStarburst, 1);
    EXPECT_EQ(copy.m_sfxTrail, 1);
    // The drop shadow was never switched on in the source, so it reads back as 0.
    EXPECT_EQ(copy.m_sfxDropShadow, 0);
}

// Values a hand-edited file may hold are brought into what the pages can show.
TEST_F(QuickEffectsTest, OutOfRangeValuesBecomeWhatThePagesShow) {
    // The shipped file is overwritten with a single effect whose values are all out of range.
    std::ofstream(ShippedPath(), std::ios::binary)
        << "[Odd]\nPos_Transition=9\nPos_Horz_B=-1\nPos_Vert_E=4\nSkew_SorR=7\nAlpha_B=150\nAlpha_E=-5\n"
           "SFX_Blur=-3\nScale_Horz_B=99999999999\n";
    model::CVFBBitmapObject object;
    ASSERT_TRUE(effects_.ApplyTo("Odd", false, object));
    // An out-of-range choice falls back to 0, and alpha is held to 0 to 100. Any nonzero switch
    // counts as on. A scale past 32 bits is held at 2147483647 percent, which is 21474836.47.
    EXPECT_EQ(object.m_posTransition, 0);
    EXPECT_EQ(object.m_posHorzB, 0);
    EXPECT_EQ(object.m_posVertE, 0);
    EXPECT_EQ(object.m_skewSorR, 0);
    EXPECT_EQ(object.m_alphaB, 100);
    EXPECT_EQ(object.m_alphaE, 0);
    EXPECT_EQ(object.m_sfxBlur, 1);
    EXPECT_FLOAT_EQ(object.m_scaleHorzB, 21474836.47f);
}

// The first Save or Delete makes the user's copy; the shipped file never changes.
TEST_F(QuickEffectsTest, SaveAndDeleteWorkOnTheUsersCopy) {
    const std::string shipped = ReadText(ShippedPath());
    model::CVFBBitmapObject object;
    int asked = 0;
    // count(answer) returns a callback that counts each question, checks that it is the overwrite
    // question, and gives that answer.
    const auto count = [&](bool answer) {
        return [&asked, answer](const CUserMessage& question) {
            ++asked;
            EXPECT_EQ(question.text, CQuickEffects::kOverwriteQuestion);
            return answer;
        };
    };

    // Overwriting answered No, and deleting what is not there, write nothing at all.
    EXPECT_FALSE(effects_.Save("spin", object, count(false)));
    // "spin" matches "Spin" regardless of case, so the overwrite question is asked once, and No
    // refuses the save.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(effects_.Delete("Nothing", Yes));
    EXPECT_FALSE(effects_.Delete("Spin", No));
    // A name containing a closing bracket is refused even with Yes. None of these refused calls
    // creates the user's copy.
    EXPECT_FALSE(effects_.Save("bad]name", object, Yes));
    EXPECT_FALSE(fs::exists(effects_.UserPath()));

    // The first save makes the user's copy from the shipped file and appends the new name. From
    // then on, CurrentPath points at the copy.
    ASSERT_TRUE(effects_.Save("Zoom In", object, count(true)));
    EXPECT_EQ(asked, 1);  // a new name is not asked about
    EXPECT_EQ(effects_.CurrentPath(), effects_.UserPath());
    EXPECT_EQ(effects_.Names(), (std::vector<std::string>{"Fade In", "Spin", "Keyless", "Zoom In"}));
    ASSERT_TRUE(effects_.Save("SPIN", object, count(true)));
    EXPECT_EQ(asked, 2);
    // Overwriting "Spin" with a new object's settings writes 0 for its skew transition into the
    // copy.
    EXPECT_EQ(platform::CProfileFile(effects_.UserPath()).ReadInt("Spin", "Skew_Transition"), 0);

    std::string question;
    // Delete asks using the name as typed, then removes the matching section from the copy.
    ASSERT_TRUE(effects_.Delete("fade in", [&](const CUserMessage& q) {
        question = q.text;
        return true;
    }));
    EXPECT_EQ(question, "Are you sure you want to delete the Quick Effect: fade in");
    EXPECT_EQ(effects_.Names(), (std::vector<std::string>{"Spin", "Keyless", "Zoom In"}));
    // The shipped file keeps its bytes and its Spin values, even though the copy has changed.
    EXPECT_EQ(ReadText(ShippedPath()), shipped);
    EXPECT_EQ(platform::CProfileFile(ShippedPath()).ReadInt("Spin", "Skew_Horz_E"), 360);

    // Without a shipped file the copy starts empty, in a folder made for it.
    const CQuickEffects bare(folder_.Path("none/QuickEffects.ini"), folder_.Path("user/sub/QuickEffects.ini"));
    EXPECT_TRUE(bare.Names().empty());
    // With no shipped file, the first save creates the missing folders and a copy that holds only
    // the new effect.
    ASSERT_TRUE(bare.Save("Only", object, No));
    EXPECT_EQ(bare.Names(), (std::vector<std::string>{"Only"}));
}

// Through the session: applying is one undoable step on the selected object; saving
// changes no project.
TEST_F(QuickEffectsTest, TheSessionAppliesToTheSelectedObjectAsOneStep) {
    session_.AddText();
    session_.AddImage(Picture("photo.jpg"));
    // The text was added first, so the picture on top is object 0 and the text is object 1.
    ASSERT_TRUE(session_.Select(0, 1));
    const std::vector<uint8_t> before = Saved();
    const size_t steps = session_.History().Count();

    // An unknown effect, or one without keys, records no step.
    EXPECT_FALSE(session_.ApplyQuickEffect(effects_, "Nothing", false).changed);
    EXPECT_FALSE(session_.ApplyQuickEffect(effects_, "Keyless", true).changed);
    EXPECT_EQ(session_.History().Count(), steps);

    ASSERT_TRUE(session_.ApplyQuickEffect(effects_, "Fade In", true).changed);
    EXPECT_EQ(session_.UndoText(), "Undo Apply Quick Effect");
    const model::CVFBObject& text = *session_.Project().GetScene(0)->GetObject(1);
    EXPECT_EQ(text.m_alphaTransition, 1);
    EXPECT_EQ(text.m_quickEffectName, "Fade In");
    // Only the selected object changes.
    EXPECT_EQ(session_.Project().GetScene(0)->GetObject(0)->m_alphaTransition, 0);  // the picture stays
    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(Saved(), before);

    // After the undo, SaveQuickEffect reads the text's old settings and writes them to the file.
    // It touches neither the project nor the history, so the undone step is still there to redo.
    EXPECT_TRUE(session_.SaveQuickEffect(effects_, "From Text", No));
    EXPECT_TRUE(effects_.Exists("From Text"));
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(session_.History().Count(), steps + 1);
    EXPECT_EQ(session_.RedoText(), "Redo Apply Quick Effect");

    // A scene or a sound takes no quick effects.
    ASSERT_TRUE(session_.Select(0));
    EXPECT_FALSE(session_.ApplyQuickEffect(effects_, "Fade In", false).changed);
    EXPECT_FALSE(session_.SaveQuickEffect(effects_, "From Scene", No));
    // AddAudio puts the sound on top and selects it, so the next calls act on the sound.
    session_.AddAudio();
    EXPECT_FALSE(session_.ApplyQuickEffect(effects_, "Fade In", false).changed);
    EXPECT_FALSE(session_.SaveQuickEffect(effects_, "From Sound", No));
    EXPECT_FALSE(effects_.Exists("From Sound"));
}

}  // namespace
}  // namespace kino::editing::test
