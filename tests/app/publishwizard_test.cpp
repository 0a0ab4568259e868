// The publishing wizard on the real main window: the size calculation, a publication to a
// folder and its complete page, Launch through the local server, the refusals while a
// worker runs, and publications to a fake hosting service.
#include <httplib.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/publishdonepage.h"
#include "app/publishpage.h"
#include "app/publishwizard.h"
#include "app/accountpassword.h"
#include "app/serviceaccountdlg.h"
#include "publish/passwordkeyring.h"
#include "publish/serviceaccount.h"
#include "appwindow.h"
#include "fakeservice.h"
#include "platform/appsettings.h"
#include "publish/calculatefilesize.h"
#include "publish/completetext.h"
#include "publish/presentationlauncher.h"
#include "publish/publishsummary.h"
#include "publish/publishtodisk.h"

namespace kino::app::test {
namespace {

namespace fs = std::filesystem;

// The page template the test installs. A publication replaces both placeholders: the served page
// later holds the title Tour.final and a source of Tour.final.swf.
const char* const kTemplate =
    "<html><head><title>INSERT_TITLE_HERE</title>"
    "<script src=\"ruffle/ruffle.js\"></script></head>\n<body>INSERT_SOURCE_CODE_HERE</body></html>\n";

// Creates the parent folders first. Binary mode writes the text byte for byte, with no newline
// translation.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A settings file and a program folder of the test's own (template, player, Ruffle copy,
// request template), the project saved as Tour.final.krm, and the wizard over the window.
class PublishWizardTest : public MainWindowTest {
protected:
    // The root folder's name holds the process id and the test's name, so runs side by side use
    // separate folders. Leftovers from an earlier run are removed first.
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("kinorama-wizard-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        program_ = root_ / "program";
        WriteFile(program_ / "FLTemp.htm", kTemplate);
        WriteFile(program_ / "FlashPla", "player bytes");
        WriteFile(program_ / "ruffle" / "ruffle.js", "// player script");
        // The real request template is copied from the source tree's data folder, found relative
        // to the test data folder.
        fs::copy_file(fs::path(KINORAMA_TEST_DATA) / ".." / ".." / "data" / "FlashPublication.xml",
                      program_ / "FlashPublication.xml");
        oldSettings_ = qgetenv("KINORAMA_SETTINGS");
        qputenv("KINORAMA_SETTINGS", QByteArray::fromStdString((root_ / "settings.ini").string()));
        platform::CAppSettings().WriteText("ProgramPath", program_.string());
        oldBrowser_ = qgetenv("KINORAMA_BROWSER");
        const fs::path browser = root_ / "browser.sh";
        // The fake browser is a shell script that appends its first argument to opened.txt.
        // Owner-only full permissions make it executable.
        WriteFile(browser, "#!/bin/sh\necho \"$1\" >> '" + (root_ / "opened.txt").string() + "'\n");
        fs::permissions(browser, fs::perms::owner_all);
        qputenv("KINORAMA_BROWSER", QByteArray::fromStdString(browser.string()));

        MainWindowTest::SetUp();
        // The publication takes its name from this file: only the last extension goes, so the name
        // is Tour.final.
        ASSERT_TRUE(window_->Session().SaveProjectAs((root_ / "Tour.final.krm").string()));
    }

    // The wizard has the window as its Qt parent. Deleting it first keeps the window from deleting
    // it while wizard_ still owns it.
    void TearDown() override {
        wizard_.reset();
        window_.reset();
        qputenv("KINORAMA_SETTINGS", oldSettings_);
        // An empty saved value is treated as unset, so the variable is removed and not set to
        // empty.
        if (oldBrowser_.isEmpty()) qunsetenv("KINORAMA_BROWSER");
        else qputenv("KINORAMA_BROWSER", oldBrowser_);
        fs::remove_all(root_);
    }

    CPublishWizard& OpenWizard() {
        // The context's callback counts each time the publication reports a change to the project;
        // the tests read the count as changes_.
        wizard_ = std::make_unique<CPublishWizard>(
            CPublishContext{window_->Session(), prompts_, launcher_, [this] { ++changes_; }}, window_.get());
        wizard_->show();
        return *wizard_;
    }

    CPublishPage& Page() { return *wizard_->PublishPage(); }
    template <class T>
    T* Control(const char* name) {
        T* control = wizard_->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QString Status() { return Control<QLabel>("PublishStatus")->text(); }
    QString Summary() { return Control<QPlainTextEdit>("PublishSummary")->toPlainText(); }

    // Opens the wizard and waits for the movie's size.
    void OpenReady() {
        OpenWizard();
        // Waits up to 30 s, handling events, until the background size calculation reaches the
        // page.
        QTRY_VERIFY_WITH_TIMEOUT(Page().SizeKnown(), 30000);
    }

    // The addresses the fake browser was given, one a line.
    QStringList Opened() {
        QFile file(QString::fromStdString((root_ / "opened.txt").string()));
        // No file means the browser never ran, which gives an empty list.
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    fs::path root_, program_;
    QByteArray oldSettings_, oldBrowser_;
    publish::CPresentationLauncher launcher_;
    // wizard_ is declared after launcher_, so it is destroyed before it; TearDown resets it even
    // earlier.
    std::unique_ptr<CPublishWizard> wizard_;
    int changes_ = 0;
};

// The name shows in the summary at once, and the size, in KB with two decimals, once it is
// calculated. Publishing to a folder asks for one, writes the page, movie, program and player
// script, and marks the project changed once. It then opens the page through a local server, and
// Launch opens that same address again.
TEST_F(PublishWizardTest, PublishesToAFolderShowsTheResultAndLaunchesThePageThroughTheLocalServer) {
    OpenWizard();
    EXPECT_TRUE(Summary().contains("Name: \t\tTour.final"));
    QTRY_VERIFY_WITH_TIMEOUT(Page().SizeKnown(), 30000);
    EXPECT_EQ(Status(), publish::kReadyToPublish);
    EXPECT_FALSE(Summary().contains(publish::kCalculatingFileSize));
    EXPECT_TRUE(Summary().contains(QRegularExpression("File Size: \t\t[0-9]+\\.[0-9]{2} KB")));
    ASSERT_TRUE(Control<QPushButton>("PublishButton")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CancelPublishButton")->isEnabled());

    const fs::path destination = root_ / "out";
    prompts_.targets = {IUserPrompts::PublishTarget::HardDrive};
    prompts_.files = {QString::fromStdString(destination.string())};
    QTest::mouseClick(Control<QPushButton>("PublishButton"), Qt::LeftButton);
    // The publication runs in the background, so the test waits for the wizard to move to the done
    // page.
    QTRY_COMPARE_WITH_TIMEOUT(wizard_->currentId(), int(CPublishWizard::kDonePage), 30000);
    ASSERT_EQ(prompts_.folderCaptions.size(), 1u);
    EXPECT_EQ(prompts_.folderCaptions[0], publish::kChooseFolderTitle);
    EXPECT_TRUE(prompts_.told.empty());

    // Output goes into a folder named after the publication inside the chosen one.
    const fs::path folder = destination / "Tour.final";
    for (const char* file : {"Tour.final.htm", "Tour.final.swf", "Tour.final.exe", "ruffle/ruffle.js"})
        EXPECT_TRUE(fs::is_regular_file(folder / file)) << file;
    // The record changed the project outside the history: modified, told once.
    EXPECT_EQ(window_->Session().Project().m_pubStatus, "0");
    EXPECT_TRUE(window_->Session().IsModified());
    EXPECT_EQ(changes_, 1);

    const QString status = Control<QPlainTextEdit>("CompleteStatus")->toPlainText();
    EXPECT_TRUE(status.contains("Successful")) << status.toStdString();
    EXPECT_TRUE(status.contains("Flash File:")) << status.toStdString();
    EXPECT_TRUE(status.contains(QString::fromStdString((folder / "Tour.final.swf").string())));
    EXPECT_TRUE(status.contains("Executable File:"));
    EXPECT_TRUE(status.contains(QString::fromStdString((folder / "Tour.final.exe").string())));
    EXPECT_EQ(Control<QLineEdit>("PresentationUrl")->text().toStdString(), (folder / "Tour.final.htm").string());

    // The end of the publication showed the page; Launch shows it again, from the same server.
    QTRY_COMPARE_WITH_TIMEOUT(Opened().size(), 1, 10000);
    // The test waits for the first address before clicking Launch, so the second line can only
    // come from Launch.
    QTest::mouseClick(Control<QPushButton>("LaunchButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(Opened().size(), 2, 10000);
    const QStringList opened = Opened();
    EXPECT_EQ(opened[0], opened[1]);
    const QRegularExpressionMatch address =
        QRegularExpression("^http://127\\.0\\.0\\.1:([0-9]+)/Tour\\.final\\.htm$").match(opened[1]);
    ASSERT_TRUE(address.hasMatch()) << opened[1].toStdString();
    // The port is taken from the opened address, and the server is then asked directly for the
    // filled-in page and the player script.
    httplib::Client client("127.0.0.1", address.captured(1).toInt());
    const httplib::Result page = client.Get("/Tour.final.htm");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("<title>Tour.final</title>"), std::string::npos);
    EXPECT_NE(page->body.find("src=\"Tour.final.swf\""), std::string::npos);
    const httplib::Result script = client.Get("/ruffle/ruffle.js");
    ASSERT_TRUE(script);
    EXPECT_EQ(script->status, 200);
    EXPECT_EQ(script->body, "// player script");
}

// While the size is calculated, both Next and Cancel are refused with a message each. Leaving the
// publish page deletes the compiled movie, and going back to it compiles the movie again. Launch
// with no address, or with a page whose folder is gone, only tells the user.
TEST_F(PublishWizardTest, TheWizardStaysWhileTheSizeIsCalculatedAndLaunchNeedsAnAddress) {
    OpenWizard();
    // The calculation's end reaches the page only through its event loop, so it is still
    // running here.
    ASSERT_TRUE(Page().IsBusy());
    EXPECT_FALSE(Control<QPushButton>("PublishButton")->isEnabled());
    // Both calls are refused, which gives two messages; the first says the calculation is not
    // complete.
    wizard_->next();
    wizard_->reject();
    EXPECT_EQ(wizard_->currentId(), int(CPublishWizard::kPublishPage));
    EXPECT_TRUE(wizard_->isVisible());
    ASSERT_EQ(prompts_.told.size(), 2u);
    EXPECT_EQ(prompts_.told[0].text, publish::kCalculationNotComplete);

    QTRY_VERIFY_WITH_TIMEOUT(Page().SizeKnown(), 30000);
    const std::string movie = Page().MoviePath();
    ASSERT_TRUE(fs::exists(movie));
    wizard_->next();
    ASSERT_EQ(wizard_->currentId(), int(CPublishWizard::kDonePage));
    EXPECT_FALSE(fs::exists(movie)) << "the compiled movie goes when the page is left";
    EXPECT_TRUE(Control<QPlainTextEdit>("CompleteStatus")->toPlainText().isEmpty());
    QTest::mouseClick(Control<QPushButton>("LaunchButton"), Qt::LeftButton);
    ASSERT_EQ(prompts_.told.size(), 3u);
    // With no address the caption ends in "Kinorama - " with nothing after it.
    EXPECT_EQ(prompts_.told[2], (editing::CUserMessage{"Kinorama - ", publish::kNothingToLaunchMessage}));
    // A page whose folder is gone cannot be served: told, and no browser starts.
    Control<QLineEdit>("PresentationUrl")->setText(QString::fromStdString((root_ / "gone" / "Tour.htm").string()));
    QTest::mouseClick(Control<QPushButton>("LaunchButton"), Qt::LeftButton);
    ASSERT_EQ(prompts_.told.size(), 4u);
    EXPECT_EQ(prompts_.told[3].caption, "Kinorama - Launch");
    // The absence of a browser can only be shown after a pause in which a started one would have
    // written its line.
    QTest::qWait(200);
    EXPECT_TRUE(Opened().isEmpty());

    // Back on the publish page, the movie is compiled again.
    wizard_->back();
    ASSERT_EQ(wizard_->currentId(), int(CPublishWizard::kPublishPage));
    EXPECT_TRUE(Page().IsBusy());
    QTRY_VERIFY_WITH_TIMEOUT(Page().SizeKnown(), 30000);
    EXPECT_TRUE(fs::exists(Page().MoviePath()));
}

// Without the template the publication fails with the re-install message and stays on the publish
// page, with Publish enabled again and no page written. The project still reads as modified
// afterwards, unlike after the cancelled runs below.
TEST_F(PublishWizardTest, AMissingTemplateFailsThePublicationWithItsMessage) {
    fs::remove(program_ / "FLTemp.htm");
    OpenReady();
    prompts_.targets = {IUserPrompts::PublishTarget::HardDrive};
    prompts_.files = {QString::fromStdString((root_ / "out").string())};
    QTest::mouseClick(Control<QPushButton>("PublishButton"), Qt::LeftButton);
    // The failure status is waited for first, then the end of the worker run.
    QTRY_COMPARE_WITH_TIMEOUT(Status(), QString(publish::kPublicationFailed), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!Page().IsBusy(), 30000);
    ASSERT_EQ(prompts_.told.size(), 1u);
    EXPECT_EQ(prompts_.told[0], (editing::CUserMessage{"Kinorama - Publication Error",
                                                       "Unable to load publication html template, please "
                                                       "re-install software"}));
    EXPECT_EQ(wizard_->currentId(), int(CPublishWizard::kPublishPage));
    EXPECT_TRUE(Control<QPushButton>("PublishButton")->isEnabled());
    EXPECT_FALSE(fs::exists(root_ / "out" / "Tour.final" / "Tour.final.htm"));
    EXPECT_TRUE(window_->Session().IsModified());
}

// Queued answers: the first target choice is cancelled (nullopt), so no folder is asked for. The
// second picks the hard drive, and its folder answer is empty, which cancels that run. Neither run
// changes the project.
TEST_F(PublishWizardTest, ACancelledTargetOrFolderPublishesNothing) {
    OpenReady();
    prompts_.targets = {std::nullopt, IUserPrompts::PublishTarget::HardDrive};
    prompts_.files = {QString()};
    QTest::mouseClick(Control<QPushButton>("PublishButton"), Qt::LeftButton);
    EXPECT_TRUE(prompts_.folderCaptions.empty());
    QTest::mouseClick(Control<QPushButton>("PublishButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!Page().IsBusy(), 30000);
    EXPECT_EQ(prompts_.folderCaptions.size(), 1u);
    EXPECT_EQ(Status(), publish::kReadyToPublish);
    EXPECT_EQ(wizard_->currentId(), int(CPublishWizard::kPublishPage));
    EXPECT_FALSE(window_->Session().IsModified());
    EXPECT_EQ(changes_, 0);
}

// The hosting service side: a fake service on 127.0.0.1 and an account of the test's own.
class PublishServiceTest : public PublishWizardTest {
protected:
    // A fatal failure in the base SetUp only returns from it, so the check stops here before the
    // service is built on a half-made fixture.
    void SetUp() override {
        PublishWizardTest::SetUp();
        if (HasFatalFailure()) return;
        service_ = std::make_unique<publish::testing::FakeService>(
            [this](const httplib::Request& request, httplib::Response& response) {
                if (request.body.find("<EmailFriend>") != std::string::npos) {
                    response.set_content("OK", "text/plain");
                    return;
                }
                if (slow_) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                response.set_content(answer_, "text/xml");
            });
        platform::CAppSettings settings;
        // Points the publication at the fake service.
        settings.WriteText("ServiceAddress", service_->Address());
        settings.WriteText("ServiceSite", "http://127.0.0.1");
        // A user name of this test alone: the password is asked once and then remembered.
        user_ = "wizard-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        settings.WriteText("UserName", user_);
        settings.WriteText("UserEmail", "me@example.org");
    }

    // Appends Service to the queued target answers and presses Publish.
    void PublishToService() {
        prompts_.targets.push_back(IUserPrompts::PublishTarget::Service);
        QTest::mouseClick(Control<QPushButton>("PublishButton"), Qt::LeftButton);
    }

    std::unique_ptr<publish::testing::FakeService> service_;
    std::string user_;
    std::string answer_;
    std::atomic<bool> slow_{false};
};

// A status of 0 with a result stores the tour id and shows the URL. EmailToSelf then sends a
// second request to the account's own address. A later Send uses the same tour id and password and
// stores the recipients. The password question comes once for this user across both sends.
TEST_F(PublishServiceTest, ASuccessfulPublicationShowsItsAddressAndSendsToRecipients) {
    answer_ =
        "<XML><VANTRIFlash><Status statusCode=\"0\" description=\"OK\"/><Publication>"
        "<PublishResult url=\"http://127.0.0.1/tours/42\" tourId=\"42\"/>"
        "<HtmlCode><embed src=\"tour42.swf\"/></HtmlCode></Publication></VANTRIFlash></XML>\r\n";
    OpenReady();
    // The scripted answer given to the password question.
    prompts_.names = {"s3cret"};
    Control<QCheckBox>("EmailToSelf")->setChecked(true);
    PublishToService();
    QTRY_COMPARE_WITH_TIMEOUT(wizard_->currentId(), int(CPublishWizard::kDonePage), 30000);
    EXPECT_EQ(prompts_.passwordUsers, std::vector<QString>{QString::fromStdString(user_)});
    // The publication, then its e-mail to the account's own address.
    ASSERT_EQ(service_->Requests().size(), 2u);
    EXPECT_NE(service_->Requests()[1].body.find("<Recipients>me@example.org</Recipients>"), std::string::npos);
    ASSERT_EQ(prompts_.told.size(), 1u);
    EXPECT_EQ(prompts_.told[0].text, "Your presentation has been successfully sent to me@example.org.");
    prompts_.told.clear();
    const std::string body = service_->Requests()[0].body;
    EXPECT_NE(body.find("userId=\"" + user_ + "\""), std::string::npos);
    EXPECT_NE(body.find("password=\"s3cret\""), std::string::npos);
    EXPECT_NE(body.find("name=\"Tour.final\""), std::string::npos);
    EXPECT_EQ(window_->Session().Project().m_pubId, "42");
    EXPECT_EQ(Control<QLineEdit>("PresentationUrl")->text(), "http://127.0.0.1/tours/42");
    EXPECT_TRUE(window_->Session().IsModified());
    EXPECT_EQ(Control<QLineEdit>("Recipients")->text(), "me@example.org");

    Control<QLineEdit>("Recipients")->setText("friend@example.org");
    QTest::mouseClick(Control<QPushButton>("SendButton"), Qt::LeftButton);
    ASSERT_EQ(prompts_.told.size(), 1u);
    EXPECT_EQ(prompts_.told[0].text, "Your presentation has been successfully sent to friend@example.org.");
    ASSERT_EQ(service_->Requests().size(), 3u);
    EXPECT_NE(service_->Requests()[2].body.find("<TourID>42</TourID>"), std::string::npos);
    EXPECT_NE(service_->Requests()[2].body.find("<Password>s3cret</Password>"), std::string::npos);
    EXPECT_EQ(window_->Session().Project().m_pubRecipients, "friend@example.org");
    EXPECT_EQ(prompts_.passwordUsers.size(), 1u) << "the password is asked once a run";
}

// Status code 7 is told under the error caption and shown on the complete page, and no address is
// shown.
TEST_F(PublishServiceTest, AServiceErrorIsToldAndTheCompletePageShowsItsCode) {
    answer_ = "<XML><VANTRIFlash><Status statusCode=\"7\" description=\"Quota exceeded\"/></VANTRIFlash></XML>";
    // Reached by a name other than 127.0.0.1 over http: the status line warns about the password.
    std::string address = service_->Address();
    address.replace(address.find("127.0.0.1"), 9, "localhost");
    platform::CAppSettings().WriteText("ServiceAddress", address);
    OpenReady();
    prompts_.names = {"pw"};
    PublishToService();
    QTRY_COMPARE_WITH_TIMEOUT(wizard_->currentId(), int(CPublishWizard::kDonePage), 30000);
    ASSERT_EQ(prompts_.told.size(), 1u);
    EXPECT_EQ(prompts_.told[0], (editing::CUserMessage{"Publication Error",
                                                       "Error Publishing.\n\nStatus Code: 7\nDescription: Quota "
                                                       "exceeded\n"}));
    EXPECT_TRUE(Control<QPlainTextEdit>("CompleteStatus")
                    ->toPlainText()
                    .contains("Publication Failed!, Error Code is 7."));
    EXPECT_TRUE(Status().endsWith("Warning: your password will be sent unencrypted over http to localhost."))
        << Status().toStdString();
    EXPECT_TRUE(Control<QLineEdit>("PresentationUrl")->text().isEmpty());
}

// The handler holds the upload for 1.5 s. Cancel pressed during that time shows the cancelled
// status at once, and the run then ends on the publish page with no tour id stored and the project
// unmodified.
TEST_F(PublishServiceTest, CancelDuringTheUploadEndsTheRunWithoutARecord) {
    answer_ =
        "<XML><VANTRIFlash><Status statusCode=\"0\" description=\"OK\"/><Publication>"
        "<PublishResult url=\"http://127.0.0.1/tours/9\" tourId=\"9\"/></Publication></VANTRIFlash></XML>";
    slow_ = true;
    OpenReady();
    prompts_.names = {"pw"};
    PublishToService();
    // Cancel while the service is still answering: the upload finishes, the run stops after it.
    QTRY_COMPARE_WITH_TIMEOUT(service_->Requests().size(), size_t{1}, 30000);
    ASSERT_TRUE(Page().IsBusy());
    QTest::mouseClick(Control<QPushButton>("CancelPublishButton"), Qt::LeftButton);
    EXPECT_EQ(Status(), publish::kPublicationCancelled);
    QTRY_VERIFY_WITH_TIMEOUT(!Page().IsBusy(), 30000);
    EXPECT_EQ(wizard_->currentId(), int(CPublishWizard::kPublishPage));
    EXPECT_EQ(Status(), publish::kPublicationCancelled);
    EXPECT_TRUE(window_->Session().Project().m_pubId.empty());
    EXPECT_FALSE(window_->Session().IsModified());
    EXPECT_TRUE(Control<QPushButton>("PublishButton")->isEnabled());
}

// The dialog stores each field under the key that is also its object name, and the user name under
// UserName. The password, with its quote and angle brackets, must be readable back for the user
// but must not appear in the settings file.
TEST_F(PublishWizardTest, TheAccountDialogKeepsTheFieldsInTheSettingsAndThePasswordOutOfThem) {
    const std::string user = "account-" + std::to_string(::getpid());
    CServiceAccountDlg dialog(prompts_, window_.get());
    const std::pair<const char*, const char*> fields[] = {
        {"ServiceAddress", "http://127.0.0.1:9/VantriFlash/ProcessRequest3.asp"},
        {"ServiceSite", "http://127.0.0.1:9/"},
        {"UserFirstName", "Ada"},
        {"UserLastName", "Byron"},
        {"UserCompany", "Engines & Co"},
        {"UserEmail", "ada@example.org"},
        {"UserPassword", "pa\"ss<word>"}};
    // Each line edit is found by its object name, which equals the settings key.
    for (const auto& [name, value] : fields) dialog.findChild<QLineEdit*>(name)->setText(value);
    dialog.findChild<QLineEdit*>("UserName")->setText(QString::fromStdString(user));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    const publish::CServiceAccount account = publish::ReadServiceAccount(platform::CAppSettings());
    EXPECT_EQ(account.address, "http://127.0.0.1:9/VantriFlash/ProcessRequest3.asp");
    EXPECT_EQ(account.site, "http://127.0.0.1:9/");
    EXPECT_EQ(account.userName, user);
    EXPECT_EQ(account.company, "Engines & Co");
    EXPECT_EQ(account.email, "ada@example.org");
    // In the keyring, or without one in memory (and the user is told so); never in the file.
    EXPECT_EQ(AccountPassword(user), std::optional<std::string>("pa\"ss<word>"));
    // Any message must be the one saying no keyring is available; with a keyring there may be
    // none.
    for (const editing::CUserMessage& told : prompts_.told)
        EXPECT_EQ(told.text, CServiceAccountDlg::kNoKeyringMessage);
    QFile settings(QString::fromStdString((root_ / "settings.ini").string()));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_FALSE(settings.readAll().contains("ss<word>"));
    // Removes the stored password so it does not outlive the test.
    publish::CPasswordKeyring::Clear(user);
}

// Click on Publish runs the wizard modally and does not return until the wizard closes. The
// zero-delay timer therefore fires inside the modal loop, where the wizard is the active modal
// widget. The timer waits for the size, checks the page and rejects, which ends the loop so that
// Click returns. If no modal wizard is found, seen stays false.
TEST_F(PublishWizardTest, ThePublishButtonOpensTheWizardModallyOverTheMainWindow) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* wizard = qobject_cast<CPublishWizard*>(QApplication::activeModalWidget());
        if (wizard == nullptr) return;
        seen = true;
        QTRY_VERIFY_WITH_TIMEOUT(wizard->PublishPage()->SizeKnown(), 30000);
        EXPECT_EQ(wizard->currentId(), int(CPublishWizard::kPublishPage));
        wizard->reject();
    });
    Click("Publish");
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace kino::app::test
