/*
 * Runs the external encoder on temporary files. EncodeToMp3 finds the program, writes the source
 * into one temporary file and creates an empty second one for the output. It then builds the
 * arguments from the source's sample rate and the request, and reads the output back once the
 * program exits with status 0. CTempFile owns each file's path and deletes the file when the
 * object leaves scope, so both files are removed on every return after their creation. Errors in
 * creating or reading files go to the report callback; a missing or failing program only gives an
 * empty result.
 */
#include "engine/mp3encoder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/fileerror.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/soundfile.h"
#include "swf/parsemp3.h"

namespace kino::engine {

namespace {

// A uniquely named file in the temporary folder, created empty and deleted with this
// object.
class CTempFile {
public:
    CTempFile() = default;
    // m_path stays empty until mkostemp succeeds, so a failed creation deletes nothing.
    ~CTempFile() {
        if (!m_path.empty()) std::remove(m_path.c_str());
    }
    CTempFile(const CTempFile&) = delete;
    CTempFile& operator=(const CTempFile&) = delete;

    // Creates the file with bytes in it; reports a failure and returns false.
    bool Create(std::span<const uint8_t> bytes, const ReportFn& report) {
        // An unset or empty TMPDIR falls back to /tmp. A folder already ending in a slash gets
        // none added, so "/var/tmp" and "/var/tmp/" both give "/var/tmp/emhXXXXXX".
        const char* folder = std::getenv("TMPDIR");
        std::string path = (folder != nullptr && *folder != '\0') ? folder : "/tmp";
        if (path.back() != '/') path += '/';
        path += "emhXXXXXX";
        const std::string pattern = path;  // what a failed call may leave in path is unspecified
        // mkostemp replaces the six X's in place and creates and opens the file exclusively.
        // O_CLOEXEC closes the descriptor in any program this process execs.
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) return Fail(pattern, errno, report);
        // Recorded before writing, so a file left half written by a failed write is still deleted
        // by the destructor.
        m_path = path;
        size_t done = 0;
        // write may take fewer bytes than asked, so the loop resumes from done. An empty span, as
        // for the output file, skips the loop and only closes.
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                // errno is saved first because close may overwrite it.
                const int err = errno;
                ::close(fd);
                return Fail(path, err, report);
            }
            done += static_cast<size_t>(n);
        }
        // A failed close can carry a late write error, so it counts as a failure.
        if (::close(fd) != 0) return Fail(path, errno, report);
        return true;
    }
    const std::string& Path() const { return m_path; }

private:
    // An errno that maps to no error kind is still reported as a generic failure, so when report
    // is set, every false return comes with a message.
    static bool Fail(const std::string& path, int err, const ReportFn& report) {
        platform::FileErrorKind kind = platform::FileErrorKindFromErrno(err);
        if (kind == platform::FileErrorKind::None) kind = platform::FileErrorKind::Generic;
        if (report) report(platform::FileErrorMessage(kind, path));
        return false;
    }

    std::string m_path;
};

}  // namespace

// A WAVE file without a readable format chunk gives 0. A rate above INT32_MAX is capped rather
// than turning negative.
int32_t SourceSampleRate(EncoderInput input, std::span<const uint8_t> source) {
    if (input == EncoderInput::Mp3) return swf::ParseMp3(source).sampleRate;
    const std::optional<platform::CWaveInfo> wave = platform::ReadWaveInfo(source);
    if (!wave || !wave->format) return 0;
    const uint32_t rate = wave->format->samplesPerSec;
    return rate > INT32_MAX ? INT32_MAX : static_cast<int32_t>(rate);
}

std::vector<std::string> EncoderArguments(EncoderInput input, int32_t bitRate, bool stereo,
                                          int32_t sampleRate, const std::string& inputPath,
                                          const std::string& outputPath) {
    char rate[32];
    // The rate in kHz with three decimals: 44100 gives "44.100", 0 gives "0.000".
    std::snprintf(rate, sizeof rate, "%.3f", sampleRate * 0.001);
    std::vector<std::string> args;
    if (input == EncoderInput::Mp3) args.emplace_back("--mp3input");
    args.insert(args.end(), {"-m", stereo ? "s" : "m", "-h", "-b", std::to_string(bitRate), "-s",
                             rate, "--resample", sampleRate > 22049 ? "22.05" : "11.025",
                             inputPath, outputPath});
    return args;
}

std::string FindEncoder() { return platform::FindProgram("lame"); }

std::optional<std::vector<uint8_t>> EncodeToMp3(const CMp3EncodeRequest& request,
                                                const ReportFn& report,
                                                const std::string& encoder) {
    if (request.source.empty()) return std::nullopt;
    // A named encoder skips the lookup.
    const std::string program = encoder.empty() ? FindEncoder() : encoder;
    if (program.empty()) return std::nullopt;

    CTempFile input;
    if (!input.Create(request.source, report)) return std::nullopt;
    const int32_t sampleRate = SourceSampleRate(request.input, request.source);
    CTempFile output;
    // Created empty beforehand so its unique name is taken before the encoder writes to that path.
    if (!output.Create({}, report)) return std::nullopt;

    const std::optional<int> status = platform::RunProgram(
        program, EncoderArguments(request.input, request.bitRate, request.stereo, sampleRate,
                                  input.Path(), output.Path()));
    // A program that cannot be started (no status) and a non-zero exit both give an empty result,
    // and neither is reported.
    if (!status || *status != 0) return std::nullopt;

    std::vector<uint8_t> mp3;
    // A read error is reported with the output path. Both temporary files are still deleted when
    // input and output leave scope.
    if (const auto kind = platform::ReadWholeFile(output.Path(), mp3);
        kind != platform::FileErrorKind::None) {
        if (report) report(platform::FileErrorMessage(kind, output.Path()));
        return std::nullopt;
    }
    return mp3;
}

}  // namespace kino::engine
