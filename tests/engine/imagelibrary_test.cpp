/*
 * Tests the image library. AddImage reads a picture file, detects its format by content and stores
 * it as a JPEG with default export settings; it refuses a second file of the same name and files
 * that cannot be loaded. GetImageJpeg and ExportImage re-encode the stored JPEG at a size and
 * quality resolved from the record's settings and the call's arguments. Each test gets its own
 * temporary folder from the fixture, and most expected bytes come from platform::ReencodeJpeg on
 * the stored data, so the checks test which size and quality were chosen rather than exact encoder
 * output.
 */
#include "engine/imagelibrary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../platform/picturefixtures.h"
#include "platform/files.h"
#include "platform/imagecodec.h"

namespace kino::engine {
namespace {

namespace fs = std::filesystem;
using testpictures::Bytes;

class ImageLibraryTest : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so tests and parallel runs never
    // share files; remove_all first clears whatever an interrupted run left behind.
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("kino-images-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Writes the bytes under the test folder, creating any subfolders the name contains, and
    // returns the full path to hand to AddImage.
    std::string Write(const std::string& name, const Bytes& bytes) const {
        const fs::path path = m_dir / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    // A 64 x 48 picture added under id 2.
    CImageData& AddGradient(CImageLibrary& images) {
        const std::string path =
            Write("gradient.bmp", testpictures::MakeBmp(64, 48, testpictures::Gradient(64, 48)));
        // AddImage returns the id it was given on success and -1 on failure, as the later tests
        // show.
        EXPECT_EQ(images.AddImage(path, 2), 2);
        CImageData* image = images.FindImage(2);
        EXPECT_NE(image, nullptr);
        return *image;
    }

    fs::path m_dir;
};

// Reads an exported file back; if it cannot be read, the test fails with the path in the message.
Bytes ReadBack(const std::string& path) {
    Bytes bytes;
    EXPECT_EQ(platform::ReadWholeFile(path, bytes), platform::FileErrorKind::None) << path;
    return bytes;
}

// Reads only the size from the picture's header; when that fails, the test fails and a default
// ImageSize is returned, so later checks fail instead of throwing.
platform::ImageSize SizeOf(const Bytes& jpeg) {
    const std::optional<platform::ImageSize> size = platform::ReadImageSize(jpeg);
    EXPECT_TRUE(size);
    return size.value_or(platform::ImageSize{});
}

// -1 becomes 80, every other negative value becomes 0, values above 100 become 100, and values
// from 0 to 100 pass through unchanged.
TEST(ImageExportQuality, MinusOneIsTheDefaultAndOthersAreHeldTo0To100) {
    const std::pair<int32_t, int32_t> cases[] = {{-1, 80}, {-2, 0},  {-5, 0},    {0, 0},
                                                 {55, 55}, {99, 99}, {100, 100}, {150, 100}};
    for (auto [asked, used] : cases) EXPECT_EQ(ResolveExportQuality(asked), used) << asked;
}

TEST_F(ImageLibraryTest, AddsEveryFormatByContentAndStoresAJpeg) {
    const Bytes rgb = testpictures::Gradient(5, 3);
    // The PNG fixture takes four channels per pixel, so the RGB gradient is widened with an opaque
    // alpha byte after each pixel.
    Bytes rgba;
    for (size_t i = 0; i < rgb.size(); i += 3)
        rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"photo.jpg", platform::EncodeJpeg({5, 3, rgb}, 90)},
        {"scan.bmp", testpictures::MakeBmp(5, 3, rgb)},
        {"logo.png", testpictures::MakePng(5, 3, rgba)},
        {"anim.gif", testpictures::MakeGif(5, 3, {0, 0xFF0000, 0x00FF00, 0xFFFFFF}, Bytes(15, 1))},
        // The name does not decide the format.
        {"really-a-png.jpg", testpictures::MakePng(5, 3, rgba)},
        {"really-a-bmp.gif", testpictures::MakeBmp(5, 3, rgb)},
    };
    CImageLibrary images;
    // Even ids from 2 upward give each case its own record, so the final count must be 6.
    int32_t id = 2;
    for (const Case& c : cases) {
        const std::string path = Write(std::string("in/") + c.name, c.file);
        ASSERT_EQ(images.AddImage(path, id), id) << c.name;
        const CImageData* image = images.FindImage(id);
        ASSERT_NE(image, nullptr);
        // The folder is stored with a trailing separator and the file name as given, whatever
        // format the content turns out to be.
        EXPECT_EQ(image->m_folder, (m_dir / "in").string() + "/");
        EXPECT_EQ(image->m_fileName, c.name);
        EXPECT_EQ(image->m_pixelWidth, 5);
        EXPECT_EQ(image->m_pixelHeight, 3);
        EXPECT_EQ(image->m_quality, 80);
        EXPECT_EQ(image->m_exportWidth, -1);
        EXPECT_EQ(image->m_exportHeight, -1);
        EXPECT_EQ(image->m_linkTarget, "_new");
        // Whatever format came in, m_jpegData holds a JPEG at the source's 5 x 3 pixel size.
        EXPECT_EQ(platform::DetectImageFormat(image->m_jpegData), platform::ImageFormat::Jpeg)
            << c.name;
        const platform::ImageSize size = SizeOf(image->m_jpegData);
        EXPECT_EQ(size.width, 5);
        EXPECT_EQ(size.height, 3);
        id += 2;
    }
    EXPECT_EQ(images.GetCount(), 6);
}

TEST_F(ImageLibraryTest, ASecondFileOfTheSameNameIsRefusedWhateverItsCase) {
    CImageLibrary images;
    const Bytes jpeg = platform::EncodeJpeg({4, 4, testpictures::Gradient(4, 4)}, 90);
    ASSERT_EQ(images.AddImage(Write("one/photo.jpg", jpeg), 2), 2);
    // The second file lies in another folder and differs only in case, and the name alone decides;
    // the failed add leaves id 4 unused.
    EXPECT_EQ(images.AddImage(Write("two/Photo.JPG", jpeg), 4), -1);
    EXPECT_EQ(images.GetCount(), 1);
    // A Windows-style path with a different case still reduces to the stored name.
    EXPECT_EQ(images.FindIdByFile("C:\\Pictures\\PHOTO.jpg"), 2);
    EXPECT_EQ(images.FindImage(4), nullptr);
}

TEST_F(ImageLibraryTest, WhatCannotBeLoadedIsNotAdded) {
    const Bytes jpeg = platform::EncodeJpeg({16, 16, testpictures::Gradient(16, 16)}, 90);
    Bytes huge = jpeg;  // the frame header claims 60000 x 60000
    // Finds the first baseline frame marker, FF C0, and overwrites its height and width fields.
    for (size_t i = 2; i + 8 < huge.size(); ++i) {
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = huge[i + 7] = 0xEA;
            huge[i + 6] = huge[i + 8] = 0x60;
            break;
        }
    }
    const Bytes png = testpictures::MakePng(2, 2, Bytes(16, 200));
    // Each path fails in a different way: missing, empty, not a picture, a PNG cut short, an
    // oversized frame, a JPEG missing its last two bytes, and a folder. All reuse id 2 because
    // none may be added.
    const std::string paths[] = {
        Path("missing.jpg"),
        Write("empty.jpg", {}),
        Write("notes.jpg", Bytes{'n', 'o', 't', 'e', 's'}),
        Write("cut.png", Bytes(png.begin(), png.begin() + 40)),
        Write("huge.jpg", huge),
        Write("cut.jpg", Bytes(jpeg.begin(), jpeg.end() - 2)),
        m_dir.string(),  // a folder
    };
    CImageLibrary images;
    for (const std::string& path : paths) EXPECT_EQ(images.AddImage(path, 2), -1) << path;
    EXPECT_EQ(images.GetCount(), 0);
}

TEST_F(ImageLibraryTest, MovieJpegUsesTheStoredExportSizeAndQuality) {
    CImageLibrary images;
    CImageData& image = AddGradient(images);
    // The expected output for a size and quality is the stored JPEG re-encoded with them.
    const auto reencoded = [&](int32_t width, int32_t height, int32_t quality) {
        return platform::ReencodeJpeg(image.m_jpegData, width, height, quality);
    };
    Bytes out;
    // With no stored export size or quality, the movie JPEG is the picture's own 64 x 48 at
    // quality 80.
    ASSERT_EQ(images.GetImageJpeg(2, out), 0);
    EXPECT_EQ(out, reencoded(64, 48, 80));

    // Export width -1 and height 120: the pixel width by 120.
    images.SetExportHeight(2, 120);
    ASSERT_EQ(images.GetImageJpeg(2, out), 0);
    EXPECT_EQ(SizeOf(out).width, 64);
    EXPECT_EQ(SizeOf(out).height, 120);
    EXPECT_EQ(out, reencoded(64, 120, 80));

    images.SetExportWidth(2, 20);
    // Stored qualities resolve as in ResolveExportQuality: 30 stays, -1 becomes 80, 150 becomes
    // 100 and -5 becomes 0, while the size stays 20 x 120.
    const std::pair<int32_t, int32_t> qualities[] = {{30, 30}, {-1, 80}, {150, 100}, {-5, 0}};
    for (auto [stored, used] : qualities) {
        images.SetQuality(2, stored);
        ASSERT_EQ(images.GetImageJpeg(2, out), 0);
        EXPECT_EQ(out, reencoded(20, 120, used)) << stored;
    }
    // The same settings give the same bytes, compile after compile.
    Bytes again;
    ASSERT_EQ(images.GetImageJpeg(2, again), 0);
    EXPECT_EQ(again, out);
}

TEST_F(ImageLibraryTest, ExportQualityIsHeldTo0To100WithMinusOneAs80) {
    CImageLibrary images;
    const CImageData& image = AddGradient(images);
    images.SetQuality(2, 30);  // not used: the size asked for is not the picture's own
    const std::pair<int32_t, int32_t> cases[] = {{150, 100}, {-5, 0}, {-1, 80}, {55, 55}};
    for (auto [asked, used] : cases) {
        const std::string out = Path("out.jpg");
        // The same out.jpg is overwritten on each round, so ReadBack always sees this round's
        // export.
        ASSERT_EQ(images.ExportImage(2, out, 40, 30, asked), 0) << asked;
        EXPECT_EQ(ReadBack(out), platform::ReencodeJpeg(image.m_jpegData, 40, 30, used)) << asked;
    }
}

TEST_F(ImageLibraryTest, ExportUsesTheStoredSettingsOnlyForTheOwnSizeAtQualityMinusOne) {
    CImageLibrary images;
    const CImageData& image = AddGradient(images);
    images.SetExportWidth(2, 20);
    images.SetExportHeight(2, 10);
    images.SetQuality(2, 30);
    struct Case {
        int32_t width, height, quality;
        int32_t usedWidth, usedHeight, usedQuality;
    };
    // The stored 20 x 10 at quality 30 is used only when quality is -1 and the size asked for is
    // either both -1 or the 64 x 48 pixel size. Asking for 20 x 10 at -1 matches the stored size,
    // yet it is not the picture's own size, so the quality is 80. A lone -1 on one axis takes the
    // pixel size, not the stored size: -1 by 50 gives 64 by 50.
    const Case cases[] = {
        {-1, -1, -1, 20, 10, 30},  // everything stored
        {64, 48, -1, 20, 10, 30},  // the pixel size also means the stored settings
        {64, 48, 50, 64, 48, 50},  // an explicit quality takes the size as given
        {20, 10, -1, 20, 10, 80},
        // Only some of them -1: the picture's own width or height, quality 80.
        {-1, 50, 70, 64, 50, 70},
        {40, -1, -1, 40, 48, 80},
        {-1, -1, 90, 64, 48, 90},
    };
    for (const Case& c : cases) {
        const std::string out = Path("out.jpg");
        ASSERT_EQ(images.ExportImage(2, out, c.width, c.height, c.quality), 0)
            << c.width << "," << c.height;
        EXPECT_EQ(ReadBack(out), platform::ReencodeJpeg(image.m_jpegData, c.usedWidth, c.usedHeight,
                                                        c.usedQuality))
            << c.width << "," << c.height << "," << c.quality;
    }
}

TEST_F(ImageLibraryTest, FailedExportsAndMovieJpegsGiveMinusOne) {
    CImageLibrary images;
    AddGradient(images);
    std::vector<std::string> messages;
    const auto report = [&messages](const std::string& m) { messages.push_back(m); };

    // An unknown id fails before any file is created, and it sends no message.
    EXPECT_EQ(images.ExportImage(9, Path("unknown.jpg"), -1, -1, -1, report), -1);
    EXPECT_FALSE(fs::exists(Path("unknown.jpg")));
    // A width of 0 and a width of 16385 are both refused without a message; the sink only receives
    // the write failure below.
    EXPECT_EQ(images.ExportImage(2, Path("zero.jpg"), 0, 10, 80, report), -1);
    EXPECT_EQ(images.ExportImage(2, Path("wide.jpg"), 16385, 10, 80, report), -1);
    EXPECT_FALSE(fs::exists(Path("zero.jpg")));
    EXPECT_TRUE(messages.empty());

    // A file that cannot be written is reported.
    const std::string unwritable = Path("no-such-folder/out.jpg");
    // The folder does not exist, so the write fails; the one message must contain the path.
    EXPECT_EQ(images.ExportImage(2, unwritable, -1, -1, -1, report), -1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(unwritable), std::string::npos) << messages[0];
    EXPECT_EQ(images.ExportImage(2, unwritable, -1, -1, -1), -1);  // without a sink

    // out starts non-empty to show that a failing GetImageJpeg clears it.
    Bytes out{1, 2, 3};
    EXPECT_EQ(images.GetImageJpeg(9, out), -1);
    EXPECT_TRUE(out.empty());
    out = {1, 2, 3};
    // A stored export width of 0 makes the movie JPEG fail too.
    images.SetExportWidth(2, 0);
    EXPECT_EQ(images.GetImageJpeg(2, out), -1);
    EXPECT_TRUE(out.empty());
}

TEST_F(ImageLibraryTest, AStoredPictureNeedsNoSourceFile) {
    CImageLibrary images;
    const std::string path = Write("photo.png", testpictures::MakePng(3, 2, Bytes(24, 90)));
    ASSERT_EQ(images.AddImage(path, 6), 6);
    images.SetExportWidth(6, 30);
    Bytes before;
    ASSERT_EQ(images.GetImageJpeg(6, before), 0);
    // The source file is deleted before the reload, so the copy below can only work from the
    // stored fields.
    fs::remove(path);

    // What a saved and reloaded project holds: the stored fields alone.
    CImageLibrary reloaded;
    // A copy of the record is appended to a fresh library, with no AddImage and no file reading.
    reloaded.Append(std::make_unique<CImageData>(*images.FindImage(6)));
    Bytes after;
    ASSERT_EQ(reloaded.GetImageJpeg(6, after), 0);
    EXPECT_EQ(after, before);
    // Export with all -1 uses the stored settings, width 30 and quality 80, so it reproduces the
    // movie JPEG byte for byte.
    ASSERT_EQ(reloaded.ExportImage(6, Path("copy.jpg"), -1, -1, -1), 0);
    EXPECT_EQ(ReadBack(Path("copy.jpg")), before);
}

TEST_F(ImageLibraryTest, ARemovedPictureIsGoneAndItsFileCanBeAddedAgain) {
    CImageLibrary images;
    AddGradient(images);
    const std::string path = Path("gradient.bmp");
    // A second removal of the same id finds nothing and returns -1.
    EXPECT_EQ(images.RemoveImage(2), 0);
    EXPECT_EQ(images.RemoveImage(2), -1);
    EXPECT_EQ(images.GetCount(), 0);
    EXPECT_FALSE(images.ContainsFile(path));
    Bytes out;
    EXPECT_EQ(images.GetImageJpeg(2, out), -1);
    // Removal frees the file name, so the same file can be added again under a new id, and lookup
    // ignores case.
    EXPECT_EQ(images.AddImage(path, 8), 8);
    EXPECT_EQ(images.FindIdByFile("GRADIENT.BMP"), 8);
}

}  // namespace
}  // namespace kino::engine
