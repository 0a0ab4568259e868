#include "cli/commands.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/demoproject.h"
#include "cli/projectinfo.h"
#include "cli/readerview.h"
#include "cli/swfdump.h"
#include "compiler/compilemovie.h"
#include "model/archiveexception.h"
#include "model/projectfile.h"
#include "platform/files.h"

namespace kino::cli {

namespace {

void Usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: kinorama dump [--json] FILE.swf\n"
                 "       kinorama info [--json] PROJECT.krm\n"
                 "       kinorama compile PROJECT.krm OUT.swf [--scene N]\n"
                 "       kinorama demo [OUT.swf]\n");
}

// Reads an input file whole; says why on stderr when it cannot.
bool ReadInput(const std::string& path, std::vector<uint8_t>& bytes) {
    const auto kind = platform::ReadWholeFile(path, bytes);
    if (kind == platform::FileErrorKind::None) return true;
    std::fprintf(stderr, "kinorama: cannot read %s: %s\n", path.c_str(),
                 platform::FileErrorMessage(kind, path).c_str());
    return false;
}

// The tags as the file holds them, then the movie that the import would make of it.
// The file is only read.
int Dump(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadInput(path, bytes)) return 1;
    const std::string text = DumpSwf(bytes) + DescribeReadMovie(bytes);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

// The import's view alone, as JSON for scripts; a file that the import refuses is an error.
int DumpJson(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadInput(path, bytes)) return 1;
    const auto movie = ReadSwfMovie(bytes);
    if (!movie) {
        std::fprintf(stderr, "kinorama: %s cannot be read for import\n", path.c_str());
        return 1;
    }
    const std::string text = ReadMovieInfo(*movie).ToJson();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

// Reads a project file; says why on stderr when it cannot.
std::unique_ptr<model::CVFBData> ReadProject(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadInput(path, bytes)) return nullptr;
    try {
        return model::ReadProjectBytes(bytes);
    } catch (const model::CArchiveException& e) {
        std::fprintf(stderr, "kinorama: %s\n",
                     model::CArchiveException::MessageFor(e.GetCause(), path).c_str());
        return nullptr;
    }
}

// Lists the project for people, or as JSON for scripts. The file is only read.
int Info(const std::string& path, bool json) {
    const std::unique_ptr<model::CVFBData> project = ReadProject(path);
    if (!project) return 1;
    const CInfoNode info = DescribeProject(*project);
    const std::string text = json ? info.ToJson() : info.ToText();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

// Scene numbers count from 1, as the scene tree shows them; 0 means the whole movie.
bool ParseSceneNumber(std::string_view text, int& scene) {
    if (text.empty() || text.size() > 9) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    scene = value;
    return value >= 1;
}

// Compiles the whole movie, or one scene as "Preview Scene" does, into a SWF file.
int Compile(const std::string& projectPath, const std::string& outPath, int sceneNumber) {
    const std::unique_ptr<model::CVFBData> project = ReadProject(projectPath);
    if (!project) return 1;
    const int scenes = project->GetSceneCount();
    if (sceneNumber > scenes) {
        std::fprintf(stderr, "kinorama: %s has no scene %d (it has %d)\n", projectPath.c_str(),
                     sceneNumber, scenes);
        return 1;
    }
    const int first = sceneNumber == 0 ? 0 : sceneNumber - 1;
    const int last = sceneNumber == 0 ? compiler::kWholeMovie : sceneNumber - 1;
    const std::unique_ptr<engine::CMovie> movie = compiler::BuildMovie(*project, first, last);
    if (!movie->WriteSwf(outPath)) {
        std::fprintf(stderr, "kinorama: cannot write %s\n", outPath.c_str());
        return 1;
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(outPath, error);
    const std::string what =
        sceneNumber == 0 ? std::string("whole movie") : "scene " + std::to_string(sceneNumber);
    std::printf("wrote %s: %s, %zu frames, %llu bytes\n", outPath.c_str(), what.c_str(),
                movie->m_frames.size(), error ? 0ULL : static_cast<unsigned long long>(size));
    return 0;
}

// Compiles the demonstration project and prints the absolute path of its movie.
int Demo(const std::string& path) {
    const auto project = BuildDemoProject();
    if (!compiler::WriteMovie(*project, path, 0, compiler::kWholeMovie)) {
        std::fprintf(stderr, "kinorama: cannot write %s\n", path.c_str());
        return 1;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    std::printf("%s\n", error ? path.c_str() : absolute.lexically_normal().c_str());
    return 0;
}

}  // namespace

int Run(int argc, char** argv) {
    if (argc < 2) {
        Usage(stderr);
        return 2;
    }
    const std::string_view command = argv[1];
    if (command == "dump" && argc == 3) return Dump(argv[2]);
    if (command == "dump" && argc == 4 && std::string_view(argv[2]) == "--json") return DumpJson(argv[3]);
    if (command == "dump" && argc == 4 && std::string_view(argv[3]) == "--json") return DumpJson(argv[2]);
    if (command == "info" && argc == 3) return Info(argv[2], false);
    if (command == "info" && argc == 4 && std::string_view(argv[2]) == "--json") return Info(argv[3], true);
    if (command == "info" && argc == 4 && std::string_view(argv[3]) == "--json") return Info(argv[2], true);
    if (command == "compile" && argc == 4) return Compile(argv[2], argv[3], 0);
    if (command == "compile" && argc == 6 && std::string_view(argv[4]) == "--scene") {
        int scene = 0;
        if (!ParseSceneNumber(argv[5], scene)) {
            std::fprintf(stderr, "kinorama: --scene wants a scene number from 1, not %s\n", argv[5]);
            return 2;
        }
        return Compile(argv[2], argv[3], scene);
    }
    if (command == "demo" && argc <= 3) return Demo(argc == 3 ? argv[2] : "kinorama-demo.swf");
    if (command == "help" || command == "--help" || command == "-h") {
        Usage(stdout);
        return 0;
    }
    Usage(stderr);
    return 2;
}

}  // namespace kino::cli
