/*
 * Tests CProfileFile, which reads and writes INI-style profile files. Test files are written byte
 * for byte by the fixture and, in the interop tests, by Python's configparser. WithText writes raw
 * text into the test's scratch folder and returns a CProfileFile bound to that path. Text reads
 * the file back in binary, so line endings compare exactly. Reads cover case-insensitive lookup,
 * trimming, quotes, number parsing and truncation. Writes cover creating, replacing in place,
 * refusing names and values that would not read back unchanged, and deleting sections.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/profilefile.h"

namespace kino::platform {
namespace {

namespace fs = std::filesystem;

class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("kino-profile-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const char* name = "effects.ini") const { return (m_dir / name).string(); }

    // Binary mode keeps the \r\n endings of the test text unchanged. The temporary stream is
    // closed before the CProfileFile is built.
    CProfileFile WithText(const std::string& text, const char* name = "effects.ini") const {
        std::ofstream(Path(name), std::ios::binary) << text;
        return CProfileFile(Path(name));
    }

    std::string Text(const char* name = "effects.ini") const {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path m_dir;
};

// Names and values as the profile functions read them: case does not matter, blanks
// around names and values and a pair of quotes go, comments and stray lines do not count,
// and the first section and key of a name win.
TEST_F(ProfileFileTest, ReadsValuesAsTheProfileFunctions) {
    // Each line exercises a rule. "orphan" sits before any section and cannot be reached even with
    // an empty section name. Blanks around alpha_e and its value are trimmed. A lone quote stays.
    // "# Hidden" and the line without '=' are no keys. Of Dup and DUP, the first wins. "[ Other ]"
    // is trimmed and the words after it are ignored. The second "[fade in]" is never read.
    const CProfileFile file = WithText(
        "orphan=1\r\n"
        "; comment\r\n"
        "[Fade In]\r\n"
        "Alpha_B=0\r\n"
        "  alpha_e =  100  \r\n"
        "Quoted=\"  spaced  \"\r\n"
        "Single='x'\r\n"
        "Lone=\"\r\n"
        "# Hidden=5\r\n"
        "no equals sign\r\n"
        "Dup=1\r\n"
        "DUP=2\r\n"
        "[ Other ] trailing words\r\n"
        "Key=other\r\n"
        "[fade in]\r\n"
        "Late=9\r\n");
    // Each case checks both the text and its number; text that is not a number reads as 0.
    struct Case {
        const char* section;
        const char* key;
        const char* text;
        int32_t number;
    } cases[] = {
        {"Fade In", "Alpha_B", "0", 0},
        {"FADE IN", "ALPHA_E", "100", 100},
        {"fade in", "alpha_e", "100", 100},
        {"Fade In", "Quoted", "  spaced  ", 0},
        {"Fade In", "Single", "x", 0},
        {"Fade In", "Lone", "\"", 0},
        {"Fade In", "# Hidden", "", 0},
        {"Fade In", "no equals sign", "", 0},
        {"Fade In", "Dup", "1", 1},
        {"Other", "key", "other", 0},
        {"Fade In", "Late", "", 0},  // only the first section of a name is read
        {"Fade In", "Missing", "", 0},
        {"Missing", "Alpha_B", "", 0},
        {"", "orphan", "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file.Read(c.section, c.key), c.text) << c.section << "/" << c.key;
        EXPECT_EQ(file.ReadInt(c.section, c.key), c.number) << c.section << "/" << c.key;
    }
}

TEST_F(ProfileFileTest, NumbersAsTheProfileFunctionsReadThem) {
    // Leading blanks and one sign are accepted, and parsing stops at the first non-digit. No
    // digits gives 0. Values beyond int32 clamp to INT32_MAX or INT32_MIN, as "2147483648" and the
    // 20-digit negative show.
    const std::pair<const char*, int32_t> cases[] = {
        {"42", 42},          {"-17", -17},        {"+5", 5},           {"  12", 12},
        {"12abc", 12},       {"abc", 0},          {"", 0},             {"-", 0},
        {"3.9", 3},          {"2147483647", 2147483647},               {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1},         {"-99999999999999999999", -2147483647 - 1},
        {"99999999999999999999999999", 2147483647},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(CProfileFile::ParseInt(text), number) << text;
}

TEST_F(ProfileFileTest, ValuesAreCutToTheBuffer) {
    const std::string longValue(400, 'v');
    const CProfileFile file = WithText("[S]\nK=" + longValue + "\n");
    // Of the 400-byte value, only the first 254 bytes come back.
    EXPECT_EQ(file.Read("S", "K"), std::string(254, 'v'));
}

TEST_F(ProfileFileTest, ASectionWithoutKeysCountsAsMissing) {
    const CProfileFile file = WithText(
        "[Empty]\n; only a comment\n\nnot a key\n"
        "[Full]\nk=0\n"
        "[Blank Value]\nk=\n");
    // Empty holds only a comment, a blank line and a line without '=', so it has no key and does
    // not exist.
    EXPECT_FALSE(file.SectionExists("Empty"));
    EXPECT_TRUE(file.SectionExists("full"));
    EXPECT_TRUE(file.SectionExists("Blank Value"));  // a key, even empty, is a key
    EXPECT_FALSE(file.SectionExists("Nowhere"));
    EXPECT_FALSE(CProfileFile(Path("absent.ini")).SectionExists("Full"));
}

TEST_F(ProfileFileTest, SectionNamesInFileOrderOnceEachWithinTheBuffer) {
    // "[]" is skipped, and "[B]" repeats "b" in another case, so it is listed once under its first
    // spelling. "[ c ]" is trimmed. "[A]" is listed even though it has no keys, unlike
    // SectionExists.
    EXPECT_EQ(WithText("[b]\nk=1\n[]\nk=1\n[A]\n[B]\nk=2\n[ c ]\n").SectionNames(),
              (std::vector<std::string>{"b", "A", "c"}));
    EXPECT_TRUE(CProfileFile(Path("absent.ini")).SectionNames().empty());

    // 20 names of 99 bytes take 2000 bytes with their terminators: with the list's own
    // terminator the 20th no longer fits whole.
    std::string text;
    // Each name is 97 'n' plus a two-digit number from 00 to 19, 99 bytes in all.
    for (int i = 0; i < 20; ++i) text += "[" + std::string(97, 'n') + (i < 10 ? "0" : "") + std::to_string(i) + "]\n";
    const std::vector<std::string> names = WithText(text).SectionNames();
    ASSERT_EQ(names.size(), 19u);
    EXPECT_EQ(names.back(), std::string(97, 'n') + "18");
}

TEST_F(ProfileFileTest, WriteCreatesTheFileAndSectionAndKeepsEverythingElse) {
    const CProfileFile fresh(Path("new.ini"));
    ASSERT_TRUE(fresh.Write("Fade", "Alpha_B", "0"));
    ASSERT_TRUE(fresh.Write("Zoom", "Scale_Horz_B", "10"));
    // A new file gets sections separated by a blank line, keys as name=value, and \n line endings.
    EXPECT_EQ(Text("new.ini"), "[Fade]\nAlpha_B=0\n\n[Zoom]\nScale_Horz_B=10\n");

    // An existing key is replaced in place under its own spelling; a new key follows the
    // section's last line that is not empty; other lines, comments included, stay.
    const CProfileFile file = WithText("; effects\r\n[Fade]\r\nAlpha_B=5\r\n; note\r\n\r\n[Other]\r\nk=1");
    // ALPHA_B replaces Alpha_B=5 but keeps the file's spelling. alpha_e repeats Alpha_E within the
    // same call, so the last value, 90, lands under the first spelling. The expected text also
    // shows \r\n becoming \n and a final line break added after k=1.
    ASSERT_TRUE(file.WriteSection("FADE", {{"ALPHA_B", "7"}, {"Alpha_E", "100"}, {"alpha_e", "90"}}));
    EXPECT_EQ(Text(), "; effects\n[Fade]\nAlpha_B=7\n; note\nAlpha_E=90\n\n[Other]\nk=1\n");
    EXPECT_EQ(file.ReadInt("fade", "alpha_e"), 90);
}

TEST_F(ProfileFileTest, RefusesWhatCouldNotBeReadBackAndLeavesTheFile) {
    const std::string before = "[S]\nk=1\n";
    const CProfileFile file = WithText(before);
    // Each name would read back differently: it is empty, has a leading or trailing blank,
    // contains ']', a line break, '=' or a tab, or starts with a character that marks a section or
    // a comment.
    const std::pair<const char*, const char*> badNames[] = {
        {"", "k"}, {" S", "k"}, {"a]b", "k"}, {"line\nbreak", "k"},
        {"S", ""}, {"S", "a=b"}, {"S", "[k"}, {"S", ";k"}, {"S", "#k"}, {"S", "k "}, {"S", "tab\tkey"},
    };
    for (const auto& [section, key] : badNames) EXPECT_FALSE(file.Write(section, key, "1")) << section << "/" << key;
    // Values are refused if they hold a line break, a leading blank, a pair of quotes that reading
    // would strip, or a control character.
    for (const char* value : {"a\nb", " padded", "\"quoted\"", "nul\x01"})
        EXPECT_FALSE(file.Write("S", "k", value)) << value;
    // None of the refused writes touched the file.
    EXPECT_EQ(Text(), before);
    // A single leading quote is not a pair, so it reads back as written, like Lone above.
    EXPECT_TRUE(file.Write("S", "k", "\"half"));
    EXPECT_EQ(file.Read("S", "k"), "\"half");
}

TEST_F(ProfileFileTest, DeleteSectionKeepsTheOtherSectionsInOrder) {
    const CProfileFile file = WithText(
        "; shipped effects\n[Fade In]\nAlpha_B=0\n\n[Spin]\nSkew_SorR=1\n; spin note\n\n"
        "[Zoom]\nScale_Horz_B=10\n\n[SPIN]\nSkew_Horz_E=360\n\n[Last]\nk=1\n");
    // Both [Spin] and [SPIN] go, each with its keys, its comment and the blank line after it;
    // [Zoom] between them stays.
    ASSERT_TRUE(file.DeleteSection("spin"));
    EXPECT_EQ(Text(), "; shipped effects\n[Fade In]\nAlpha_B=0\n\n[Zoom]\nScale_Horz_B=10\n\n[Last]\nk=1\n");
    EXPECT_EQ(file.SectionNames(), (std::vector<std::string>{"Fade In", "Zoom", "Last"}));
    // No section matches any more, so the second delete reports false.
    EXPECT_FALSE(file.DeleteSection("Spin"));
    // The replacement is made beside the file and nothing is left over.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

// Oversized or damaged input: the reader stays bounded, and a file it cannot read whole
// is never written over.
TEST_F(ProfileFileTest, ReadsAnyBytesAndNeverWritesOverAFileItCannotRead) {
    std::string binary = "[Bin]\nk=";
    // Every byte value goes into the value, so the '\n' among them ends that line early and the
    // rest falls onto a line of its own.
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
    // A line of 200000 '[' with no ']' is no section header. The final line of 300000 digits has
    // no line break.
    binary += "\n" + std::string(200000, '[') + "\n[Tail]\nk=" + std::string(300000, '7');  // no final line break
    const CProfileFile damaged = WithText(binary);
    EXPECT_EQ(damaged.Read("Tail", "k"), std::string(254, '7'));
    // Read gives the first 254 digits, while ReadInt saturates at INT32_MAX.
    EXPECT_EQ(damaged.ReadInt("Tail", "k"), 2147483647);
    EXPECT_EQ(damaged.SectionNames(), (std::vector<std::string>{"Bin", "Tail"}));

    // At one byte over kMaxFileBytes, every read gives nothing and every write is refused. The
    // size check shows the file is untouched: the huge text plus the 8 bytes of "[S]\nk=1\n".
    const std::string huge(CProfileFile::kMaxFileBytes + 1, 'x');
    const CProfileFile oversized = WithText("[S]\nk=1\n" + huge, "huge.ini");
    EXPECT_TRUE(oversized.SectionNames().empty());
    EXPECT_EQ(oversized.Read("S", "k"), "");
    EXPECT_FALSE(oversized.Write("S", "k", "2"));
    EXPECT_FALSE(oversized.DeleteSection("S"));
    EXPECT_EQ(fs::file_size(Path("huge.ini")), huge.size() + 8);

    // A folder stands where the file should be: the write fails and the folder is left as it was.
    fs::create_directories(Path("folder.ini"));
    EXPECT_FALSE(CProfileFile(Path("folder.ini")).Write("S", "k", "1"));
    EXPECT_TRUE(fs::is_directory(Path("folder.ini")));
}

// Python's configparser as an independent reader and writer of the same format.
class ProfileInteropTest : public ProfileFileTest {
protected:
    void SetUp() override {
        // Missing python3 or configparser skips these tests instead of failing them.
        if (std::system("python3 -c 'import configparser' >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "python3 with configparser is not available";
        ProfileFileTest::SetUp();
    }

    // Runs python code with the file's path as sys.argv[1]; its output.
    std::string Python(const std::string& code, const std::string& path) const {
        std::ofstream(Path("script.py")) << code;
        const std::string command = "python3 '" + Path("script.py") + "' '" + path + "'";
        std::string output;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) return output;
        char buffer[4096];
        // Collects the script's whole standard output. pclose must report exit status 0, so a
        // Python error fails the test and shows what was printed.
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
        EXPECT_EQ(::pclose(pipe), 0) << output;
        return output;
    }
};

TEST_F(ProfileInteropTest, ConfigParserReadsWhatWeWrite) {
    const CProfileFile file(Path());
    ASSERT_TRUE(file.WriteSection("Fade In", {{"Alpha_B", "0"}, {"Alpha_Transition", "1"}, {"Alpha_E", "100"}}));
    // configparser must return the value "a = b ; c" whole, with its '=', ';' and inner blanks.
    ASSERT_TRUE(file.WriteSection("Slide Left", {{"Pos_X_B", "-320"}, {"Note", "a = b ; c"}}));
    // Section and key given in another case replace Alpha_E=100 instead of adding a key.
    ASSERT_TRUE(file.Write("fade in", "ALPHA_E", "75"));
    EXPECT_FALSE(file.DeleteSection("Nothing"));
    const std::string dump = Python(
        "import configparser, sys\n"
        "p = configparser.ConfigParser(interpolation=None)\n"
        "p.read(sys.argv[1])\n"
        "for s in p.sections():\n"
        "    for k, v in p.items(s):\n"
        "        print(s + '\\t' + k + '\\t' + v)\n",
        Path());
    // configparser's keys come back in lower case; ours are found all the same.
    std::istringstream lines(dump);
    std::vector<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
        // Each line is section, tab, key, tab, value. The value is compared with Read using
        // configparser's lower-case key.
        const size_t a = line.find('\t'), b = line.find('\t', a + 1);
        ASSERT_NE(b, std::string::npos) << line;
        const std::string section = line.substr(0, a), key = line.substr(a + 1, b - a - 1);
        EXPECT_EQ(file.Read(section, key), line.substr(b + 1)) << line;
        seen.push_back(section + "/" + key);
    }
    // Alpha_E is still third, so the replacement happened in place and was not appended.
    EXPECT_EQ(seen, (std::vector<std::string>{"Fade In/alpha_b", "Fade In/alpha_transition", "Fade In/alpha_e",
                                              "Slide Left/pos_x_b", "Slide Left/note"}));
    EXPECT_EQ(file.ReadInt("Fade In", "Alpha_E"), 75);
}

TEST_F(ProfileInteropTest, WeReadWhatConfigParserWrites) {
    Python(
        "import configparser, sys\n"
        "p = configparser.ConfigParser(interpolation=None)\n"
        "p['Drop In'] = {'Pos_Transition': '2', 'Pos_Y_B': '-240', 'Pos_Vert_E': '1'}\n"
        "p['Pulse'] = {'SFX_Pulse': '1', 'Label': 'beat, beat'}\n"
        "p['Empty'] = {}\n"
        "with open(sys.argv[1], 'w') as f:\n"
        "    p.write(f)\n",
        Path());
    const CProfileFile file(Path());
    // Empty is listed by SectionNames, but SectionExists denies it because it has no keys.
    EXPECT_EQ(file.SectionNames(), (std::vector<std::string>{"Drop In", "Pulse", "Empty"}));
    EXPECT_EQ(file.ReadInt("Drop In", "Pos_Transition"), 2);
    EXPECT_EQ(file.ReadInt("Drop In", "Pos_Y_B"), -240);
    EXPECT_EQ(file.ReadInt("drop in", "POS_VERT_E"), 1);
    // The comma inside the value survives.
    EXPECT_EQ(file.Read("Pulse", "Label"), "beat, beat");
    EXPECT_TRUE(file.SectionExists("Pulse"));
    EXPECT_FALSE(file.SectionExists("Empty"));
}

}  // namespace
}  // namespace kino::platform
