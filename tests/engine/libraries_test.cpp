/*
 * Tests the project record types and the libraries that hold them. They check the initial field
 * values that reading older project files relies on, the CFOState convenience constructors, and
 * the index-based instance and tween libraries. They also check file-name lookup without folder or
 * case, the id-based image, audio and text libraries, and CFlashManager, which owns the five
 * libraries and can be moved but not copied.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assetfilename.h"
#include "engine/audiolibrary.h"
#include "engine/flashmanager.h"
#include "engine/foinstance.h"
#include "engine/imagelibrary.h"
#include "engine/textlibrary.h"

namespace kino::engine {
namespace {

// Copying is ruled out at compile time; a move that cannot throw lets containers move managers
// instead of failing.
static_assert(!std::is_copy_constructible_v<CFlashManager>, "libraries own their records");
static_assert(std::is_nothrow_move_constructible_v<CFlashManager>);

// Builds a bare record with only an id and a file name, so the library can be tested without
// reading any file.
std::unique_ptr<CImageData> Image(int32_t id, std::string fileName) {
    auto image = std::make_unique<CImageData>();
    image->m_id = id;
    image->m_fileName = std::move(fileName);
    return image;
}

// Builds a bare sound record in the same way, with an int16_t id.
std::unique_ptr<CAudioObject> Sound(int16_t id, std::string fileName) {
    auto sound = std::make_unique<CAudioObject>();
    sound->m_id = id;
    sound->m_fileName = std::move(fileName);
    return sound;
}

// Reading an old project file leaves whatever its version lacks at these values.
TEST(LibraryRecords, StartAtTheirInitialValues) {
    const CFOState s;
    // Fields are gathered into vectors so that one failed comparison prints every value at once.
    EXPECT_EQ((std::vector<int32_t>{s.m_colorAddRed, s.m_colorAddGreen, s.m_colorAddBlue,
                                    s.m_colorMulRed, s.m_colorMulGreen, s.m_colorMulBlue,
                                    s.m_reserved, s.m_alpha, s.m_x, s.m_y}),
              (std::vector<int32_t>{0, 0, 0, 100, 100, 100, 0, 100, 0, 0}));
    EXPECT_EQ((std::vector<float>{s.m_rotation, s.m_scale, s.m_angleHorz, s.m_angleVert, s.m_scaleX,
                                  s.m_scaleY}),
              (std::vector<float>{0, 1, 0, 0, 1, 1}));

    const CFOInstance i;
    // -1 marks unset frames, depth, character and tween links; all five tween styles start at 0.
    EXPECT_EQ((std::vector<int32_t>{i.m_endFrame, i.m_depth, i.m_startFrame, i.m_charId,
                                    i.m_tween.m_endInstance, i.m_tween.m_tweenObject}),
              (std::vector<int32_t>(6, -1)));
    EXPECT_EQ(
        (std::vector<int>{i.m_tween.m_posStyle, i.m_tween.m_scaleStyle, i.m_tween.m_angleStyle,
                          i.m_tween.m_colorStyle, i.m_tween.m_alphaStyle}),
        (std::vector<int>(5, 0)));

    const CTweenObject t;
    // The tween object starts with 1, 1, 0 in its three values.
    EXPECT_EQ((std::vector<int32_t>{t.m_value1, t.m_value2, t.m_value3}),
              (std::vector<int32_t>{1, 1, 0}));

    const CImageData image;
    EXPECT_EQ(image.m_quality, 80);
    EXPECT_EQ(image.m_exportWidth, -1);
    EXPECT_EQ(image.m_exportHeight, -1);
    EXPECT_EQ(image.m_linkAddress, "");
    EXPECT_EQ(image.m_linkTarget, "_new");

    const CTextObject text;
    // A new text record has id -1 and a visible default of "Text" in Arial 12 with opaque black in
    // all three colours.
    EXPECT_EQ(text.m_id, -1);
    EXPECT_EQ(text.m_text, "Text");
    EXPECT_EQ(text.m_fontName, "Arial");
    EXPECT_EQ(text.m_size, 12);
    for (const CTextColour& c : {text.m_colour1, text.m_colour2, text.m_colour3})
        EXPECT_EQ(c, (CTextColour{0, 0, 0, 255}));
    EXPECT_EQ(text.m_linkTarget, "_new");
    EXPECT_EQ(text.m_reserved, 0);

    const CAudioObject sound;
    // A new sound starts at bit rate 24, 22050 Hz and 16 bits, mono and not looping.
    EXPECT_EQ(sound.m_bitRate, 24);
    EXPECT_EQ(sound.m_sampleRate, 22050);
    EXPECT_EQ(sound.m_bitsPerSample, 16);
    EXPECT_EQ(sound.m_length, 0);
    EXPECT_EQ(sound.m_stereo, 0);
    EXPECT_EQ(sound.m_loop, 0);
}

// Each convenience constructor sets the fields it names and leaves the rest initial.
TEST(FOState, ConstructorsSetOnlyTheFieldsTheyName) {
    // The five-argument form gives one scale to m_scale, m_scaleX and m_scaleY, and one angle to
    // the rotation and both skew angles.
    const CFOState uniform(10, -20, 1.5f, 30.0f, 70);
    EXPECT_EQ(uniform.m_x, 10);
    EXPECT_EQ(uniform.m_y, -20);
    EXPECT_EQ(uniform.m_alpha, 70);
    for (float v : {uniform.m_scale, uniform.m_scaleX, uniform.m_scaleY}) EXPECT_EQ(v, 1.5f);
    for (float v : {uniform.m_rotation, uniform.m_angleHorz, uniform.m_angleVert})
        EXPECT_EQ(v, 30.0f);

    // The six-argument form sets separate x and y scales and leaves m_scale at 1.
    const CFOState separate(1, 2, 0.5f, 2.0f, 45.0f, 50);
    EXPECT_EQ(separate.m_scaleX, 0.5f);
    EXPECT_EQ(separate.m_scaleY, 2.0f);
    EXPECT_EQ(separate.m_scale, 1.0f);  // not named
    for (float v : {separate.m_rotation, separate.m_angleHorz, separate.m_angleVert})
        EXPECT_EQ(v, 45.0f);

    // The seven-argument form sets separate skew angles and leaves the rotation at 0.
    const CFOState skew(3, 4, 0.5f, 2.0f, 10.0f, -15.0f, 0);
    EXPECT_EQ(skew.m_angleHorz, 10.0f);
    EXPECT_EQ(skew.m_angleVert, -15.0f);
    EXPECT_EQ(skew.m_rotation, 0.0f);  // not named
    EXPECT_EQ(skew.m_scale, 1.0f);
    EXPECT_EQ(skew.m_alpha, 0);

    // Colour terms belong to no constructor.
    for (const CFOState* s : {&uniform, &separate, &skew}) {
        EXPECT_EQ(s->m_colorMulRed, 100);
        EXPECT_EQ(s->m_colorAddBlue, 0);
    }
}

TEST(InstanceLibraries, IndicesAreStableUntilCleared) {
    CFOInstanceLibrary instances;
    auto first = std::make_unique<CFOInstance>();
    first->m_depth = 30;
    // Append returns the new record's index; nullptr is refused with -1 and takes no slot, so the
    // count stays 2.
    EXPECT_EQ(instances.Append(std::move(first)), 0);
    EXPECT_EQ(instances.Append(std::make_unique<CFOInstance>()), 1);
    EXPECT_EQ(instances.Append(nullptr), -1);  // no empty slots
    EXPECT_EQ(instances.GetCount(), 2);
    ASSERT_NE(instances.GetAt(0), nullptr);
    EXPECT_EQ(instances.GetAt(0)->m_depth, 30);
    // Indices past the end or below zero give nullptr rather than failing.
    EXPECT_EQ(instances.GetAt(2), nullptr);
    EXPECT_EQ(instances.GetAt(-1), nullptr);
    // Clear empties the library, so index 0 no longer finds a record.
    instances.Clear();
    EXPECT_EQ(instances.GetCount(), 0);
    EXPECT_EQ(instances.GetAt(0), nullptr);

    CTweenLibrary tweens;
    EXPECT_EQ(tweens.Append(std::make_unique<CTweenObject>()), 0);
    EXPECT_EQ(tweens.Append(std::make_unique<CTweenObject>()), 1);
    EXPECT_EQ(tweens.Append(nullptr), -1);
    EXPECT_NE(tweens.GetAt(1), nullptr);
    tweens.Clear();
    EXPECT_EQ(tweens.GetCount(), 0);
}

// Assets are found by file name without folder, without regard to case, the way
// Windows compares the names that project files carry.
TEST(AssetFileNames, CompareWithoutFolderOrCase) {
    struct Case {
        const char* path;
        const char* stored;
        bool same;
    };
    // Both kinds of separator count as folders, and case folding covers the Windows-1252 letters
    // beyond ASCII. A different extension, a missing first letter or a trailing separator all
    // fail.
    const Case cases[] = {
        {"C:\\Pictures\\Photo.JPG", "photo.jpg", true},
        {"/home/u/photo.jpg", "photo.jpg", true},
        {"photo.jpg", "photo.jpg", true},
        {"dir/sub\\PHOTO.jpg", "photo.jpg", true},
        {"\xC9t\xE9.jpg", "\xE9t\xC9.JPG", true},  // Été / éTÉ in Windows-1252
        {"\x8A\x61.wav", "\x9A\x41.WAV", true},    // Ša / šA
        {"\xD7.jpg", "\xF7.jpg", false},           // × and ÷ are not a letter pair
        {"photo.jpg", "photo.jpeg", false},
        {"photo.jpg", "hoto.jpg", false},
        {"C:\\photo.jpg\\", "photo.jpg", false},  // a path ending in a separator names no file
    };
    for (const Case& c : cases) {
        // AssetFileName takes the path's last name, and SameAssetFileName compares it with the
        // stored name without regard to case.
        EXPECT_EQ(SameAssetFileName(AssetFileName(c.path), c.stored), c.same) << c.path;
    }
}

TEST(ImageLibrary, LooksUpAndChangesPicturesById) {
    CImageLibrary images;
    auto first = Image(2, "photo.jpg");
    first->m_pixelWidth = 640;
    first->m_pixelHeight = 480;
    first->m_exportHeight = 120;
    images.Append(std::move(first));
    images.Append(Image(4, "Logo.png"));

    // Only the file name counts, so another folder and a different case still match photo.jpg.
    EXPECT_TRUE(images.ContainsFile("C:\\other\\Photo.JPG"));
    EXPECT_EQ(images.FindIdByFile("/x/LOGO.PNG"), 4);
    EXPECT_EQ(images.FindIdByFile("logo.jpg"), -1);
    EXPECT_FALSE(images.ContainsFile("missing.jpg"));

    // Export size falls back to the pixel size per axis.
    EXPECT_EQ(images.GetExportWidth(2), 640);
    EXPECT_EQ(images.GetExportHeight(2), 120);
    EXPECT_EQ(images.GetPixelWidth(2), 640);
    EXPECT_EQ(images.GetPixelHeight(2), 480);
    // An unknown id gives -1 from each of the four getters.
    for (int32_t v : {images.GetExportWidth(9), images.GetExportHeight(9), images.GetPixelWidth(9),
                      images.GetPixelHeight(9)})
        EXPECT_EQ(v, -1);

    images.SetExportWidth(2, 320);
    images.SetQuality(2, 55);
    images.SetExportHeight(9, 1);  // unknown ids are ignored
    EXPECT_EQ(images.GetExportWidth(2), 320);
    EXPECT_EQ(images.FindImage(2)->m_quality, 55);
    EXPECT_EQ(images.FindImage(9), nullptr);

    // GetIdAt reads by position in the order of appending. SetIdAt returns the new id, or -1 for
    // an index out of range, and the renamed record is then found by its file under the new id.
    EXPECT_EQ(images.GetIdAt(1), 4);
    EXPECT_EQ(images.GetIdAt(2), -1);
    EXPECT_EQ(images.SetIdAt(1, 10), 10);
    EXPECT_EQ(images.SetIdAt(5, 11), -1);
    EXPECT_EQ(images.FindIdByFile("logo.png"), 10);

    EXPECT_EQ(images.RemoveImage(2), 0);
    EXPECT_EQ(images.RemoveImage(2), -1);
    EXPECT_EQ(images.GetCount(), 1);
    // After id 2 is removed, the remaining record moves to index 0.
    EXPECT_EQ(images.GetAt(0)->m_id, 10);
    images.Clear();
    EXPECT_EQ(images.GetCount(), 0);
}

TEST(AudioLibrary, LooksUpAndChangesSoundsById) {
    CAudioLibrary sounds;
    sounds.Append(Sound(3, "Song.MP3"));
    sounds.Append(Sound(7, "voice.wav"));
    // The audio library refuses nullptr with -1 as well.
    EXPECT_EQ(sounds.Append(nullptr), -1);

    EXPECT_EQ(sounds.FindIdByFile("c:\\music\\song.mp3"), 3);
    EXPECT_EQ(sounds.FindIdByFile("voice.mp3"), -1);
    sounds.SetBitRate(7, 48);
    sounds.SetLoop(7, 1);
    // An unknown id changes nothing; sound 3 keeps the default bit rate of 24.
    sounds.SetBitRate(99, 8);  // ignored
    EXPECT_EQ(sounds.FindAudio(7)->m_bitRate, 48);
    EXPECT_EQ(sounds.FindAudio(7)->m_loop, 1);
    EXPECT_EQ(sounds.FindAudio(3)->m_bitRate, 24);
    EXPECT_EQ(sounds.FindAudio(99), nullptr);

    EXPECT_EQ(sounds.GetIdAt(0), 3);
    EXPECT_EQ(sounds.GetIdAt(-1), -1);
    // Ids can be changed by position; index 2 is past the two sounds, so it gives -1.
    EXPECT_EQ(sounds.SetIdAt(0, 12), 12);
    EXPECT_EQ(sounds.SetIdAt(2, 12), -1);
    EXPECT_EQ(sounds.FindAudio(12)->m_fileName, "Song.MP3");

    // Removal returns 0 once and -1 after that, as in the image library.
    EXPECT_EQ(sounds.RemoveAudio(7), 0);
    EXPECT_EQ(sounds.RemoveAudio(7), -1);
    EXPECT_EQ(sounds.GetCount(), 1);
}

// Two records are equal when everything that shows is equal; ids, measured boxes and
// links do not count.
TEST(TextLibrary, EqualTextsShareOneRecord) {
    const CTextObject base(5, "Hello", "Arial", 20, 0, 0);
    struct Case {
        const char* change;
        void (*apply)(CTextObject&);
        bool equal;
    };
    const Case cases[] = {
        {"nothing", [](CTextObject&) {}, true},
        {"id", [](CTextObject& t) { t.m_id = 9; }, true},
        {"box",
         [](CTextObject& t) {
             t.m_boxRight = 400;
             t.m_boxBottom = 30;
         },
         true},
        {"link",
         [](CTextObject& t) {
             t.m_linkAddress = "http://a";
             t.m_linkTarget = "_self";
         },
         true},
        {"reserved", [](CTextObject& t) { t.m_reserved = 3; }, true},
        {"text case", [](CTextObject& t) { t.m_text = "hello"; }, false},
        {"font case", [](CTextObject& t) { t.m_fontName = "arial"; }, false},
        {"size", [](CTextObject& t) { t.m_size = 21; }, false},
        {"bold", [](CTextObject& t) { t.m_bold = 1; }, false},
        {"italic", [](CTextObject& t) { t.m_italic = 1; }, false},
        {"colour 1 alpha", [](CTextObject& t) { t.m_colour1.m_alpha = 254; }, false},
        {"colour 2 red", [](CTextObject& t) { t.m_colour2.m_red = 1; }, false},
        {"colour 3 blue", [](CTextObject& t) { t.m_colour3.m_blue = 1; }, false},
    };
    // Each change is compared in both directions, so IsEqualText must give the same answer either
    // way.
    for (const Case& c : cases) {
        CTextObject other = base;
        c.apply(other);
        EXPECT_EQ(base.IsEqualText(other), c.equal) << c.change;
        EXPECT_EQ(other.IsEqualText(base), c.equal) << c.change;
    }

    CTextLibrary texts;
    // Record 8 differs from base in one of the last two constructor arguments, so the first equal
    // record is 4 even though 8 was added first.
    texts.AddText(std::make_unique<CTextObject>(8, "Hello", "Arial", 20, 1, 0));
    texts.AddText(std::make_unique<CTextObject>(4, "Hello", "Arial", 20, 0, 0));
    texts.AddText(std::make_unique<CTextObject>(6, "Hello", "Arial", 20, 0, 0));
    EXPECT_EQ(texts.FindEqualId(base), 4);  // the first equal record
    EXPECT_TRUE(texts.ContainsEqual(base));
    EXPECT_FALSE(texts.ContainsEqual(CTextObject(5, "Hello", "Arial", 20, 0, 1)));
    // Looking up by id returns the same record pointer as looking up by position.
    EXPECT_EQ(texts.FindText(6), texts.GetAt(2));
    EXPECT_EQ(texts.FindText(5), nullptr);

    // RemoveText reports with a bool, unlike the 0 or -1 of the other libraries; once 4 is gone, 6
    // is the first equal record.
    EXPECT_TRUE(texts.RemoveText(4));
    EXPECT_FALSE(texts.RemoveText(4));
    EXPECT_EQ(texts.FindEqualId(base), 6);
    texts.Clear();
    EXPECT_EQ(texts.GetCount(), 0);
    EXPECT_EQ(texts.FindEqualId(base), -1);
}

TEST(FlashManager, OwnsTheFiveLibraries) {
    CFlashManager manager;
    manager.GetImageLibrary().Append(Image(2, "a.jpg"));
    manager.GetAudioLibrary().Append(Sound(3, "b.wav"));
    // The const view checks that each const getter returns the manager's own member library.
    const CFlashManager& view = manager;
    EXPECT_EQ(view.GetImageLibrary().FindIdByFile("A.JPG"), 2);
    EXPECT_EQ(&view.GetAudioLibrary(), &manager.m_audioLibrary);
    EXPECT_EQ(&view.GetTextLibrary(), &manager.m_textLibrary);
    EXPECT_EQ(&view.GetInstanceLibrary(), &manager.m_instanceLibrary);
    EXPECT_EQ(&view.GetTweenLibrary(), &manager.m_tweenLibrary);

    // The records move with the manager, so the moved-to object still finds both assets.
    const CFlashManager moved = std::move(manager);
    EXPECT_EQ(moved.GetImageLibrary().GetCount(), 1);
    EXPECT_EQ(moved.GetAudioLibrary().FindIdByFile("b.wav"), 3);
}

}  // namespace
}  // namespace kino::engine
