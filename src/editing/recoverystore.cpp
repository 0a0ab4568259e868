/*
 * Keeps one slot per running editor in a private folder: a lock file flocked for the editor's
 * life, a project copy, and a line-based record naming the original file. Claim creates and locks
 * the slot. Write, Discard and Release act only on a claimed slot, and Write lays down the copy
 * before the record. Scan tells dead slots from live ones by trying to take their flock, which
 * fails while a live editor holds it. It then checks each dead slot's record and copy, removing or
 * setting aside whatever cannot be offered, and Remove deletes one dead slot under the same lock.
 */
#include "editing/recoverystore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <span>

#include "model/archiveexception.h"
#include "model/projectfile.h"
#include "platform/files.h"

namespace kino::editing {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSlotPrefix = "editor-";
constexpr const char* kLock = ".lock";
constexpr const char* kCopy = ".krm";
constexpr const char* kRecord = ".record";
// The first line of a record must equal this exactly, so a file in any other layout is rejected.
constexpr const char* kRecordHeader = "Kinorama recovery 1";
// A record holds a path and two numbers; anything longer is not one.
constexpr size_t kMaxRecordBytes = 16384;

struct CRecord {
    std::string originalPath;
    int64_t writtenAt = 0;
    int64_t originalTime = -1;
};

// tv_sec 2 and tv_nsec 5 give 2000000005.
int64_t Nanoseconds(const struct timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The modification time of a file, or -1 when there is none.
int64_t ModificationTime(const std::string& path) {
    struct stat st {};
    // Anything but a regular file, such as a folder at that path, counts as missing.
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return Nanoseconds(st.st_mtim);
}

// Paths may hold any byte but NUL; the record is line based, so line feeds and the
// escape character itself are escaped.
std::string Escape(const std::string& text) {
    // A backslash is doubled and a line feed becomes a backslash followed by n, so every path fits
    // on a single line.
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

// Reverses Escape; a lone trailing backslash, or any escape other than a doubled backslash or
// backslash n, rejects the text.
std::optional<std::string> Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        if (text[i] == '\\') {
            out += '\\';
        } else if (text[i] == 'n') {
            out += '\n';
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// Writes four lines, each ending in a line feed, in the order ParseRecord checks them.
std::string FormatRecord(const CRecord& record) {
    return std::string(kRecordHeader) + "\noriginal " + Escape(record.originalPath) + "\nwritten " +
           std::to_string(record.writtenAt) + "\noriginalTime " + std::to_string(record.originalTime) +
           "\n";
}

std::optional<int64_t> ParseNumber(const std::string& text) {
    // Twenty characters hold any signed 64-bit value, so longer text cannot be one.
    if (text.empty() || text.size() > 20) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Overflow and trailing characters, as in "12x", are rejected.
    if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
    return static_cast<int64_t>(value);
}

// The value of the line that starts with key and a blank.
std::optional<std::string> Field(const std::vector<std::string>& lines, size_t index,
                                 const std::string& key) {
    // The key must be followed by one blank; the value is everything after it, blanks included.
    if (index >= lines.size() || lines[index].compare(0, key.size() + 1, key + " ") != 0)
        return std::nullopt;
    return lines[index].substr(key.size() + 1);
}

std::optional<CRecord> ParseRecord(const std::vector<uint8_t>& bytes) {
    if (bytes.size() > kMaxRecordBytes) return std::nullopt;
    const std::string text(bytes.begin(), bytes.end());
    // The last line must end in a line feed, so a record cut short is rejected.
    if (text.find('\0') != std::string::npos || text.empty() || text.back() != '\n')
        return std::nullopt;
    std::vector<std::string> lines;
    // Because the text ends in a line feed, every find succeeds and no empty tail line is
    // produced.
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Exactly four lines are accepted, so an extra line or a blank line voids the record.
    if (lines.size() != 4 || lines[0] != kRecordHeader) return std::nullopt;
    const auto original = Field(lines, 1, "original");
    const auto written = Field(lines, 2, "written");
    const auto originalTime = Field(lines, 3, "originalTime");
    if (!original || !written || !originalTime) return std::nullopt;
    CRecord record;
    const auto path = Unescape(*original);
    const auto writtenAt = ParseNumber(*written);
    const auto time = ParseNumber(*originalTime);
    if (!path || !writtenAt || !time) return std::nullopt;
    record.originalPath = *path;
    record.writtenAt = *writtenAt;
    record.originalTime = *time;
    return record;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Holds an flock on a slot's lock file while a dead editor's files are looked at, so
// that two editors starting at once do not both handle them.
class CSlotLock {
public:
    explicit CSlotLock(const std::string& path) {
        // O_CREAT makes a look at a slot create its lock file if it is missing, and O_NOFOLLOW
        // refuses a symbolic link.
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        // The flock is non-blocking: a lock held elsewhere makes Held false at once instead of
        // waiting.
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    // Closing the descriptor drops the flock.
    ~CSlotLock() {
        if (m_fd >= 0) ::close(m_fd);
    }
    CSlotLock(const CSlotLock&) = delete;
    CSlotLock& operator=(const CSlotLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Removes every file of a slot, the lock file last (while it is still held).
void RemoveSlotFiles(const std::string& folder, const std::string& id) {
    std::error_code ec;
    // The dot stops a slot from matching a longer id: "editor-ab." does not match
    // "editor-abc.krm".
    const std::string prefix = id + ".";
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0 && name != id + kLock)
            ::unlink(it->path().c_str());
    }
    ::unlink((folder + "/" + id + kLock).c_str());
}

}  // namespace

std::string CRecoveryStore::DefaultFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // Only absolute values are used; a relative XDG_STATE_HOME falls back to HOME.
    if (state != nullptr && state[0] == '/') return std::string(state) + "/kinorama";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/kinorama";
    return {};
}

CRecoveryStore::CRecoveryStore(std::string folder) : m_folder(std::move(folder)) {}

CRecoveryStore::~CRecoveryStore() {
    if (m_lockFd >= 0) ::close(m_lockFd);
}

std::string CRecoveryStore::SlotPath(const std::string& id, const char* extension) const {
    return m_folder + "/" + id + extension;
}

std::string CRecoveryStore::CopyPath() const { return m_id.empty() ? std::string() : SlotPath(m_id, kCopy); }

bool CRecoveryStore::Claim() {
    if (m_lockFd >= 0) return true;
    // An empty folder also makes Scan return nothing.
    if (m_folder.empty()) return false;
    std::error_code ec;
    // Errors here are ignored, because the lstat check below decides.
    fs::create_directories(m_folder, ec);
    struct stat st {};
    // lstat does not follow links, so a symbolic link in place of the folder, or a folder owned by
    // another user, is refused.
    if (::lstat(m_folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    // A folder with any other permissions is set to 0700, and if that fails the folder is refused.
    if ((st.st_mode & 0777) != 0700 && ::chmod(m_folder.c_str(), 0700) != 0) return false;
    // The unique part comes from mkstemps; the file gets its lock before it takes the
    // name ".lock", so no other editor ever sees an unlocked new slot.
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string temp = m_folder + "/" + kSlotPrefix + "XXXXXX.new";
        // A suffix length of 4 keeps ".new" after the random characters, so
        // "<folder>/editor-Ab12Cd.new" yields the id "editor-Ab12Cd".
        const int fd = ::mkstemps(temp.data(), 4);
        if (fd < 0) return false;
        const std::string id = fs::path(temp).stem().string();
        // A name that any earlier slot still uses is skipped, so the files of a dead editor are
        // never adopted.
        const bool taken = platform::FileExists(SlotPath(id, kLock)) ||
                           platform::FileExists(SlotPath(id, kRecord)) ||
                           platform::FileExists(SlotPath(id, kCopy));
        if (taken || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
            std::rename(temp.c_str(), SlotPath(id, kLock).c_str()) != 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            continue;
        }
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        m_lockFd = fd;
        m_id = id;
        return true;
    }
    // After sixteen unusable names, Claim gives up.
    return false;
}

bool CRecoveryStore::Write(const model::CVFBData& project, const std::string& originalPath,
                           std::string* error) {
    if (m_lockFd < 0) return false;
    auto fail = [&](const std::string& message) {
        if (error != nullptr) *error = message;
        return false;
    };
    std::vector<uint8_t> bytes;
    try {
        // The project is serialized in memory first, so a failure leaves the previous copy
        // untouched.
        bytes = model::WriteProjectBytes(project);
    } catch (const model::CArchiveException& e) {
        return fail(model::CArchiveException::MessageFor(e.GetCause(), CopyPath()));
    }
    if (const auto kind = platform::WriteFileAtomically(CopyPath(), bytes);
        kind != platform::FileErrorKind::None)
        return fail(platform::FileErrorMessage(kind, CopyPath()));
    // The copy's time is taken after it is written; the original's time is -1 when the project is
    // untitled or its file is missing.
    const CRecord record{originalPath, ModificationTime(CopyPath()), ModificationTime(originalPath)};
    const std::string text = FormatRecord(record);
    const std::string recordPath = SlotPath(m_id, kRecord);
    // The record is written second, so a crash in between leaves the previous record, or none on a
    // first write.
    if (const auto kind = platform::WriteFileAtomically(
            recordPath, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        kind != platform::FileErrorKind::None)
        return fail(platform::FileErrorMessage(kind, recordPath));
    return true;
}

void CRecoveryStore::Discard() {
    if (m_lockFd < 0) return;
    // The record first: a copy without a record is never offered.
    ::unlink(SlotPath(m_id, kRecord).c_str());
    ::unlink(SlotPath(m_id, kCopy).c_str());
}

void CRecoveryStore::Release() {
    if (m_lockFd < 0) return;
    // Discard runs first, so the copy and record go before the remaining slot files and the lock.
    Discard();
    RemoveSlotFiles(m_folder, m_id);
    ::close(m_lockFd);
    // Closing releases the flock; after the reset IsClaimed is false and other calls do nothing
    // until Claim runs again.
    m_lockFd = -1;
    m_id.clear();
}

CRecoveryScan CRecoveryStore::Scan() const {
    CRecoveryScan scan;
    if (m_folder.empty()) return scan;
    std::set<std::string> ids;
    std::error_code ec;
    for (fs::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, std::strlen(kSlotPrefix), kSlotPrefix) != 0) continue;
        // A slot that an editor began to claim: locked while it is being claimed, so
        // one without a lock was left by an editor that died at that moment.
        if (EndsWith(name, ".new")) {
            // A ".new" file whose lock can be taken was left by an unfinished claim, while one
            // still locked belongs to an editor that is claiming right now.
            const CSlotLock claiming(it->path().string());
            if (claiming.Held()) ::unlink(it->path().c_str());
            continue;
        }
        for (const char* extension : {kLock, kRecord, kCopy}) {
            // The set merges a slot's lock, record and copy into one id: "editor-Ab12Cd.lock" and
            // "editor-Ab12Cd.krm" both give "editor-Ab12Cd".
            if (EndsWith(name, extension)) ids.insert(name.substr(0, name.size() - std::strlen(extension)));
        }
    }
    for (const std::string& id : ids) {
        if (id == m_id || id.find('.') != std::string::npos) continue;
        // The lock stays held for the rest of this slot's handling, so no other editor acts on its
        // files in the meantime.
        const CSlotLock lock(SlotPath(id, kLock));
        if (!lock.Held()) continue;  // a running editor's slot
        const std::string copyPath = SlotPath(id, kCopy);
        std::vector<uint8_t> recordBytes;
        const bool hasCopy = platform::FileExists(copyPath);
        const bool hasRecord =
            platform::ReadWholeFile(SlotPath(id, kRecord), recordBytes) == platform::FileErrorKind::None;
        // With no copy there is nothing to offer, so the slot's leftovers are removed.
        if (!hasCopy) {
            RemoveSlotFiles(m_folder, id);
            continue;
        }
        std::optional<CRecord> record;
        if (hasRecord) record = ParseRecord(recordBytes);
        // A record that exists but does not parse leaves readable false, so the copy is set aside
        // as damaged.
        bool readable = record.has_value();
        if (readable) {
            std::vector<uint8_t> bytes;
            try {
                // The copy must load as a project, not merely exist.
                readable = platform::ReadWholeFile(copyPath, bytes) == platform::FileErrorKind::None &&
                           model::ReadProjectBytes(bytes) != nullptr;
            } catch (const model::CArchiveException&) {
                readable = false;
            }
        } else if (!hasRecord) {
            // The editor died between writing the copy and its record: its first
            // copy is unfinished business, not a recovery.
            RemoveSlotFiles(m_folder, id);
            continue;
        }
        if (!readable) {
            // The id "editor-Ab12Cd" is set aside as "damaged-Ab12Cd.krm", which lacks the slot
            // prefix and so is not collected by later scans.
            const std::string aside = m_folder + "/damaged-" + id.substr(std::strlen(kSlotPrefix)) + kCopy;
            std::rename(copyPath.c_str(), aside.c_str());
            scan.problems.push_back("The recovered project " + copyPath +
                                    " cannot be read and was set aside as " + aside + ".");
            RemoveSlotFiles(m_folder, id);
            continue;
        }
        CRecoverable offer{id, copyPath, record->originalPath, ModificationTime(copyPath),
                           ModificationTime(record->originalPath)};
        // An untitled copy is always offered; a titled one is offered only when its original is
        // older, so a missing original (-1) keeps it.
        if (!offer.originalPath.empty() && offer.originalTime >= offer.copyTime) {
            RemoveSlotFiles(m_folder, id);
            continue;
        }
        scan.offers.push_back(std::move(offer));
    }
    // The copies are sorted newest first.
    std::sort(scan.offers.begin(), scan.offers.end(),
              [](const CRecoverable& a, const CRecoverable& b) { return a.copyTime > b.copyTime; });
    return scan;
}

bool CRecoveryStore::Remove(const CRecoverable& recoverable) const {
    // An empty id, this editor's own slot and any id containing a slash are refused, so only names
    // directly inside the folder are touched.
    if (recoverable.id.empty() || recoverable.id == m_id ||
        recoverable.id.find('/') != std::string::npos)
        return false;
    const CSlotLock lock(SlotPath(recoverable.id, kLock));
    // A lock that cannot be taken means the editor is still alive.
    if (!lock.Held()) return false;
    RemoveSlotFiles(m_folder, recoverable.id);
    return true;
}

}  // namespace kino::editing
