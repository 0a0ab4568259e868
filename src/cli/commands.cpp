/*
 * Runs the kinorama command line. Run handles program-wide help and version, then finds the
 * command named by the first word in kCommands. It answers that command's --help, parses the
 * remaining words with ParseArguments against the command's OptionSpec, checks the word count and
 * calls the command's run function. The helpers here read input files, report failures on stderr
 * prefixed "kinorama" and write results to stdout. They return 0 on success and 1 when reading,
 * compiling or writing fails, while usage mistakes found here give 2.
 */
#include "cli/commands.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/arguments.h"
#include "cli/demoproject.h"
#include "cli/render.h"
#include "cli/serve.h"
#include "cli/projectinfo.h"
#include "cli/publishdisk.h"
#include "cli/publishservice.h"
#include "cli/readerview.h"
#include "cli/swfdump.h"
#include "compiler/compilemovie.h"
#include "model/archiveexception.h"
#include "model/projectfile.h"
#include "platform/files.h"

namespace kino::cli {

namespace {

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
    // fwrite with the string's size writes the whole text, even if it contains a NUL byte that
    // printf's %s would stop at.
    const std::string text = DumpSwf(bytes) + DescribeReadMovie(bytes);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

// The import's view alone, as JSON for scripts; a file that the import refuses is an error.
int DumpJson(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadInput(path, bytes)) return 1;
    // The refused case is the empty result tested here. Unlike Dump, the JSON form then prints
    // nothing to stdout and fails with status 1.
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
    // ReadProjectBytes signals a bad file by throwing CArchiveException. Its cause is turned into
    // a message naming the path, and null is returned so callers simply exit with 1.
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
    // Nine digits at most keeps value * 10 within int, since 999999999 fits. "12" gives 1, then
    // 12. "0" or "000" still sets scene to 0 but returns false.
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
    // Only a number from --scene can be out of range, because 0 never exceeds the count. For
    // example, --scene 4 on a three-scene project fails here with status 1.
    if (sceneNumber > scenes) {
        std::fprintf(stderr, "kinorama: %s has no scene %d (it has %d)\n", projectPath.c_str(),
                     sceneNumber, scenes);
        return 1;
    }
    // Turns the 1-based scene into BuildMovie's 0-based range. --scene 2 gives first = last = 1,
    // and 0 gives scenes 0 through kWholeMovie.
    const int first = sceneNumber == 0 ? 0 : sceneNumber - 1;
    const int last = sceneNumber == 0 ? compiler::kWholeMovie : sceneNumber - 1;
    const std::unique_ptr<engine::CMovie> movie = compiler::BuildMovie(*project, first, last);
    if (!movie->WriteSwf(outPath)) {
        std::fprintf(stderr, "kinorama: cannot write %s\n", outPath.c_str());
        return 1;
    }
    // The error_code overload does not throw. When the size cannot be read, the report says 0
    // bytes instead of failing, because the movie is already written.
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
    // When the absolute path cannot be formed, the path is printed as given. Otherwise
    // lexically_normal drops "." and ".." segments from it.
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    std::printf("%s\n", error ? path.c_str() : absolute.lexically_normal().c_str());
    return 0;
}

// One command of the program: its words, what it does, its options, and what runs it.
struct Command {
    const char* name;
    const char* synopsis;  // after "kinorama NAME"
    const char* description;
    OptionSpec options;
    // Inclusive bounds on the plain words left after option parsing; Run enforces them before
    // calling run.
    size_t minWords, maxWords;
    // Called only after parsing and the word count check pass, so it may index words[0] through
    // words[minWords - 1] without checking.
    int (*run)(const Arguments&);
};

int RunDump(const Arguments& args) {
    return args.Has("--json") ? DumpJson(args.words[0]) : Dump(args.words[0]);
}

int RunInfo(const Arguments& args) { return Info(args.words[0], args.Has("--json")); }

int RunCompile(const Arguments& args) {
    int scene = 0;
    // Without --scene, scene stays 0 and the whole movie is compiled. A value that is not a number
    // from 1 is a usage error with status 2, so "--scene 0" is refused.
    if (const auto text = args.Value("--scene"); text && !ParseSceneNumber(*text, scene)) {
        std::fprintf(stderr, "kinorama: --scene wants a scene number from 1, not %s\n", text->c_str());
        return 2;
    }
    return Compile(args.words[0], args.words[1], scene);
}

int RunDemo(const Arguments& args) {
    // The default name is relative to the current directory, and Demo prints where it resolved.
    return Demo(args.words.empty() ? "kinorama-demo.swf" : args.words[0]);
}

int RunRenderCommand(const Arguments& args) { return RunRender(args); }

int RunServeCommand(const Arguments& args) { return RunServe(args); }

// To a folder with two words, to the hosting service with --service and one.
int RunPublish(const Arguments& args) {
    const bool service = args.Has("--service");
    // The table allows one or two words for publish. This narrows it to exactly one word with
    // --service and exactly two without, where --password-file is also refused. For example,
    // "publish p.krm out --service" fails here.
    if (args.words.size() != (service ? 1u : 2u) || (!service && args.Value("--password-file"))) {
        std::fprintf(stderr, "kinorama publish: give PROJECT.krm FOLDER, or PROJECT.krm --service\n");
        return 2;
    }
    if (service)
        return PublishToServiceCommand(args.words[0], args.Value("--password-file"), stdout, stderr);
    return PublishToDiskCommand(args.words[0], args.words[1]);
}

// kCommands keeps a pointer to this string's characters. It must therefore be defined above
// kCommands, so it is initialised first, and never be changed afterwards.
const std::string kPublishDescription =
    std::string(kPublishToDiskDescription) + "\n" + kPublishToServiceDescription;

// Usage lists the commands and Run searches for them in this order. Each entry gives the name,
// synopsis and description, then the options as {flags, valued}, then the minimum and maximum word
// counts and the run function.
const Command kCommands[] = {
    {"dump", "[--json] FILE.swf",
     "Prints the header and tags of a SWF file, then the movie as the graphic import reads it\n"
     "(every character with its new id, each frame's placements). --json prints only the\n"
     "import's view, as JSON, and fails when the import refuses the file.",
     {{"--json"}, {}}, 1, 1, RunDump},
    {"info", "[--json] PROJECT.krm",
     "Lists a project: canvas, colours and options, every scene with its objects and their\n"
     "effect tracks, the libraries and the imported movies. --json prints the same as JSON.",
     {{"--json"}, {}}, 1, 1, RunInfo},
    {"compile", "PROJECT.krm OUT.swf [--scene N]",
     "Compiles a project into a SWF 5 movie: the whole movie, or scene N alone (from 1) as\n"
     "Preview Scene does.",
     {{}, {"--scene"}}, 2, 2, RunCompile},
    {"render", "MOVIE.swf OUT [--frame N|last | --time S] [--width W] [--height H] [--fps F]",
     kRenderDescription, {{}, {"--frame", "--time", "--width", "--height", "--fps"}}, 2, 2,
     RunRenderCommand},
    {"demo", "[OUT.swf]",
     "Compiles the demonstration project (a picture, a text, a sound and the shipped graphics)\n"
     "and prints where the movie went (default kinorama-demo.swf).",
     {{}, {}}, 0, 1, RunDemo},
    {"publish", "PROJECT.krm FOLDER | PROJECT.krm --service [--password-file FILE]",
     kPublishDescription.c_str(), {{"--service"}, {"--password-file"}}, 1, 2, RunPublish},
    {"serve", "FOLDER [--port N]", kServeDescription, {{}, {"--port"}}, 1, 1, RunServeCommand},
};

void Usage(std::FILE* to) {
    std::fprintf(to, "usage: kinorama COMMAND [OPTIONS] ARGUMENTS\n");
    for (const Command& command : kCommands)
        std::fprintf(to, "       kinorama %s %s\n", command.name, command.synopsis);
    std::fprintf(to,
                 "       kinorama --help | --version\n"
                 "\"kinorama COMMAND --help\" says what a command does.\n");
}

// Error paths pass full as false so that only the usage line follows the error message.
void CommandUsage(std::FILE* to, const Command& command, bool full) {
    std::fprintf(to, "usage: kinorama %s %s\n", command.name, command.synopsis);
    if (full) std::fprintf(to, "\n%s\n", command.description);
}

}  // namespace

int Run(int argc, char** argv) {
    // With no command at all, the general usage goes to stderr with status 2.
    if (argc < 2) {
        Usage(stderr);
        return 2;
    }
    const std::string_view first = argv[1];
    if (first == "--help" || first == "-h" || first == "help") {
        // "help NAME" with exactly one known name prints that command's full help. An unknown name
        // or extra words fall back to the general usage, still with status 0.
        if (first == "help" && argc == 3) {
            for (const Command& command : kCommands)
                if (command.name == std::string_view(argv[2])) {
                    CommandUsage(stdout, command, true);
                    return 0;
                }
        }
        Usage(stdout);
        return 0;
    }
    if (first == "--version") {
        std::printf("kinorama %s\n", KINORAMA_VERSION);
        return 0;
    }
    for (const Command& command : kCommands) {
        if (command.name != first) continue;
        // --help anywhere before "--" asks for the command's usage.
        for (int i = 2; i < argc && std::string_view(argv[i]) != "--"; ++i) {
            if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
                CommandUsage(stdout, command, true);
                return 0;
            }
        }
        std::string error;
        // Parsing starts at argv[2], just after the command name.
        const std::optional<Arguments> args = ParseArguments(argc, argv, 2, command.options, error);
        if (!args) {
            std::fprintf(stderr, "kinorama %s: %s\n", command.name, error.c_str());
            CommandUsage(stderr, command, false);
            return 2;
        }
        // Checking the count here is what lets the run functions index words without checking.
        if (args->words.size() < command.minWords || args->words.size() > command.maxWords) {
            std::fprintf(stderr, "kinorama %s: %s\n", command.name,
                         args->words.size() < command.minWords ? "missing arguments"
                                                               : "too many arguments");
            CommandUsage(stderr, command, false);
            return 2;
        }
        return command.run(*args);
    }
    // Reached only when no table entry's name matches the first word.
    std::fprintf(stderr, "kinorama: unknown command %s\n", std::string(first).c_str());
    Usage(stderr);
    return 2;
}

}  // namespace kino::cli
