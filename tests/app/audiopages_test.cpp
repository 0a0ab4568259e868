// The Background Audio and audio object pages in the main window, with a fake sound
// device in place of the sound card.

#include <QCheckBox>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "app/pagecontainer.h"
#include "app/propertiesaudiopage.h"
#include "app/qtext.h"
#include "app/propertiesmovieaudiopage.h"
#include "app/recorderfactory.h"
#include "app/soundcontrolswidget.h"
#include "appwindow.h"
#include "common/fakeaudiodevice.h"
#include "engine/audiolibrary.h"
#include "model/vfbaudioobject.h"
#include "platform/appsettings.h"
#include "recorder/core/wavewriter.h"

namespace kino::app::test {
namespace {

using kino::test::CFakeAudioDevice;

class AudioPagesTest : public MainWindowTest {
protected:
    void SetUp() override {
        // The factory is installed before the base SetUp, so every sound device the window
        // creates, including any made while it starts, is a fake. Each fake copies recordError_
        // when it is made, so a test must set that field before the action that creates the
        // device.
        SetAudioDeviceFactory([this] {
            auto device = std::make_unique<CFakeAudioDevice>();
            device->recordError = recordError_;
            // The window owns each device through the returned pointer, and devices_ keeps only a
            // plain pointer to it; these pointers are not valid once window_ is reset.
            devices_.push_back(device.get());
            return device;
        });
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        // The window and its devices are destroyed before the factory is cleared. Clearing the
        // factory means no later test can call a lambda that captured this fixture.
        window_.reset();
        SetAudioDeviceFactory({});
        // Removes the WAV files written by Sound() during the test.
        QDir(folder_).removeRecursively();
    }

    // A short WAV sound in the test's folder.
    QString Sound(const QString& name) {
        // Sound() writes its file into folder_, so the folder has to exist before the writer
        // begins.
        QDir().mkpath(folder_);
        const QString path = folder_ + "/" + name;
        recorder::CWaveWriter writer;
        EXPECT_TRUE(writer.Begin(ToPath(path), 1, 8000, 16));
        // The test only needs a readable file, so the sound is 3200 zero bytes.
        const std::vector<uint8_t> samples(3200, 0);
        writer.Append(samples);
        EXPECT_TRUE(writer.Finish());
        return path;
    }

    template <class T>
    T& Find(QWidget& page, const char* name) {
        T* widget = page.findChild<T*>(QString::fromLatin1(name));
        // A missing control is reported by its object name, so the failure shows which name was
        // not found.
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    // QTest::mouseClick sends a real click, so the button's handlers run as they would for a user.
    void Press(QWidget& page, const char* name) { QTest::mouseClick(&Find<QAbstractButton>(page, name), Qt::LeftButton); }
    bool Enabled(QWidget& page, const char* name) { return Find<QWidget>(page, name).isEnabled(); }
    QString FileField(QWidget& page) { return Find<QLineEdit>(page, "SoundFile").text(); }

    // The pages are not QObject classes of their own: findChild cannot tell them apart.
    CPropertiesAudioPage& AudioPage() { return dynamic_cast<CPropertiesAudioPage&>(*View().AudioPage()); }
    // Finds the movie container's page whose dynamic type is CPropertiesMovieAudioPage, since
    // findChild cannot pick it out. It then shows container 0 and that page, so the page is
    // visible before the test uses it.
    CPropertiesMovieAudioPage& BackgroundPage() {
        CPageContainer& movie = *View().Container(0);
        const auto& pages = movie.Pages();
        const auto at = std::find_if(pages.begin(), pages.end(),
                                     [](CPropertiesPage* p) { return dynamic_cast<CPropertiesMovieAudioPage*>(p); });
        EXPECT_NE(at, pages.end());
        Tabs().SelectTab(0);
        // The iterator's offset from begin() is the page's index in the container.
        movie.SelectPage(static_cast<int>(at - pages.begin()));
        return dynamic_cast<CPropertiesMovieAudioPage&>(**at);
    }

    model::CVFBData& Project() { return window_->Session().Project(); }
    const engine::CAudioLibrary& Sounds() { return Project().m_manager.GetAudioLibrary(); }
    const model::CVFBAudioObject& Audio(int index) {
        // dynamic_cast to a reference throws std::bad_cast if the object at that index is not an
        // audio object.
        return dynamic_cast<const model::CVFBAudioObject&>(*Project().GetScene(0)->GetObject(index));
    }
    QString UndoText() { return window_->UndoAction()->text(); }

    // The process id in the name keeps runs that happen at the same time from sharing or removing
    // each other's folder.
    QString folder_ = QDir::temp().filePath("kinorama-audiopages-" + QString::number(QCoreApplication::applicationPid()));
    std::string recordError_;
    std::vector<CFakeAudioDevice*> devices_;
};

TEST_F(AudioPagesTest, BrowsedSoundAppliesToTheObjectAndTwoObjectsShareOneEntry) {
    Click("AddAudio");
    EXPECT_EQ(Tabs().CurrentIndex(), 5);
    CPropertiesAudioPage& page = AudioPage();
    // Before any file is chosen, the field is empty and Apply, Play and SetSceneDuration are all
    // disabled.
    EXPECT_EQ(FileField(page), "");
    EXPECT_FALSE(page.ApplyButton()->isEnabled());
    EXPECT_FALSE(Enabled(page, "Play"));
    EXPECT_FALSE(Enabled(page, "SetSceneDuration"));

    const QString voice = Sound("Voice.wav");
    // prompts_.files is the answer the fake file dialog gives to the next Browse.
    prompts_.files = {voice};
    Press(page, "Browse");
    EXPECT_EQ(prompts_.lastFilters, QStringList({"All Supported Audio files (*.WAV *.MP3)", "WAV Files (*.wav)",
                                                 "MP3 Files (*.mp3)"}));
    // Browsing stores the chosen path under "LastAudioPath" straight away, before Apply.
    EXPECT_EQ(platform::CAppSettings().ReadText("LastAudioPath"), ToPath(voice));
    EXPECT_EQ(FileField(page), "Voice.wav");
    EXPECT_TRUE(page.ApplyButton()->isEnabled());
    EXPECT_TRUE(Enabled(page, "Play"));
    // Browsing alone adds nothing to the library; the entry is made only when Apply is pressed.
    EXPECT_EQ(Sounds().GetCount(), 0);

    QTest::mouseClick(page.ApplyButton(), Qt::LeftButton);
    EXPECT_TRUE(prompts_.told.empty());
    ASSERT_EQ(Sounds().GetCount(), 1);
    EXPECT_EQ(Audio(0).m_fileName, "Voice.wav");
    // The object refers to its sound through the library entry's id.
    EXPECT_EQ(Audio(0).m_charId, Sounds().GetIdAt(0));
    EXPECT_EQ(Rows(), QStringList({"Scene 1[Voice.wav]"}));
    EXPECT_EQ(UndoText(), "&Undo Apply Audio");
    // The page shows the object's sound again, exported from the library.
    EXPECT_EQ(FileField(page), "Voice.wav");
    EXPECT_FALSE(page.ApplyButton()->isEnabled());

    // A second object of the same file shares the library's entry.
    Click("AddAudio");
    prompts_.files = {voice};
    Press(page, "Browse");
    QTest::mouseClick(page.ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(Rows(), QStringList({"Scene 1[Voice.wav,Voice.wav]"}));
    // Applying the same file to a second object reuses the existing entry and does not add
    // another.
    EXPECT_EQ(Sounds().GetCount(), 1);
    EXPECT_EQ(Audio(0).m_charId, Audio(1).m_charId);

    // One undo takes the second object's sound back.
    window_->UndoAction()->trigger();
    // The second object goes back to the "New Audio" label it had before it had a sound.
    EXPECT_EQ(Rows(), QStringList({"Scene 1[New Audio,Voice.wav]"}));
    EXPECT_EQ(FileField(page), "");
    EXPECT_TRUE(prompts_.told.empty());
}

TEST_F(AudioPagesTest, RecordThenStopSavesTheRecordingAndSetsTheSceneDuration) {
    Click("AddAudio");
    CPropertiesAudioPage& page = AudioPage();
    Press(page, "Record");
    // Exactly one device exists after Record, so adding the object and opening the page created
    // none.
    ASSERT_EQ(devices_.size(), 1u);
    CFakeAudioDevice& device = *devices_[0];
    EXPECT_EQ(device.mode, recorder::DeviceMode::Recording);
    const QString name = FileField(page);
    EXPECT_TRUE(name.startsWith("Aud") && name.endsWith(".wav")) << name.toStdString();
    // While recording, every control that could change or read the sound is disabled.
    for (const char* off : {"Play", "Record", "Browse", "SetSceneDuration"}) EXPECT_FALSE(Enabled(page, off)) << off;
    EXPECT_FALSE(page.ApplyButton()->isEnabled());

    // The timer's read-outs while recording; the indicator blinks.
    device.position = 12345;
    // The indicator's state is read before Tick, so the comparison below shows that one tick
    // toggled it.
    const bool lit = Enabled(page, "Recording");
    page.Sound()->Tick();
    // Position and length are read as milliseconds: 12345 is shown as 0:12.345.
    EXPECT_EQ(Find<QLabel>(page, "SoundPosition").text(), "0:12.345");
    EXPECT_EQ(Find<QLabel>(page, "SoundLength").text(), "0:12.345");
    EXPECT_EQ(Find<QSlider>(page, "SoundSlider").maximum(), 1000);
    EXPECT_NE(Enabled(page, "Recording"), lit);

    Press(page, "Stop");
    // Stop closes the device; it is the last call the fake logs.
    EXPECT_EQ(device.log.back(), "close");
    EXPECT_TRUE(page.ApplyButton()->isEnabled());
    for (const char* on : {"Play", "Record", "Browse", "SetSceneDuration"}) EXPECT_TRUE(Enabled(page, on)) << on;
    EXPECT_FALSE(Enabled(page, "Recording"));

    // The length is set after Stop because SetSceneDuration reads it from the device at the moment
    // it is pressed: 12345 becomes 12.345 seconds.
    device.length = 12345;
    Press(page, "SetSceneDuration");
    EXPECT_DOUBLE_EQ(Project().GetScene(0)->m_duration, 12.345);

    QTest::mouseClick(page.ApplyButton(), Qt::LeftButton);
    EXPECT_TRUE(prompts_.told.empty());
    EXPECT_EQ(Rows(), QStringList({"Scene 1[" + name + "]"}));
    ASSERT_EQ(Sounds().GetCount(), 1);
    EXPECT_EQ(Sounds().GetAt(0)->m_fileName, ToPath(name));
    EXPECT_EQ(Sounds().GetAt(0)->m_data.size(), 44u + 500u * 16u);
}

TEST_F(AudioPagesTest, ARecordingWithoutAnInputIsReportedAndThePageGoesOn) {
    // Set before AddAudio, so the device made by Record carries this error.
    recordError_ = "No sound input is available.";
    Click("AddAudio");
    CPropertiesAudioPage& page = AudioPage();
    Press(page, "Record");
    ASSERT_EQ(prompts_.told.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(prompts_.told[0].text).startsWith("Failed to open file - "));
    EXPECT_TRUE(QString::fromStdString(prompts_.told[0].text).endsWith("\nError: No sound input is available."));
    // After the failure the page is back in its empty state, with Record and Browse still usable.
    EXPECT_EQ(FileField(page), "");
    EXPECT_FALSE(page.ApplyButton()->isEnabled());
    EXPECT_TRUE(Enabled(page, "Record"));
    EXPECT_TRUE(Enabled(page, "Browse"));
    // The failed recording adds no history step; the last undoable step is still the Add Audio.
    EXPECT_EQ(UndoText(), "&Undo Add Audio");

    prompts_.files = {Sound("Voice.wav")};
    Press(page, "Browse");
    Press(page, "Play");
    // Play uses devices_.back() because a device is created again after the failed one.
    EXPECT_EQ(devices_.back()->mode, recorder::DeviceMode::Playing);
}

TEST_F(AudioPagesTest, BackgroundSoundIsSetLoopedAndClearedAndUndoGivesItBack) {
    CPropertiesMovieAudioPage& page = BackgroundPage();
    prompts_.files = {Sound("Music.wav")};
    Press(page, "Browse");
    EXPECT_EQ(FileField(page), "Music.wav");
    EXPECT_TRUE(page.ApplyButton()->isEnabled());
    QTest::mouseClick(page.ApplyButton(), Qt::LeftButton);
    EXPECT_TRUE(prompts_.told.empty());
    EXPECT_EQ(Project().m_bgAudio.m_fileName, "Music.wav");
    // Applying gives the background sound a library entry; ClearAudio below sets the id back to
    // -1.
    EXPECT_NE(Project().m_bgAudio.m_charId, -1);
    // The background sound is undone as part of the movie's properties.
    EXPECT_EQ(UndoText(), "&Undo Movie Properties");
    EXPECT_EQ(FileField(page), "Music.wav");

    // Ticking the loop box applies at once.
    Press(page, "LoopBackgroundAudio");
    // The loop box applies at once, with no Apply press, and leaves the file name as it was.
    EXPECT_EQ(Project().m_loopBgAudio, 1);
    EXPECT_EQ(Project().m_bgAudio.m_fileName, "Music.wav");
    EXPECT_TRUE(Find<QCheckBox>(page, "LoopBackgroundAudio").isChecked());

    Press(page, "ClearAudio");
    EXPECT_EQ(Project().m_bgAudio.m_charId, -1);
    // Clearing the only user of the entry leaves the library empty.
    EXPECT_EQ(Sounds().GetCount(), 0);
    EXPECT_EQ(FileField(page), "");

    window_->UndoAction()->trigger();
    EXPECT_EQ(Project().m_bgAudio.m_fileName, "Music.wav");
    // One undo brings back both the background sound and its library entry.
    EXPECT_EQ(Sounds().GetCount(), 1);
    EXPECT_EQ(FileField(page), "Music.wav");
    EXPECT_TRUE(prompts_.told.empty());
}

}  // namespace
}  // namespace kino::app::test
