/*
 * Starts programs through posix_spawn without a shell, and looks for helper programs on the disk.
 * Two owning wrappers hold the spawn file actions and the spawn attributes for a single start.
 * Each start builds a null-terminated argv of pointers into the caller's strings. RunProgram waits
 * for its own child, while StartProgram hands the wait to a detached thread. FindProgram passes
 * the running program's folder and the environment's PATH to FindProgramIn.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace kino::platform {

namespace {

// Owns the spawn file actions for the length of one start.
class CSpawnActions {
public:
    // m_ok records whether init succeeded, so the destructor destroys only an initialised object.
    CSpawnActions() { m_ok = ::posix_spawn_file_actions_init(&m_actions) == 0; }
    ~CSpawnActions() {
        if (m_ok) ::posix_spawn_file_actions_destroy(&m_actions);
    }
    CSpawnActions(const CSpawnActions&) = delete;
    CSpawnActions& operator=(const CSpawnActions&) = delete;

    // Opens /dev/null read-only as stdin and write-only as stdout and stderr. It stops at the
    // first failure and leaves m_ok false, so Ok then reports that failure.
    bool Silence() {
        for (int fd = 0; fd <= 2 && m_ok; ++fd) {
            const int flags = fd == 0 ? O_RDONLY : O_WRONLY;
            m_ok = ::posix_spawn_file_actions_addopen(&m_actions, fd, "/dev/null", flags, 0) == 0;
        }
        return m_ok;
    }
    bool Ok() const { return m_ok; }
    const posix_spawn_file_actions_t* Get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions{};
    bool m_ok = false;
};

// Owns the spawn attributes: the child starts with no signal blocked and with the
// default action for the signals a caller commonly ignores or catches, whatever the
// calling thread has set up.
class CSpawnAttributes {
public:
    // extraFlags is ORed into the flags; StartProgram uses it to add POSIX_SPAWN_SETSID.
    // m_initialised is kept apart from m_ok, so the attributes are destroyed even when a setter
    // fails.
    explicit CSpawnAttributes(short extraFlags = 0) {
        m_initialised = ::posix_spawnattr_init(&m_attributes) == 0;
        if (!m_initialised) return;
        sigset_t none, defaults;
        sigemptyset(&none);
        sigemptyset(&defaults);
        for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD}) sigaddset(&defaults, sig);
        m_ok = ::posix_spawnattr_setsigmask(&m_attributes, &none) == 0 &&
               ::posix_spawnattr_setsigdefault(&m_attributes, &defaults) == 0 &&
               ::posix_spawnattr_setflags(&m_attributes,
                                          static_cast<short>(POSIX_SPAWN_SETSIGMASK |
                                                             POSIX_SPAWN_SETSIGDEF | extraFlags)) == 0;
    }
    ~CSpawnAttributes() {
        if (m_initialised) ::posix_spawnattr_destroy(&m_attributes);
    }
    CSpawnAttributes(const CSpawnAttributes&) = delete;
    CSpawnAttributes& operator=(const CSpawnAttributes&) = delete;

    bool Ok() const { return m_ok; }
    const posix_spawnattr_t* Get() const { return &m_attributes; }

private:
    posix_spawnattr_t m_attributes{};
    bool m_initialised = false;
    bool m_ok = false;
};

// stat follows symlinks, and S_ISREG rejects folders, which access with X_OK can accept.
bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string DefaultSearchPath() {
    // confstr reports the size including the terminating NUL. A size of 0 means there is no value,
    // so a fixed list is used instead.
    const size_t size = ::confstr(_CS_PATH, nullptr, 0);
    if (size == 0) return "/bin:/usr/bin";
    std::string path(size, '\0');
    ::confstr(_CS_PATH, path.data(), size);
    path.resize(size - 1);  // the terminating NUL
    return path;
}

}  // namespace

std::optional<int> RunProgram(const std::string& program, const std::vector<std::string>& args,
                              ChildStreams streams) {
    // argv[0] is the program path itself, and posix_spawn needs the trailing nullptr. The pointers
    // point into program and args, so those strings must stay unchanged until posix_spawn returns.
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    CSpawnActions actions;
    if (!actions.Ok()) return std::nullopt;
    if (streams == ChildStreams::Silent && !actions.Silence()) return std::nullopt;

    CSpawnAttributes attributes;
    if (!attributes.Ok()) return std::nullopt;

    pid_t pid = 0;
    // posix_spawn returns an error number instead of setting errno; any nonzero result means no
    // child exists to wait for.
    if (::posix_spawn(&pid, program.c_str(), actions.Get(), attributes.Get(), argv.data(), environ) != 0)
        return std::nullopt;

    int status = 0;
    // The wait is retried after EINTR, so a signal arriving in this thread does not abandon the
    // child or leave it unreaped.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return std::nullopt;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // Follows the shell convention: a child killed by SIGKILL (9) gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return std::nullopt;
}

bool StartProgram(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    // POSIX_SPAWN_SETSID puts the child in a new session.
    CSpawnAttributes attributes(POSIX_SPAWN_SETSID);
    if (!attributes.Ok()) return false;
    pid_t pid = 0;
    // With no file actions, the child inherits the caller's open streams.
    if (::posix_spawn(&pid, program.c_str(), nullptr, attributes.Get(), argv.data(), environ) != 0)
        return false;
    // Collected in the background, so that it leaves no zombie and the caller never waits.
    std::thread([pid] {
        int status = 0;
        // The wait is retried only after EINTR; any other error ends the thread.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

std::string ProgramFolder() {
    // readlink neither terminates the string nor reports truncation. A result that fills the whole
    // buffer is therefore treated as unknown.
    std::string path(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<size_t>(n) >= path.size()) return {};
    path.resize(static_cast<size_t>(n));
    // For example, "/usr/bin/app" gives "/usr/bin"; a program directly in the root, "/app", gives
    // "".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return path.substr(0, slash);
}

std::string FindProgramIn(std::string_view name, std::string_view programFolder,
                          std::string_view searchPath) {
    if (name.empty()) return {};
    // A name containing '/' is checked exactly as given, so a relative one resolves against the
    // current folder.
    if (name.find('/') != std::string_view::npos) {
        std::string path(name);
        return IsExecutableFile(path) ? path : std::string();
    }
    if (!programFolder.empty()) {
        std::string beside(programFolder);
        if (beside.back() != '/') beside += '/';
        beside += name;
        if (IsExecutableFile(beside)) return beside;
    }
    size_t start = 0;
    for (;;) {
        // Walks the entries; for example, "/bin::/usr/bin" tries "/bin", "." and "/usr/bin". A
        // trailing ':' or an empty searchPath yields one final empty entry, which means ".".
        const size_t colon = searchPath.find(':', start);
        const std::string_view folder =
            searchPath.substr(start, colon == std::string_view::npos ? std::string_view::npos
                                                                      : colon - start);
        std::string candidate = folder.empty() ? std::string(".") : std::string(folder);
        if (candidate.back() != '/') candidate += '/';
        candidate += name;
        if (IsExecutableFile(candidate)) return candidate;
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    return {};
}

std::string FindProgram(std::string_view name) {
    // An unset PATH falls back to the confstr default. A set but empty PATH is passed on as it is,
    // which searches only the current folder.
    const char* path = std::getenv("PATH");
    return FindProgramIn(name, ProgramFolder(), path != nullptr ? std::string(path) : DefaultSearchPath());
}

}  // namespace kino::platform
