/*
 * Drives the preview controller end to end through its real window. SetUp builds an editor session
 * whose one scene shows a plain JPEG, and each test then opens a scene or movie preview and checks
 * one thing: what the window shows, how zoom and the bar lay it out, how the slider and time
 * follow the movie, or what cancel, close and a link click do. The fixture keeps two temporary
 * folders. One holds media written before the preview runs; the other becomes TMPDIR afterwards,
 * so any file the preview leaves behind shows up there. Widgets are found by object name, so those
 * names are part of what is tested.
 */
#include "preview/previewcontroller.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QProgressDialog>
#include <QSlider>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "editing/editorsession.h"
#include "model/projectfile.h"
#include "model/vfbdata.h"
#include "model/vfbframe.h"
#include "platform/appsettings.h"
#include "platform/files.h"
#include "platform/imagecodec.h"
#include "preview/moviestage.h"
#include "preview/previewfile.h"
#include "preview/previewwindow.h"
#include "previewapp.h"

namespace kino::preview {
namespace {

using test::CTempFolder;
using test::Grab;

constexpr QRgb kPictureColor = qRgb(30, 170, 60);

// JPEG is lossy, so colours read back from the stage are compared channel by channel within a
// tolerance rather than exactly.
bool Near(QRgb a, QRgb b, int tolerance = 12) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Gives the bare names of a folder's direct entries; an empty result shows the preview left no
// file behind.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// A session on a project of one scene showing a plain picture that fills the canvas.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApplication();
        // Fills a 40x30 image as packed RGB triples, three bytes per pixel, all of kPictureColor.
        platform::RgbImage image{40, 30, {}};
        for (int i = 0; i < 40 * 30; ++i)
            image.pixels.insert(image.pixels.end(),
                                {static_cast<uint8_t>(qRed(kPictureColor)),
                                 static_cast<uint8_t>(qGreen(kPictureColor)),
                                 static_cast<uint8_t>(qBlue(kPictureColor))});
        // The picture goes into media_, whose folder is TMPDIR at this point; it must be written
        // before temp_ takes TMPDIR over below.
        picture_ = media_.Path("green.jpg");
        ASSERT_EQ(platform::WriteFileAtomically(picture_, platform::EncodeJpeg(image, 95)),
                  platform::FileErrorKind::None);
        // changed must be true, or the scene would lack the picture that the colour checks rely
        // on.
        ASSERT_TRUE(session_.AddImage(picture_).changed);
        session_.Project().GetScene(0)->m_label = "Opening";
        // Media first: the temporary folder is the test's own from here on.
        temp_ = std::make_unique<CTempFolder>();
    }

    // Null while no preview is open or when the window is not a CPreviewWindow, so Child then
    // returns null instead of dereferencing.
    CPreviewWindow* Shown() const { return qobject_cast<CPreviewWindow*>(controller_.Window()); }

    template <typename T>
    T* Child(const char* name) const {
        return Shown() != nullptr ? Shown()->findChild<T*>(name) : nullptr;
    }

    // Members are destroyed in reverse order. controller_ goes first, while both folders still
    // exist; then temp_ sets TMPDIR back to media_'s folder, and media_ last restores the value
    // from before the test.
    CTempFolder media_;
    std::string picture_;
    editing::CEditorSession session_;
    std::unique_ptr<CTempFolder> temp_;
    // Built without a parent widget; ANewWindowOpensBesideTheMainWindow makes its own controller
    // with one.
    CPreviewController controller_{nullptr};
};

TEST_F(PreviewTest, AScenePreviewShowsThePictureAndLeavesNoTemporaryFile) {
    model::CVFBData& project = session_.Project();
    ASSERT_TRUE(controller_.PreviewScene(project, 0));
    ASSERT_TRUE(controller_.IsOpen());
    CPreviewWindow* window = Shown();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Kinorama Preview - Previewing Scene");
    EXPECT_EQ(Child<QLabel>("SceneCaption")->text(), "Opening");
    // Any preview file put in TMPDIR must already be gone once the window is shown.
    EXPECT_TRUE(FilesIn(temp_->Path()).empty());

    QWidget& stage = window->Stage();
    EXPECT_EQ(stage.size(), QSize(project.m_width, project.m_height));
    // Halting and going to frame 0 makes the grab independent of how far playback has got.
    window->Halt();
    window->Stage().GotoFrame(0);
    const QImage frame = Grab(*window->Stage().View());
    // The picture fills the canvas, so the centre pixel must be its colour; on failure the pixel
    // is printed in hex.
    EXPECT_TRUE(Near(frame.pixel(frame.width() / 2, frame.height() / 2), kPictureColor))
        << std::hex << frame.pixel(frame.width() / 2, frame.height() / 2);

    // The movie: another title, the scene caption as it was, the same window.
    ASSERT_TRUE(controller_.PreviewMovie(project));
    // A second preview reuses the open window rather than making a new one.
    EXPECT_EQ(Shown(), window);
    EXPECT_EQ(window->windowTitle(), "Kinorama Preview - Previewing Movie");
    EXPECT_EQ(Child<QLabel>("SceneCaption")->text(), "Opening");
    EXPECT_TRUE(FilesIn(temp_->Path()).empty());
}

TEST_F(PreviewTest, ThePreviewFileIsPrivateAndNamedForTheMovie) {
    // Any bytes serve, since the file is only written and read back, never played.
    const std::vector<uint8_t> bytes{'F', 'W', 'S', 5};
    const std::optional<std::string> path = WritePreviewFile(bytes);
    ASSERT_TRUE(path.has_value());
    const std::filesystem::path file(*path);
    // The file must land in TMPDIR, which here is temp_'s folder.
    EXPECT_EQ(file.parent_path().string(), temp_->Path());
    EXPECT_EQ(file.filename().string().rfind("emh", 0), 0u) << *path;
    EXPECT_EQ(file.extension().string(), ".swf");
    struct stat info {};
    ASSERT_EQ(::stat(path->c_str(), &info), 0);
    // Only the permission bits are compared: read and write for the owner, nothing for group or
    // others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::vector<uint8_t> read;
    ASSERT_EQ(platform::ReadWholeFile(*path, read), platform::FileErrorKind::None);
    EXPECT_EQ(read, bytes);
    // A second file gets a name of its own.
    const auto other = WritePreviewFile(bytes);
    ASSERT_TRUE(other.has_value());
    EXPECT_NE(*other, *path);
}

TEST_F(PreviewTest, TheZoomSizesTheStageAndTheWindowNeverGetsNarrowerThan300) {
    model::CVFBData& project = session_.Project();
    // A 200x100 canvas is narrower than the 300-pixel minimum window, which sets up both the
    // centring and the wrapped-slider checks.
    project.m_width = 200;
    project.m_height = 100;
    ASSERT_TRUE(controller_.PreviewScene(project, 0));
    CPreviewWindow* window = Shown();
    auto* zoom = Child<QComboBox>("Zoom");
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->currentText(), "100%");
    auto* slider = Child<QSlider>("Position");
    auto* close = Child<QWidget>("Close");
    auto* scene = Child<QLabel>("SceneCaption");
    ASSERT_NE(slider, nullptr);
    // The bar follows the window's bottom. A 300-pixel window leaves the slider too little
    // room after the buttons and the time: it gets a line of its own, as wide as the
    // window, and the window grows by its height.
    const auto expectBar = [&](QSize size) {
        // The Close button's top sits 27 pixels above the window's bottom at every size checked.
        EXPECT_EQ(close->y(), size.height() - 27);
        EXPECT_GE(slider->width(), 100);
        // Only at width 300 does the slider wrap, taking a 24-pixel line directly above the
        // buttons.
        if (size.width() == 300) {
            EXPECT_EQ(slider->geometry(), QRect(0, close->y() - 24, 300, 24));
        } else {
            EXPECT_EQ(slider->y(), close->y());
            EXPECT_EQ(slider->geometry().right(), size.width() - 1);
        }
        // The scene caption's row ends where the bar begins.
        EXPECT_EQ(scene->y() + scene->height(), std::min(slider->y(), close->y()));
    };
    // At 100 % the 200-pixel canvas sits in the middle of a 300-pixel window.
    EXPECT_EQ(window->width(), 300);
    // 100 for the canvas, 75 for the rest of the window, and 24 for the slider's own line, since
    // the window is 300 wide.
    EXPECT_EQ(window->height(), 100 + 75 + 24);
    // (300 - 200) / 2 = 50 from the left; the stage starts 20 pixels down.
    EXPECT_EQ(window->Stage().geometry(), QRect(50, 20, 200, 100));
    expectBar(window->size());

    struct Case {
        int index;
        QSize stage;
        QSize window;
    };
    // Index 5 doubles the canvas to 400x200: the window is 400 wide, the slider stays on the bar's
    // line and the height is 200 + 75 = 275. Index 0 quarters it to 50x25, centred at x = 125 in a
    // 300-wide window 25 + 75 + 24 = 124 tall. Index 4 gives 300x150, exactly the minimum width,
    // so the slider wraps and the height is 150 + 75 + 24 = 249.
    for (const Case& c : {Case{5, {400, 200}, {400, 275}}, Case{0, {50, 25}, {300, 124}},
                          Case{4, {300, 150}, {300, 249}}}) {
        zoom->setCurrentIndex(c.index);
        // setCurrentIndex does not emit activated, which Qt sends only for user picks, so the test
        // emits it to run the zoom change.
        emit zoom->activated(c.index);
        SCOPED_TRACE(zoom->currentText().toStdString());
        EXPECT_EQ(window->Stage().size(), c.stage);
        EXPECT_EQ(window->size(), c.window);
        EXPECT_EQ(window->Stage().x(), (c.window.width() - c.stage.width()) / 2);
        expectBar(c.window);
    }
    // The picture fills the stage at any zoom.
    window->Halt();
    const QImage frame = Grab(*window->Stage().View());
    // The last case left the stage at 300x150, and the grab covers all of it.
    EXPECT_EQ(frame.size(), QSize(300, 150));
    EXPECT_TRUE(Near(frame.pixel(150, 75), kPictureColor));
}

TEST_F(PreviewTest, TheSliderGoesToFramesAndTheTimeCountsWholeSeconds) {
    ASSERT_TRUE(controller_.PreviewScene(session_.Project(), 0));
    CPreviewWindow* window = Shown();
    auto* slider = Child<QSlider>("Position");
    auto* time = Child<QLabel>("Time");
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(time, nullptr);
    // The slider spans frame 0 to the last frame; the positions used below need more than 12
    // frames.
    EXPECT_EQ(slider->maximum(), window->Stage().TotalFrames() - 1);
    ASSERT_GT(slider->maximum(), 12);
    window->Halt();

    // While the slider is held down, each position moves the stage at once and updates the time.
    slider->setSliderDown(true);
    // Frames 10 and 11 lie on either side of a whole second, so going 11, 10, 11 checks that the
    // time is truncated in both directions.
    for (const auto& [frame, text] : {std::pair{11, "00:01"}, {10, "00:00"}, {11, "00:01"}}) {
        slider->setSliderPosition(frame);
        EXPECT_EQ(time->text(), text) << frame;
        EXPECT_EQ(window->Stage().CurrentFrame(), frame);
    }
    slider->setSliderDown(false);
    // The position timer keeps to the movie's frame while it stands still.
    ASSERT_TRUE(test::WaitFor([&] { return slider->value() == 11; }));
    EXPECT_EQ(time->text(), "00:01");
}

TEST_F(PreviewTest, CancellingTheCompileLeavesTheProjectAsItWasAndNoWindow) {
    // The whole movie takes the quality setting into the pictures, unless cancelled.
    platform::CAppSettings().WriteNumber("JpgQuality", 97);
    model::CVFBData& project = session_.Project();
    const std::vector<uint8_t> before = model::WriteProjectBytes(project);
    // With a zero delay the progress dialog is shown without waiting, so the timer below can find
    // it.
    controller_.SetProgressDelay(std::chrono::milliseconds(0));
    QString shownText;
    bool compiling = false;
    // Starts true so that the check that a nested preview was refused fails if the dialog never
    // appears.
    bool nested = true;
    QTimer cancel;
    cancel.setInterval(0);
    // PreviewMovie blocks while compiling. This zero-interval timer fires inside that wait, finds
    // the progress dialog as the active modal widget, records its state, tries a second preview
    // and then cancels.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget())) {
            shownText = dialog->labelText();
            // A timer firing meanwhile sees the compile and cannot start another.
            compiling = controller_.IsCompiling();
            nested = controller_.PreviewScene(project, 0);
            dialog->cancel();
        }
    });
    cancel.start();
    EXPECT_FALSE(controller_.PreviewMovie(project));
    cancel.stop();
    // Set back to -1 so later tests do not inherit quality 97.
    platform::CAppSettings().WriteNumber("JpgQuality", -1);
    EXPECT_EQ(shownText, "Compiling the preview...");
    EXPECT_TRUE(compiling);
    EXPECT_FALSE(nested);
    EXPECT_FALSE(controller_.IsCompiling());
    EXPECT_FALSE(controller_.IsOpen());
    EXPECT_EQ(controller_.Window(), nullptr);
    // The project must match, byte for byte, its saved form from before the compile.
    EXPECT_EQ(model::WriteProjectBytes(project), before);
    EXPECT_TRUE(FilesIn(temp_->Path()).empty());
}

TEST_F(PreviewTest, ClosingForgetsTheWindowAndTheNextPreviewMakesANewOne) {
    ASSERT_TRUE(controller_.PreviewScene(session_.Project(), 0));
    int closed = 0;
    QObject::connect(&controller_, &CPreviewController::Closed, [&] { ++closed; });
    // QPointer turns null when the widget is destroyed, which lets the test see the window go.
    QPointer<QWidget> first = controller_.Window();
    auto* close = Child<QAbstractButton>("Close");
    ASSERT_NE(close, nullptr);
    close->click();
    // The click emits Closed once, and the controller forgets the window straight away.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(controller_.IsOpen());
    // The widget itself may be deleted only once the event loop runs, so the test waits for it.
    ASSERT_TRUE(test::WaitFor([&] { return first.isNull(); }));
    ASSERT_TRUE(controller_.PreviewScene(session_.Project(), 0));
    EXPECT_TRUE(controller_.IsOpen());
    controller_.Close();
    // Close() on an open preview emits Closed as well, making two.
    EXPECT_EQ(closed, 2);
}

TEST_F(PreviewTest, ANewWindowOpensBesideTheMainWindow) {
    QWidget main;
    main.setGeometry(40, 60, 400, 300);
    main.show();
    CPreviewController controller(&main);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(controller.PreviewScene(session_.Project(), 0));
        QWidget* window = controller.Window();
        ASSERT_NE(window, nullptr);
        // One pixel to the right of the main window's frame, top aligned; the frame geometry
        // includes the window decoration.
        EXPECT_EQ(window->pos(), main.frameGeometry().topRight() + QPoint(1, 0));
        // The preview is a child of the main window, yet a top-level window of its own.
        EXPECT_EQ(window->parentWidget(), &main);
        EXPECT_TRUE(window->isWindow());
        // Closed and opened again, it comes back to the same place.
        controller.Close();
        EXPECT_EQ(controller.Window(), nullptr);
    }
}

TEST_F(PreviewTest, ALinkClickedInThePreviewOpensItsAddressInTheBrowser) {
    // A browser that writes down the address it was given.
    const std::string browser = media_.Path("browser.sh");
    const std::string shown = media_.Path("shown.txt");
    // The script writes its first argument verbatim to a .part file and then renames it, so the
    // waiting test never reads a half-written file.
    std::ofstream(browser) << "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" << shown << ".part' && mv '"
                           << shown << ".part' '" << shown << "'\n";
    std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
    ::setenv("KINORAMA_BROWSER", browser.c_str(), 1);

    model::CVFBObject& picture = *session_.Project().GetScene(0)->m_objects.front();
    picture.m_linkType = 1;
    // The address holds characters a shell treats specially; it must reach the browser unchanged.
    picture.m_link = "http://example.com/show?a=1&b=$(id)";
    picture.m_linkTarget = "_blank";
    ASSERT_TRUE(controller_.PreviewScene(session_.Project(), 0));
    CPreviewWindow* window = Shown();
    window->Halt();
    QWidget* view = window->Stage().View();
    // The pointer is moved onto the picture before the click, as a real mouse would be.
    QTest::mouseMove(view, view->rect().center());
    QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center());
    const bool opened = test::WaitFor([&] { return std::filesystem::exists(shown); });
    ::unsetenv("KINORAMA_BROWSER");
    ASSERT_TRUE(opened);
    std::string address;
    std::getline(std::ifstream(shown), address);
    EXPECT_EQ(address, picture.m_link);
}

}  // namespace
}  // namespace kino::preview
