#pragma once

#include <cstdint>
#include <string>

#include "compiler/compilecancel.h"
#include "model/vfbdata.h"

namespace kino::publish {

// The whole movie compiled for the size display and the upload ("Temp.vts"): a private
// file of the user's in the temporary folder ($TMPDIR, else /tmp), named "Temp" + a
// unique part + ".vts", never in the program folder, which the user may not be allowed
// to write. It is deleted when the object goes, which is when the publish page is left.
class CTempMovieFile {
public:
    CTempMovieFile() = default;
    ~CTempMovieFile();
    CTempMovieFile(const CTempMovieFile&) = delete;
    CTempMovieFile& operator=(const CTempMovieFile&) = delete;

    // Compiles the whole movie into a new file, deleting any earlier one. False when the
    // compile was cancelled or the file could not be created or written; no file is left
    // then.
    bool Compile(model::CVFBData& project, const compiler::CCompileCancel* cancel = nullptr);

    // Deletes the file now; nothing when there is none.
    void Remove();

    bool Exists() const { return !m_path.empty(); }
    const std::string& Path() const { return m_path; }  // empty when there is no file
    uint64_t Size() const { return m_size; }

private:
    std::string m_path;
    uint64_t m_size = 0;
};

// The temporary folder: $TMPDIR, else /tmp.
std::string TemporaryFolder();

}  // namespace kino::publish
