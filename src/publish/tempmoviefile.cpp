/*
 * Compiles the whole project to SWF bytes and writes them to a file of its own in the temporary
 * folder. The object owns that file: it deletes it on Remove, before each new Compile and in its
 * destructor. Path and Size describe the current file only.
 */
#include "publish/tempmoviefile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "compiler/compilemovie.h"

namespace kino::publish {

std::string TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    if (folder == nullptr || *folder == '\0') return "/tmp";
    return folder;
}

CTempMovieFile::~CTempMovieFile() { Remove(); }

void CTempMovieFile::Remove() {
    // A failed delete is ignored, but the path is cleared anyway, so a second Remove does nothing.
    if (!m_path.empty()) std::remove(m_path.c_str());
    m_path.clear();
    m_size = 0;
}

bool CTempMovieFile::Compile(model::CVFBData& project, const compiler::CCompileCancel* cancel) {
    // The old file goes first, so a failed compile leaves no file behind.
    Remove();
    const std::unique_ptr<engine::CMovie> movie =
        compiler::BuildMovie(project, 0, compiler::kWholeMovie, cancel);
    if (movie == nullptr) return false;
    const std::vector<uint8_t> bytes = movie->WriteSwfToBytes();
    // mkstemps fills in the unique part before the extension and creates the file with
    // mode 0600: the project's pictures and sounds are nobody else's to read.
    std::string path = TemporaryFolder() + "/TempXXXXXX.vts";
    // The 4 is the length of ".vts", the suffix mkstemps keeps after the six X's it replaces.
    const int fd = ::mkstemps(path.data(), 4);
    if (fd < 0) return false;
    size_t done = 0;
    bool written = true;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted write is retried, while a zero-byte write counts as failure so the loop
        // cannot spin forever.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            written = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // A failing close also counts as a failed write, since buffered data may not have reached the
    // file.
    if (::close(fd) != 0) written = false;
    if (!written) {
        std::remove(path.c_str());
        return false;
    }
    m_path = std::move(path);
    m_size = bytes.size();
    return true;
}

}  // namespace kino::publish
