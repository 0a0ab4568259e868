// `kinorama render` and the conventions of the command line as a whole: help and version
// on standard output, unknown options refused, bad input refused with one line and no
// output file left behind.

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "engine/movie.h"
#include "swf/defineshape.h"
#include "swf/shaperecord.h"

namespace {

namespace fs = std::filesystem;
using namespace kino::swf;

// Puts the program name in front as argv[0] and hands kino::cli::Run pointers into the strings of
// args. args is a by-value local, so those pointers stay valid for the whole call;
// std::string::data() gives writable char* from C++17 on.
int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "kinorama");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return kino::cli::Run(static_cast<int>(argv.size()), argv.data());
}

// Result of one run: the exit status and everything the run wrote to standard output and standard
// error.
struct Captured {
    int status;
    std::string out, err;
};

// Both captures must start before the run. Each Get call ends its capture, so a run that fails
// still gives back its error text for the test message.
Captured RunCaptured(std::vector<std::string> args) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = Run(std::move(args));
    std::string out = ::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    return {status, out, err};
}

// A 3-frame movie of 80 x 60 on a blue stage: a red square that steps 20 pixels right
// each frame.
std::vector<uint8_t> SteppingSquare() {
    // 20 twips make a pixel, so the stage is 80 x 60 pixels and the square's 200-twip sides are 10
    // pixels.
    kino::engine::CMovie movie;
    movie.m_width = 80;
    movie.m_height = 60;
    movie.m_bgRed = 0;
    movie.m_bgGreen = 0;
    movie.m_bgBlue = 255;
    auto shape = std::make_unique<CDefineShape>();
    shape->m_id = 1;
    shape->m_bounds = {0, 200, 0, 200};
    shape->m_styles.m_fillStyles.push_back(std::make_unique<CFillStyle>(0xFF0000FFu));
    auto start = std::make_unique<CStyleChangeRecord>();
    // Moves the pen and selects fill style 1, the only style pushed above, so the edges that
    // follow are filled with it.
    start->m_hasMoveTo = start->m_hasFillStyle1 = 1;
    start->m_fillStyle1 = 1;
    shape->m_styles.m_records.push_back(std::move(start));
    // Four edges of 200 twips go right, down, left and up, which closes the square back at its
    // starting point.
    for (const auto& [dx, dy] : {std::pair{200, 0}, {0, 200}, {-200, 0}, {0, -200}})
        shape->m_styles.m_records.push_back(std::make_unique<CStraightEdgeRecord>(dx, dy));
    shape->m_styles.m_records.push_back(std::make_unique<CShapeRecord>());
    movie.m_shapes.push_back(std::move(shape));
    for (int frame = 0; frame < 3; ++frame) {
        movie.m_frames.push_back(std::make_unique<CFrame>());
        auto place = std::make_unique<CPlaceObject>();
        // Frame 0 places character 1 at depth 1. Later frames only move whatever is at that depth,
        // so there is one square throughout.
        place->m_hasCharacter = frame == 0;
        place->m_move = frame != 0;
        place->m_characterId = 1;
        place->m_depth = 1;
        place->m_hasMatrix = 1;
        // 200, 600 and 1000 twips give left edges of 10, 30 and 50 pixels. These are the values
        // PicturesOfTheFrameAsked expects. translateY of 400 twips puts the square's rows at 20 to
        // 29 pixels.
        place->m_matrix.m_translateX = 200 + frame * 400;
        place->m_matrix.m_translateY = 400;
        movie.m_frames.back()->m_places.push_back(std::move(place));
    }
    return movie.WriteSwfToBytes();
}

class RenderCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name make the folder unique, so concurrent test processes
        // and tests in the same run never share files.
        dir_ = fs::temp_directory_path() /
               ("kinorama-render-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        movie_ = (dir_ / "square.swf").string();
        const std::vector<uint8_t> bytes = SteppingSquare();
        // The temporary stream is closed at the end of this statement, so the movie is fully on
        // disk before any test reads it.
        std::ofstream(movie_, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Deletes the folder with the movie and any pictures rendered into it.
    void TearDown() override { fs::remove_all(dir_); }

    std::string Out(const std::string& name) const { return (dir_ / name).string(); }

    // Where the square is in a rendered picture: the leftmost red column, or -1.
    static int SquareLeft(const QImage& image) {
        // Scans row 25, which lies inside the square's rows 20 to 29. Strong red with little blue
        // tells the square apart from both the blue stage and black bars.
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, 25)) > 200 && qBlue(image.pixel(x, 25)) < 50) return x;
        return -1;
    }

    fs::path dir_;
    std::string movie_;
};

TEST_F(RenderCommand, PicturesOfTheFrameAsked) {
    struct Case {
        std::vector<std::string> options;
        int left;  // the square's left edge
    };
    // The movie loops: frame 1, 2, 3, 1, ... one tick after another.
    const Case cases[] = {
        {{}, 10},
        {{"--frame", "1"}, 10},
        {{"--frame", "3"}, 50},
        {{"--time", "0.08"}, 10},  // 0.96 ticks: none yet
        {{"--time", "0.0834"}, 30},  // 1.0008: one
        {{"--time", "0.25"}, 10},  // 3: round to the first frame again
    };
    // Every case renders to the same frame.png. A failed render stops the test at the status
    // check, so the image read next always comes from the current case.
    for (const Case& c : cases) {
        std::vector<std::string> args{"render", movie_, Out("frame.png")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Captured run = RunCaptured(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const QImage image(QString::fromStdString(Out("frame.png")));
        // With no size options, the picture takes the stage's own 80 x 60.
        ASSERT_EQ(image.size(), QSize(80, 60));
        EXPECT_EQ(SquareLeft(image), c.left) << testing::PrintToString(c.options);
    }
}

TEST_F(RenderCommand, SizeKeepsTheStageProportionsAndLetterboxes) {
    // A width alone sets the height by the stage's 4:3 proportion: 160 wide gives 120 high.
    ASSERT_EQ(RunCaptured({"render", movie_, Out("wide.png"), "--width", "160"}).status, 0);
    EXPECT_EQ(QImage(QString::fromStdString(Out("wide.png"))).size(), QSize(160, 120));
    // 120 x 60 is wider than 4:3, so the height limits the scale to 1. The 80-pixel stage is
    // centred, which leaves a black bar of (120 - 80) / 2 = 20 pixels on each side.
    ASSERT_EQ(RunCaptured({"render", movie_, Out("box.png"), "--width", "120", "--height", "60"}).status, 0);
    const QImage box(QString::fromStdString(Out("box.png")));
    ASSERT_EQ(box.size(), QSize(120, 60));
    EXPECT_EQ(box.pixel(5, 30), qRgb(0, 0, 0));      // the bar left of the stage
    EXPECT_EQ(box.pixel(25, 5), qRgb(0, 0, 255));    // the stage from x = 20
}

TEST_F(RenderCommand, BadInputFailsWithOneLineAndNoFile) {
    const std::string garbage = Out("garbage.swf");
    // Text with no movie header, so the loader must refuse it rather than fail to find it.
    std::ofstream(garbage) << "this is not a movie";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {"refused file", {"render", garbage, Out("a.png")}, Out("a.png")},
        {"missing file", {"render", Out("none.swf"), Out("b.png")}, Out("b.png")},
        {"frame past the end", {"render", movie_, Out("c.png"), "--frame", "4"}, Out("c.png")},
        {"frame 0", {"render", movie_, Out("d.png"), "--frame", "0"}, Out("d.png")},
        {"unknown extension", {"render", movie_, Out("e.bmp")}, Out("e.bmp")},
        {"unwritable folder", {"render", movie_, Out("no/such/f.png")}, Out("no/such/f.png")},
        {"unwritable video", {"render", movie_, Out("no/such/g.mp4")}, Out("no/such/g.mp4")},
        {"frame with a video", {"render", movie_, Out("h.gif"), "--frame", "1"}, Out("h.gif")},
        {"frame and time", {"render", movie_, Out("i.png"), "--frame", "1", "--time", "1"}, Out("i.png")},
        {"bad width", {"render", movie_, Out("j.png"), "--width", "0"}, Out("j.png")},
        {"unknown option", {"render", movie_, Out("k.png"), "--speed", "2"}, Out("k.png")},
        {"missing value", {"render", movie_, Out("l.png"), "--frame"}, Out("l.png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Captured run = RunCaptured(c.args);
        EXPECT_NE(run.status, 0);
        EXPECT_FALSE(run.err.empty());
        // The error must begin with the command's name, not merely contain it.
        EXPECT_EQ(run.err.find("kinorama render"), 0u) << run.err;
        EXPECT_FALSE(fs::exists(c.out));
    }
    // Nothing but the inputs is left in the folder: no partial files either.
    size_t files = 0;
    // Counts every entry in the folder. Only square.swf and garbage.swf should be there, which
    // gives the 2 below.
    for (const auto& entry : fs::directory_iterator(dir_)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2u);
}

TEST_F(RenderCommand, WholeMovieAsGifOnceThrough) {
    const Captured run = RunCaptured({"render", movie_, Out("loop.gif")});
    ASSERT_EQ(run.status, 0) << run.err;
    // A looping movie: each of its three frames once.
    EXPECT_NE(run.out.find("3 frames"), std::string::npos) << run.out;
    // A file exists and is not empty. Its frame count is judged only from the "3 frames" message.
    EXPECT_GT(fs::file_size(Out("loop.gif")), 0u);
}

TEST(CommandLine, HelpVersionAndUnknownOptions) {
    // Top-level help goes to standard output with the exit status 0 and nothing on standard error.
    const Captured help = RunCaptured({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("kinorama render"), std::string::npos);
    EXPECT_TRUE(help.err.empty());
    for (const char* command : {"dump", "info", "compile", "render", "demo"}) {
        SCOPED_TRACE(command);
        const Captured usage = RunCaptured({command, "--help"});
        EXPECT_EQ(usage.status, 0);
        // Each command's help must start with its own usage line.
        EXPECT_EQ(usage.out.find(std::string("usage: kinorama ") + command), 0u) << usage.out;
    }
    const Captured version = RunCaptured({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.find("kinorama 3"), 0u);
    // An option is never taken for a file name.
    const fs::path before = fs::current_path();
    // The working folder is a fresh temporary one, so any option wrongly taken for an output file
    // name would appear there as a relative file.
    const fs::path dir = fs::temp_directory_path() / ("kinorama-cli-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    const Captured unknown = RunCaptured({"demo", "--frobnicate"});
    const bool leftFile = fs::exists(dir / "--frobnicate");
    const Captured demoHelp = RunCaptured({"demo", "--help"});
    const bool helpFile = fs::exists(dir / "--help");
    // The results are stored in locals first, so the old working folder is restored and the
    // temporary one removed before any check runs.
    fs::current_path(before);
    fs::remove_all(dir);
    // An unknown option gives exit status 2, which differs from success and from the other
    // failures tested here.
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown option --frobnicate"), std::string::npos) << unknown.err;
    EXPECT_FALSE(leftFile);
    EXPECT_EQ(demoHelp.status, 0);
    EXPECT_FALSE(helpFile);
}

}  // namespace
