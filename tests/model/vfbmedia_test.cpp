// The sounds and pictures of old projects: WAV sounds encoded to MP3 while the file is
// read, and the media that ".VFB" files keep inside the project moved into the libraries
// and put to use when the file is opened.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mp3encoder.h"
#include "model/kinoramadoc.h"
#include "model/projectfile.h"
#include "model/projectupgrade.h"
#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbconversion.h"
#include "model/vfbdata.h"
#include "model/vfbtextobject.h"
#include "oldwriter.h"
#include "platform/appsettings.h"
#include "platform/fileerror.h"
#include "platform/files.h"
#include "platform/imagecodec.h"
#include "platform/soundfile.h"

namespace kino::model {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::OldWriter;

std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// 0.1 s of a 440 Hz tone, 16-bit mono at 22050 Hz, as a WAVE file.
std::string ToneWave() {
    Bytes samples;
    for (int i = 0; i < 2205; ++i) {
        const auto v = static_cast<int16_t>(std::lround(9000 * std::sin(2 * M_PI * 440 * i / 22050.0)));
        samples.push_back(static_cast<uint8_t>(v & 0xFF));
        samples.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
    return AsString(platform::MakePcmWave(1, 22050, 16, samples));
}

// A width x height colour ramp as a JPEG file.
std::string JpegPicture(int32_t width, int32_t height) {
    platform::RgbImage image;
    image.width = width;
    image.height = height;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            image.pixels.push_back(static_cast<uint8_t>(x * 20));
            image.pixels.push_back(static_cast<uint8_t>(y * 30));
            image.pixels.push_back(200);
        }
    }
    return AsString(platform::EncodeJpeg(image, 90));
}

// Three MPEG-1 Layer III frames (44.1 kHz, 128 kbit/s): a sound that old versions kept
// as MP3 already.
std::string Mp3Frames() {
    std::string out;
    for (int i = 0; i < 3; ++i) {
        const size_t start = out.size();
        out += "\xFF\xFB\x90";
        out.resize(start + 417, static_cast<char>(i + 1));
    }
    return out;
}

// What the first MP3 frame of some bytes says, after an ID3v2 tag if there is one.
struct Mp3Frame {
    int version;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int kbps;
    bool mono;
};
std::optional<Mp3Frame> FirstMp3Frame(std::string_view mp3) {
    size_t at = 0;
    if (mp3.size() >= 10 && mp3.substr(0, 3) == "ID3") {
        for (size_t i = 6; i < 10; ++i) at = (at << 7) | (static_cast<uint8_t>(mp3[i]) & 0x7F);
        at += 10;
    }
    if (mp3.size() < at + 4) return std::nullopt;
    const auto b = [&](size_t i) { return static_cast<uint8_t>(mp3[at + i]); };
    if (b(0) != 0xFF || (b(1) & 0xE0) != 0xE0) return std::nullopt;
    const int version = (b(1) >> 3) & 3;
    // Layer III bit rates of MPEG-2 and 2.5, and of MPEG-1.
    static constexpr std::array<int, 15> kLow{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static constexpr std::array<int, 15> kHigh{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    const size_t index = b(2) >> 4;
    if (index >= kLow.size()) return std::nullopt;
    return Mp3Frame{version, version == 3 ? kHigh[index] : kLow[index], (b(3) >> 6) == 3};
}

// A string member of any length, in the archive's string form.
void Blob(OldWriter& w, std::string_view s) {
    if (s.size() < 255) {
        w.Str(s);
        return;
    }
    w.U8(0xFF).U16(static_cast<uint32_t>(s.size()));
    w.Raw(Bytes(s.begin(), s.end()));
}

// The media an old project file holds in its own fields.
struct OldMedia {
    std::string bgSound;    // legacy text 1 (MP3, from schema 8)
    std::string wavSound;   // legacy text 2
    std::string bgPicture;  // legacy text 3 (JPEG)
    int32_t bgWidth = -1;   // legacy image size (from schema 7)
    int32_t bgHeight = -1;
    std::string picture;     // inside the image objects
    std::string sceneSound;  // of the second scene
};

// A project as the old program saved it, with scenes of sceneSchema (old versions kept
// every medium in the project itself, and had no libraries yet). The first scene holds
// two texts that look alike, a third text, a picture and an image object whose picture
// is missing; the second scene has a sound and the same picture again.
Bytes OldVfbFile(uint32_t schema, uint16_t sceneSchema, const OldMedia& media) {
    const auto scene = [&](OldWriter& w, std::string_view sound, const std::string& label) {
        w.NewObject("CVFBFrame", sceneSchema).U32(4);
        Blob(w, sound);
        w.Str("C:\\Sounds\\intro.wav").Str("C:\\old\\n2").Str("").F64(4.0);
        if (sceneSchema > 0) w.U32(0);
        if (sceneSchema > 2) w.I32(-1);
        if (sceneSchema > 3) w.Str(label);
    };
    const auto picture = [&](OldWriter& w, const std::string& name, const std::string& bytes) {
        CVFBBitmapObject image;
        image.m_fileName = name;
        image.m_imageData = bytes;
        w.NewObject("CVFBBitmapObject", 1).PayloadOf(image);
    };

    OldWriter w;
    w.NewObject("CVFBData", static_cast<uint16_t>(schema)).U16(2);
    scene(w, "", "Intro");
    w.U16(5);
    for (const char* words : {"Hello", "Hello", "World"}) {
        CVFBTextObject text;
        text.m_text = words;
        text.m_fontName = "Arial";
        text.m_fontSize = 24;
        text.m_textColor = 0x0000FF;  // red
        w.NewObject("CVFBTextObject", 1).PayloadOf(text);
    }
    picture(w, "C:\\Pictures\\cat.jpg", media.picture);
    picture(w, "gone.jpg", "");
    scene(w, media.sceneSound, "Song");
    w.U16(1);
    picture(w, "cat.jpg", media.picture);

    w.U32(2).U32(12).I32(300).I32(225).Str("").U32(1).U32(0x00FFFFFF);
    w.Str("C:\\Sounds\\theme.wav");
    Blob(w, media.wavSound);
    w.Str("C:\\Pictures\\sky.jpg");
    Blob(w, media.bgPicture);
    w.U32(0);  // colour background
    w.Str("").Str("").Str("").Str("").Str("").Str("C:\\Shows\\show.VFB");
    if (schema > 1) w.Str("old show");
    if (schema > 3) w.Str("").U32(0);
    if (schema > 4) w.U16(0);
    if (schema > 5) w.Str("");
    if (schema > 6) w.I32(media.bgWidth).I32(media.bgHeight);
    if (schema > 7) Blob(w, media.bgSound);
    if (schema > 8) w.U32(1);  // the background sound loops
    return w.Get();
}

// Every test runs with a temporary folder ($TMPDIR) and a settings file of its own, and
// puts back the environment it changes.
class OldMediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("kino-vfb-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "tmp");
        for (const char* name : {"TMPDIR", "PATH", "KINORAMA_SETTINGS"}) {
            const char* value = std::getenv(name);
            m_saved.push_back({name, value != nullptr ? std::optional<std::string>(value) : std::nullopt});
        }
        ::setenv("TMPDIR", (m_dir / "tmp").c_str(), 1);
        ::setenv("KINORAMA_SETTINGS", Path("settings.ini").c_str(), 1);
        // Old projects bring in their control panel from the program's data folder; this
        // test's machine has none.
        platform::CAppSettings().WriteText("ProgramPath", Path("no-program-data"));
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        fs::remove_all(m_dir);
    }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    bool TempFolderIsEmpty() const { return fs::is_empty(m_dir / "tmp"); }
    static void NeedEncoder() { ASSERT_FALSE(engine::FindEncoder().empty()) << "the lame program is needed"; }
    // No encoder anywhere: PATH names an empty folder.
    void HideEncoder() const {
        fs::create_directories(m_dir / "empty");
        ::setenv("PATH", Path("empty").c_str(), 1);
    }
    void Write(const std::string& name, const Bytes& bytes) const {
        ASSERT_EQ(platform::WriteFileAtomically(Path(name), bytes), platform::FileErrorKind::None);
    }
    CKinoramaDoc MakeDoc() {
        return CKinoramaDoc([this](const std::string& m) { m_messages.push_back(m); });
    }

    fs::path m_dir;
    std::vector<std::string> m_messages;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(OldMediaTest, AVfbFileBringsItsSoundsPicturesAndTextsIntoTheLibrariesAndUsesThem) {
    NeedEncoder();
    OldMedia media;
    media.bgSound = Mp3Frames();
    media.bgPicture = JpegPicture(8, 6);
    media.bgWidth = 16;  // the old program showed the background at twice its size
    media.bgHeight = 12;
    media.picture = JpegPicture(10, 4);
    media.sceneSound = ToneWave();  // scenes of schema 1 kept WAV
    Write("show.VFB", OldVfbFile(9, 1, media));

    CKinoramaDoc doc = MakeDoc();
    ASSERT_TRUE(doc.OpenDocument(Path("show.VFB")));
    EXPECT_EQ(m_messages, std::vector<std::string>{"VFB File: " + Path("show.VFB") +
                                                   "\nConverted to\nKRM File: " + Path("show.krm")});
    EXPECT_TRUE(TempFolderIsEmpty());
    const CVFBData& p = *doc.GetData();
    const engine::CFlashManager& m = p.m_manager;
    // The upgrade turned the old counter 1 into 4, and the old control panel's import
    // took 4 (its file is not there). In order: the background sound takes 5, the
    // background picture 6 and 7, the texts 8 and 9, 10 and 11, the picture 12 and 13,
    // the scene sound 14.
    EXPECT_EQ(m.GetNextCharacterId(), 15);

    ASSERT_EQ(m.m_audioLibrary.GetCount(), 2);
    const engine::CAudioObject& theme = *m.m_audioLibrary.GetAt(0);
    EXPECT_EQ(theme.m_id, 5);
    EXPECT_EQ(theme.m_fileName, "theme.mp3");
    EXPECT_EQ(theme.m_format, engine::kAudioFormatMp3);
    EXPECT_EQ(AsString(theme.m_data), media.bgSound);
    EXPECT_EQ(theme.m_loop, 1);
    EXPECT_EQ(p.m_bgAudio.m_charId, 5);
    EXPECT_EQ(p.m_bgAudio.m_fileName, "theme.mp3");
    EXPECT_EQ(p.m_legacyId1, 5);
    EXPECT_EQ(p.m_legacyText1, "");

    ASSERT_EQ(m.m_imageLibrary.GetCount(), 2);
    const engine::CImageData& sky = *m.m_imageLibrary.GetAt(0);
    EXPECT_EQ(sky.m_id, 7);
    EXPECT_EQ(sky.m_fileName, "sky.jpg");
    EXPECT_EQ(sky.m_pixelWidth, 8);
    EXPECT_EQ(sky.m_pixelHeight, 6);
    EXPECT_EQ(p.m_bgImage.m_charId, 7);
    EXPECT_EQ(p.m_bgKind, 1);
    EXPECT_EQ(p.m_bgImageName, "sky.jpg");
    EXPECT_FLOAT_EQ(p.m_bgImage.m_scaleHorzB, 2.0f);
    EXPECT_FLOAT_EQ(p.m_bgImage.m_scaleVertB, 2.0f);
    EXPECT_EQ(p.m_legacyId2, 7);
    EXPECT_EQ(p.m_legacyText3, "");

    // Texts that look alike share a record; the picture without bytes is gone.
    ASSERT_EQ(p.GetSceneCount(), 2);
    const CVFBFrame& intro = *p.GetScene(0);
    ASSERT_EQ(intro.GetObjectCount(), 4);
    EXPECT_EQ(intro.GetObject(0)->m_charId, 9);
    EXPECT_EQ(intro.GetObject(1)->m_charId, 9);
    EXPECT_EQ(intro.GetObject(2)->m_charId, 11);
    ASSERT_EQ(m.m_textLibrary.GetCount(), 2);
    EXPECT_EQ(m.m_textLibrary.GetAt(0)->m_text, "Hello");
    EXPECT_EQ(m.m_textLibrary.GetAt(0)->m_colour2, (engine::CTextColour{255, 0, 0, 255}));
    EXPECT_EQ(m.m_textLibrary.GetAt(1)->m_text, "World");
    const auto* cat = dynamic_cast<const CVFBBitmapObject*>(intro.GetObject(3));
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->m_charId, 13);
    EXPECT_EQ(cat->m_fileName, "cat.jpg");
    EXPECT_EQ(cat->m_imageData, "");
    EXPECT_EQ(cat->m_imageWidth, 10);  // measured
    EXPECT_EQ(cat->m_imageHeight, 4);
    const engine::CImageData& catImage = *m.m_imageLibrary.GetAt(1);
    EXPECT_EQ(catImage.m_id, 13);
    EXPECT_EQ(catImage.m_pixelWidth, 10);

    // The second scene's WAV was encoded while the file was read; its sound plays
    // from an audio object after the scene's own objects, which share the stored
    // picture.
    const CVFBFrame& song = *p.GetScene(1);
    EXPECT_EQ(song.m_legacySoundBytes, "");
    EXPECT_EQ(song.m_legacySoundId, 14);
    ASSERT_EQ(song.GetObjectCount(), 2);
    EXPECT_EQ(song.GetObject(0)->m_charId, 13);
    EXPECT_EQ(dynamic_cast<const CVFBBitmapObject*>(song.GetObject(0))->m_imageWidth, 10);
    const auto* sound = dynamic_cast<const CVFBAudioObject*>(song.GetObject(1));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->m_charId, 14);
    EXPECT_EQ(sound->m_fileName, "intro.mp3");
    const engine::CAudioObject& intro14 = *m.m_audioLibrary.GetAt(1);
    EXPECT_EQ(intro14.m_id, 14);
    EXPECT_EQ(intro14.m_fileName, "intro.mp3");
    EXPECT_EQ(intro14.m_loop, 0);
    EXPECT_TRUE(FirstMp3Frame(AsString(intro14.m_data)).has_value());

    // The saved project reads back as it is and saves to the same bytes.
    ASSERT_TRUE(doc.Save());
    Bytes saved;
    ASSERT_EQ(platform::ReadWholeFile(Path("show.krm"), saved), platform::FileErrorKind::None);
    const std::unique_ptr<CVFBData> back = ReadProjectBytes(saved);
    EXPECT_EQ(WriteProjectBytes(*back), saved);
    EXPECT_EQ(back->m_bgAudio.m_charId, 5);
    EXPECT_EQ(back->m_bgImage.m_charId, 7);
    EXPECT_EQ(back->m_manager.m_audioLibrary.GetCount(), 2);
    EXPECT_EQ(back->m_manager.m_imageLibrary.GetCount(), 2);
    EXPECT_EQ(back->m_manager.m_imageLibrary.GetAt(1)->m_jpegData, catImage.m_jpegData);
    EXPECT_EQ(back->GetScene(1)->GetObject(1)->m_charId, 14);
    EXPECT_EQ(back->m_savePath, "C:\\Shows\\show.krm");
}

TEST_F(OldMediaTest, OldWavSoundsAreReadAsMonoMp3AtTheBitRateSetting) {
    NeedEncoder();
    OldMedia media;
    media.wavSound = ToneWave();
    media.sceneSound = ToneWave();
    const Bytes file = OldVfbFile(2, 1, media);
    // A store the compression options never saw encodes at their default of 24 kbit/s.
    for (const int32_t setting : {32, -1}) {
        SCOPED_TRACE(setting);
        fs::remove(Path("settings.ini"));
        if (setting != -1) {
            ASSERT_TRUE(platform::CAppSettings(Path("settings.ini")).WriteNumber("BitRate", setting));
        }
        const std::unique_ptr<CVFBData> p = ReadProjectBytes(file);
        for (const std::string* mp3 : {&p->m_legacyText2, &p->GetScene(1)->m_legacySoundBytes}) {
            const std::optional<Mp3Frame> frame = FirstMp3Frame(*mp3);
            ASSERT_TRUE(frame.has_value());
            EXPECT_EQ(frame->version, 2);  // 22.05 kHz
            EXPECT_EQ(frame->kbps, setting == -1 ? 24 : setting);
            EXPECT_TRUE(frame->mono);
        }
        EXPECT_TRUE(TempFolderIsEmpty());
    }
    // From schema 3 on (scenes: 2) the stored sounds are MP3 and stay as they are.
    const std::unique_ptr<CVFBData> newer = ReadProjectBytes(OldVfbFile(3, 2, media));
    EXPECT_EQ(newer->m_legacyText2, media.wavSound);
    EXPECT_EQ(newer->GetScene(1)->m_legacySoundBytes, media.sceneSound);
}

TEST_F(OldMediaTest, WithoutAnEncoderOldWavSoundsAreDroppedAndTheRestIsRead) {
    HideEncoder();
    OldMedia media;
    media.wavSound = ToneWave();
    media.sceneSound = ToneWave();
    media.picture = JpegPicture(10, 4);
    Write("show.VFB", OldVfbFile(2, 1, media));
    CKinoramaDoc doc = MakeDoc();
    ASSERT_TRUE(doc.OpenDocument(Path("show.VFB")));
    const CVFBData& p = *doc.GetData();
    EXPECT_EQ(p.m_legacyText2, "");
    EXPECT_EQ(p.m_description, "old show");
    ASSERT_EQ(p.GetSceneCount(), 2);
    EXPECT_EQ(p.GetScene(1)->m_legacySoundBytes, "");
    // No sound to add, so no audio object; the rest converts as usual.
    EXPECT_EQ(p.m_manager.m_audioLibrary.GetCount(), 0);
    EXPECT_EQ(p.GetScene(1)->GetObjectCount(), 1);
    // From 5 (4 went to the old control panel): texts 6 and 8, the picture 10.
    EXPECT_EQ(p.GetScene(1)->GetObject(0)->m_charId, 10);
    EXPECT_EQ(p.m_manager.m_textLibrary.GetCount(), 2);
    EXPECT_TRUE(TempFolderIsEmpty());
}

// A project as read from a ".VFB" file whose libraries already hold its background
// sound, picture and scene sound, under other letter case: the legacy ids were never
// set, so the upgrade left the bytes in place.
struct StoredMediaProject {
    CVFBData data;
    StoredMediaProject() {
        engine::CFlashManager& m = data.m_manager;
        for (const auto& [id, name] : {std::pair{20, "Theme.MP3"}, std::pair{23, "intro.mp3"}}) {
            auto sound = std::make_unique<engine::CAudioObject>();
            sound->m_id = static_cast<int16_t>(id);
            sound->m_fileName = name;
            m.m_audioLibrary.Append(std::move(sound));
        }
        auto sky = std::make_unique<engine::CImageData>();
        sky->m_id = 22;
        sky->m_fileName = "SKY.jpg";
        sky->m_pixelWidth = 8;
        sky->m_pixelHeight = 6;
        m.m_imageLibrary.Append(std::move(sky));
        m.SetNextCharacterId(30);

        data.m_legacyName1 = "theme.wav";
        data.m_legacyText1 = "old MP3";
        data.m_bgImageName = "sky.jpg";
        data.m_legacyText3 = "old JPEG";
        for (int i = 0; i < 2; ++i) {
            auto scene = std::make_unique<CVFBFrame>();
            scene->m_legacySoundName = "intro.wav";
            scene->m_legacySoundBytes = "old MP3";
            auto image = std::make_unique<CVFBBitmapObject>();
            image->m_fileName = "sky.jpg";
            image->m_imageData = "old JPEG";
            scene->m_objects.push_back(std::move(image));
            data.AppendScene(std::move(scene));
        }
        // The second scene plays the sound already.
        auto audio = std::make_unique<CVFBAudioObject>();
        audio->m_charId = 23;
        data.GetScene(1)->m_objects.push_back(std::move(audio));
    }
};

TEST_F(OldMediaTest, MediaAlreadyInTheLibrariesIsUsedAndNotAddedAgain) {
    StoredMediaProject old;
    CVFBData& p = old.data;
    EXPECT_EQ(ConvertVfbProject(p), 1);
    const engine::CFlashManager& m = p.m_manager;
    EXPECT_EQ(m.GetNextCharacterId(), 30);
    EXPECT_EQ(m.m_audioLibrary.GetCount(), 2);
    EXPECT_EQ(m.m_imageLibrary.GetCount(), 1);
    EXPECT_EQ(p.m_bgAudio.m_charId, 20);
    EXPECT_EQ(p.m_bgAudio.m_fileName, "theme.mp3");
    EXPECT_EQ(p.m_legacyText1, "");
    EXPECT_EQ(p.m_bgImage.m_charId, 22);
    EXPECT_EQ(p.m_bgKind, 1);
    EXPECT_EQ(p.m_legacyText3, "");
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        const CVFBFrame& scene = *p.GetScene(s);
        EXPECT_EQ(scene.m_legacySoundBytes, "");
        EXPECT_EQ(scene.m_legacySoundId, 23);
        ASSERT_EQ(scene.GetObjectCount(), 2);  // never a second copy of the sound
        const auto* image = dynamic_cast<const CVFBBitmapObject*>(scene.GetObject(0));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->m_charId, 22);
        EXPECT_EQ(image->m_imageWidth, 8);  // the stored picture's size
        EXPECT_EQ(image->m_imageHeight, 6);
        EXPECT_EQ(image->m_imageData, "");
        EXPECT_EQ(scene.GetObject(1)->m_type, kObjectAudio);
        EXPECT_EQ(scene.GetObject(1)->m_charId, 23);
    }
    EXPECT_TRUE(TempFolderIsEmpty());
}

TEST_F(OldMediaTest, AnUnmeasuredBackgroundIsMeasuredAndKeepsItsOwnSize) {
    CVFBData p;
    p.m_bgImageName = "sky.jpg";
    p.m_legacyText3 = JpegPicture(8, 6);
    ConvertVfbProject(p);
    EXPECT_EQ(p.m_legacyImageWidth, 8);
    EXPECT_EQ(p.m_legacyImageHeight, 6);
    EXPECT_EQ(p.m_bgImage.m_charId, 2);  // a picture takes two ids
    EXPECT_FLOAT_EQ(p.m_bgImage.m_scaleHorzB, 1.0f);
    EXPECT_FLOAT_EQ(p.m_bgImage.m_scaleVertB, 1.0f);
}

TEST_F(OldMediaTest, MediaThatCannotBeAddedAreReportedAndTheConversionGoesOn) {
    // A picture that does not decode: the object stays, without a picture id.
    {
        StoredMediaProject old;
        CVFBData& p = old.data;
        p.GetScene(0)->m_objects.push_back(std::make_unique<CVFBBitmapObject>());
        auto* broken = dynamic_cast<CVFBBitmapObject*>(p.GetScene(0)->m_objects.back().get());
        broken->m_fileName = "broken.jpg";
        broken->m_imageData = "not a picture";
        EXPECT_EQ(ConvertVfbProject(p), 1);
        EXPECT_EQ(broken->m_charId, -1);
        EXPECT_EQ(broken->m_imageData, "");
        EXPECT_EQ(p.m_manager.m_imageLibrary.GetCount(), 1);
        EXPECT_TRUE(TempFolderIsEmpty());
    }
    // No temporary folder: every medium that needs a file is reported and left out.
    const std::string missing = Path("no-such-folder");
    ::setenv("TMPDIR", missing.c_str(), 1);
    CVFBData p;
    p.m_legacyName1 = "theme.wav";
    p.m_legacyText1 = Mp3Frames();
    p.m_bgImageName = "sky.jpg";
    p.m_legacyText3 = JpegPicture(8, 6);
    p.AppendScene(std::make_unique<CVFBFrame>());
    auto text = std::make_unique<CVFBTextObject>();
    text->m_text = "Still here";
    p.GetScene(0)->m_objects.push_back(std::move(text));
    std::vector<std::string> reports;
    EXPECT_EQ(ConvertVfbProject(p, [&](const std::string& m) { reports.push_back(m); }), 1);
    const std::string message =
        platform::FileErrorMessage(platform::FileErrorKind::NotFound, missing + "/emhXXXXXX");
    EXPECT_EQ(reports, (std::vector<std::string>{message, message}));
    EXPECT_EQ(p.m_legacyId1, -1);
    EXPECT_EQ(p.m_bgAudio.m_charId, -1);
    EXPECT_EQ(p.m_legacyId2, -1);
    EXPECT_EQ(p.m_bgImage.m_charId, -1);
    EXPECT_EQ(p.m_bgKind, 0);
    EXPECT_EQ(p.m_manager.m_audioLibrary.GetCount(), 0);
    EXPECT_EQ(p.GetScene(0)->GetObject(0)->m_charId, 2);
}

}  // namespace
}  // namespace kino::model
