// FlashPla: the stand-alone player. Plays the SWF movie named on its command line, or the
// movie appended to its own program file when it is a projector.

#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "flashpla/commandline.h"
#include "flashpla/moviesource.h"
#include "flashpla/playerwindow.h"
#include "flashpla/snapshot.h"
#include "flashpla/urlrequest.h"
#include "player/player.h"

namespace {

using namespace kino::flashpla;

constexpr const char* kCaption = "FlashPla";

// A snapshot wants no display: without one, Qt draws off screen instead of giving up.
void PreferOffscreenForSnapshots(int argc, char** argv) {
    const bool snapshot = [&] {
        for (int i = 1; i < argc; ++i)
            if (std::strcmp(argv[i], "--snapshot") == 0) return true;
        return false;
    }();
    const auto unset = [](const char* name) {
        const char* value = std::getenv(name);
        return value == nullptr || *value == '\0';
    };
    if (snapshot && unset("QT_QPA_PLATFORM") && unset("DISPLAY") && unset("WAYLAND_DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// Failures go to the standard error stream and, where someone looks at a screen, into a
// message box.
int Fail(const std::string& message, bool showBox) {
    std::cerr << kCaption << ": " << message << '\n';
    if (showBox) QMessageBox::critical(nullptr, kCaption, QString::fromStdString(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Help needs no display: it is answered before Qt looks for one.
    CCommandLine helpOnly;
    if (helpOnly.Parse(std::vector<std::string>(argv + std::min(argc, 1), argv + argc)) &&
        helpOnly.WantsHelp()) {
        std::cout << CCommandLine::Usage(kCaption);
        return 0;
    }
    PreferOffscreenForSnapshots(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(kCaption);

    // Qt has taken its own options out of argv by now.
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    const std::string programPath = QCoreApplication::applicationFilePath().toStdString();
    const std::string usage = CCommandLine::Usage(kCaption);

    CCommandLine commandLine;
    const bool parsed = commandLine.Parse(args);
    const QString platform = QGuiApplication::platformName();
    const bool onScreen = !(parsed && commandLine.IsSnapshot()) && platform != "offscreen" &&
                          platform != "minimal";
    if (!parsed) return Fail(commandLine.Error() + "\n" + usage, onScreen);
    if (commandLine.WantsHelp()) {
        std::cout << usage;
        return 0;
    }

    kino::player::CPlayer player;
    // The first frame's scripts run while the movie loads, before there is a window: what
    // they ask for is kept for it.
    std::vector<std::pair<std::string, std::string>> asked;
    player.onGetUrl = [&asked](const std::string& url, const std::string& target) {
        if (asked.size() < static_cast<size_t>(kMaxRequestsPerTick)) asked.emplace_back(url, target);
    };
    const MovieSource source = LoadMovie(player, commandLine.Movie(), "/proc/self/exe", programPath);
    player.onGetUrl = nullptr;
    if (!source.loaded)
        return Fail(source.nothingToPlay ? source.error + "\n" + usage : source.error, onScreen);

    if (commandLine.IsSnapshot()) {
        if (!WriteSnapshot(player, commandLine.Ticks(), commandLine.Snapshot()))
            return Fail("Cannot write the picture \"" + commandLine.Snapshot() + "\".", false);
        return 0;
    }

    std::vector<UrlRequest> early;
    for (const auto& [url, target] : asked) early.push_back(InterpretGetUrl(url, target, source.baseFolder));
    CPlayerWindow window(player, QString::fromStdString(source.title), source.baseFolder);
    window.Start(early);
    return QApplication::exec();
}
