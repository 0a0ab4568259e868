// The projector's trailer: where the appended movie lies, and every way a trailer can fail
// to add up; then the same read from files, which never reads past what the trailer names.

#include <gtest/gtest.h>

#include <elf.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "flashpla/appendedmovie.h"
#include "flashpla/elfimage.h"
#include "flashpla/projectortrailer.h"

namespace kino::flashpla {
namespace {

// Eight bytes: the marker, then the length, each lowest byte first.
std::vector<uint8_t> Trailer(uint32_t marker, uint32_t length) {
    std::vector<uint8_t> bytes;
    for (const uint32_t value : {marker, length})
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
    return bytes;
}

// Pins the trailer's byte order: the marker's four bytes, then 0x01020304 reversed.
TEST(ProjectorTrailer, TheMarkerIsWrittenLittleEndian) {
    EXPECT_EQ(Trailer(kTrailerMarker, 0x01020304),
              (std::vector<uint8_t>{0x56, 0x34, 0x12, 0xFA, 0x04, 0x03, 0x02, 0x01}));
}

// LocateAppendedMovie takes the file's last bytes, the whole file size and the program size, where
// 0 means unknown. The movie starts at file size − 8 − length; for example, 1308 − 8 − 300 = 1000,
// exactly where a 1000-byte program ends.
TEST(ProjectorTrailer, LocatesTheMovieOrSaysWhyNot) {
    struct Case {
        const char* name;
        std::vector<uint8_t> tail;
        uint64_t fileSize;
        uint64_t programSize;
        TrailerStatus status;
        uint64_t offset;
        uint64_t length;
    };
    // Offset and length stay 0 unless the movie is found. A program size of 0 skips the overlap
    // check, so 308 − 8 − 300 = 0 is accepted.
    const std::vector<Case> cases = {
        {"good", Trailer(kTrailerMarker, 300), 1308, 1000, TrailerStatus::Found, 1000, 300},
        {"program size unknown", Trailer(kTrailerMarker, 300), 1308, 0, TrailerStatus::Found, 1000, 300},
        {"movie fills the whole file", Trailer(kTrailerMarker, 300), 308, 0, TrailerStatus::Found, 0, 300},
        {"wrong marker", Trailer(0xFA123457, 300), 1308, 1000, TrailerStatus::NoMovie, 0, 0},
        {"marker bytes reversed", Trailer(0x563412FA, 300), 1308, 1000, TrailerStatus::NoMovie, 0, 0},
        {"length 0", Trailer(kTrailerMarker, 0), 1308, 1000, TrailerStatus::EmptyMovie, 0, 0},
        {"length past the start", Trailer(kTrailerMarker, 1301), 1308, 0, TrailerStatus::LengthPastStart, 0, 0},
        {"length that overflows", Trailer(kTrailerMarker, 0xFFFFFFFF), 1308, 0,
         TrailerStatus::LengthPastStart, 0, 0},
        {"length reaching into the program", Trailer(kTrailerMarker, 301), 1308, 1000,
         TrailerStatus::MovieOverlapsProgram, 0, 0},
        {"file of only a trailer", Trailer(kTrailerMarker, 1), 8, 0, TrailerStatus::LengthPastStart, 0, 0},
        {"truncated file", {0x56, 0x34, 0x12, 0xFA, 0x04, 0x00, 0x00}, 7, 0, TrailerStatus::FileTooShort, 0, 0},
        {"empty file", {}, 0, 0, TrailerStatus::FileTooShort, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In these cases a length of 1301 is more than the 1300 bytes before the trailer, so it is
        // refused without wrapping, and so is 0xFFFFFFFF. A length of 301 starts at 999, inside a
        // 1000-byte program. Fewer than 8 bytes is too short.
        const MovieLocation location = LocateAppendedMovie(c.tail, c.fileSize, c.programSize);
        EXPECT_EQ(location.status, c.status);
        EXPECT_EQ(location.offset, c.offset);
        EXPECT_EQ(location.length, c.length);
    }
}

// Only the final eight bytes are read as the trailer, whatever comes before them.
TEST(ProjectorTrailer, OnlyTheLastEightBytesOfALongerTailCount) {
    std::vector<uint8_t> tail = {1, 2, 3};
    const std::vector<uint8_t> trailer = Trailer(kTrailerMarker, 5);
    tail.insert(tail.end(), trailer.begin(), trailer.end());
    const MovieLocation location = LocateAppendedMovie(tail, 20, 0);
    EXPECT_EQ(location.status, TrailerStatus::Found);
    // 20 − 8 − 5 = 7.
    EXPECT_EQ(location.offset, 7u);
}

// Builds a bare 64-bit little-endian ELF header with only the identity, its own size, and the two
// header tables' offsets, counts and entry sizes set; every other field is zero.
std::vector<uint8_t> ElfHeader(uint64_t shoff, uint16_t shnum, uint64_t phoff, uint16_t phnum) {
    Elf64_Ehdr elf{};
    std::memcpy(elf.e_ident, ELFMAG, SELFMAG);
    elf.e_ident[EI_CLASS] = ELFCLASS64;
    elf.e_ident[EI_DATA] = ELFDATA2LSB;
    elf.e_ehsize = sizeof elf;
    elf.e_shoff = shoff;
    elf.e_shnum = shnum;
    elf.e_shentsize = sizeof(Elf64_Shdr);
    elf.e_phoff = phoff;
    elf.e_phnum = phnum;
    elf.e_phentsize = sizeof(Elf64_Phdr);
    std::vector<uint8_t> bytes(sizeof elf);
    std::memcpy(bytes.data(), &elf, sizeof elf);
    return bytes;
}

TEST(ElfImage, TheProgramEndsWhereItsLastHeaderTableEnds) {
    // The section header table runs from 5000 over 10 entries.
    EXPECT_EQ(ElfImageEnd(ElfHeader(5000, 10, 64, 4)), 5000u + 10 * sizeof(Elf64_Shdr));
    // With no section headers, the end is that of the program header table.
    EXPECT_EQ(ElfImageEnd(ElfHeader(0, 0, 64, 4)), 64u + 4 * sizeof(Elf64_Phdr));
    // Offsets that would wrap the sum are not believed.
    EXPECT_EQ(ElfImageEnd(ElfHeader(~uint64_t{0} - 10, 10, 64, 4)), 0u);

    // Changing one magic byte makes the header unrecognised.
    std::vector<uint8_t> notElf = ElfHeader(5000, 10, 64, 4);
    notElf[1] = 'X';
    EXPECT_EQ(ElfImageEnd(notElf), 0u);
    std::vector<uint8_t> bigEndian = ElfHeader(5000, 10, 64, 4);
    bigEndian[EI_DATA] = ELFDATA2MSB;
    EXPECT_EQ(ElfImageEnd(bigEndian), 0u);
    // Forty bytes is shorter than a 64-bit ELF header, so nothing is read from it.
    EXPECT_EQ(ElfImageEnd(std::span(notElf).first(40)), 0u);
}

// Reads the running test executable's header through /proc/self/exe.
TEST(ElfImage, TheRunningTestProgramEndsWithItsFile) {
    std::ifstream self("/proc/self/exe", std::ios::binary);
    std::vector<uint8_t> header(kElfHeaderSize);
    self.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    ASSERT_TRUE(self);
    // The computed end must equal the file's size, so appended bytes would begin exactly where
    // ElfImageEnd says.
    EXPECT_EQ(ElfImageEnd(header), std::filesystem::file_size("/proc/self/exe"));
}

class AppendedMovieTest : public ::testing::Test {
protected:
    // The path holds the process id and the test name. It is only written when a test calls Write.
    void SetUp() override {
        path_ = std::filesystem::temp_directory_path() /
                ("kino-appended-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // When no file was written, remove just returns false.
    void TearDown() override { std::filesystem::remove(path_); }

    // Truncates or creates the file and returns its path for ReadAppendedMovie.
    std::string Write(const std::vector<uint8_t>& bytes) const {
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path_.string();
    }

    std::filesystem::path path_;
};

TEST_F(AppendedMovieTest, ReadsExactlyTheBytesBetweenTheProgramAndTheTrailer) {
    // Section headers at 100, one 64-byte entry: the program ends at 164. resize pads up to that
    // point with 0xEE.
    std::vector<uint8_t> file = ElfHeader(100, 1, 64, 0);  // a program of 164 bytes
    file.resize(164, 0xEE);
    const std::vector<uint8_t> movie = {'F', 'W', 'S', 5, 1, 2, 3};
    file.insert(file.end(), movie.begin(), movie.end());
    const std::vector<uint8_t> trailer = Trailer(kTrailerMarker, static_cast<uint32_t>(movie.size()));
    file.insert(file.end(), trailer.begin(), trailer.end());

    // The file is 164 + 7 + 8 = 179 bytes, so the movie starts at 179 − 8 − 7 = 164. The bytes
    // read must be exactly the seven bytes of the movie.
    const AppendedMovie appended = ReadAppendedMovie(Write(file));
    EXPECT_EQ(appended.status, TrailerStatus::Found);
    EXPECT_EQ(appended.bytes, movie);
}

TEST_F(AppendedMovieTest, AMovieThatWouldBeginInsideTheProgramIsRefused) {
    std::vector<uint8_t> file = ElfHeader(100, 1, 64, 0);
    file.resize(164, 0xEE);
    // 172 − 8 − 100 = 64, which lies inside the 164-byte program.
    const std::vector<uint8_t> trailer = Trailer(kTrailerMarker, 100);  // from offset 64
    file.insert(file.end(), trailer.begin(), trailer.end());
    const AppendedMovie appended = ReadAppendedMovie(Write(file));
    EXPECT_EQ(appended.status, TrailerStatus::MovieOverlapsProgram);
    EXPECT_TRUE(appended.bytes.empty());
}

TEST_F(AppendedMovieTest, ShortMissingAndFolderFilesHoldNoMovie) {
    // Three bytes and zero bytes are both fewer than a trailer's eight.
    EXPECT_EQ(ReadAppendedMovie(Write({0x56, 0x34, 0x12})).status, TrailerStatus::FileTooShort);
    EXPECT_EQ(ReadAppendedMovie(Write({})).status, TrailerStatus::FileTooShort);
    // A path that does not exist and a folder both count as unreadable, not as too short.
    EXPECT_EQ(ReadAppendedMovie(path_.string() + "-missing").status, TrailerStatus::Unreadable);
    EXPECT_EQ(ReadAppendedMovie(std::filesystem::temp_directory_path().string()).status,
              TrailerStatus::Unreadable);
}

}  // namespace
}  // namespace kino::flashpla
