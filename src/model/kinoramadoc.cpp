/*
 * Keeps one project in m_pData together with its file path and modified flag, and reports every
 * failure through m_sink instead of throwing. Load reads and parses the whole file before anything
 * is replaced, so the open project changes only on success. OpenDocument copies a file that has a
 * twin path, loads the twin, and converts it only when the copy was made now. Each save goes
 * through WriteTo, which encodes first and then writes atomically; only SaveAs and Save update the
 * path and the flag.
 */
#include "model/kinoramadoc.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

#include "model/archiveexception.h"
#include "model/projectfile.h"
#include "model/vfbconversion.h"
#include "platform/files.h"

namespace kino::model {

namespace {

// The message with each %s replaced by the next argument, in order.
std::string Format(const char* pattern, std::initializer_list<std::string> args) {
    // Example: "Opening file: %s" with {"a.krm"} gives "Opening file: a.krm"; a %s with no
    // argument left stays as it is, and extra arguments are ignored.
    std::string out;
    auto next = args.begin();
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 's' && next != args.end()) {
            out += *next++;
            // Steps past the 's' as well; the loop's own ++p then moves beyond the pair.
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace

void CKinoramaDoc::NewDocument() {
    auto data = std::make_unique<CVFBData>();
    data->AppendScene(std::make_unique<CVFBFrame>());
    // The previous project is freed here, replaced by one holding a single scene.
    m_pData = std::move(data);
    m_pathName.clear();
    m_modified = false;
}

void CKinoramaDoc::Report(const std::string& message) const {
    if (m_sink) m_sink(message);
}

bool CKinoramaDoc::Load(const std::string& path) {
    std::vector<uint8_t> bytes;
    // A read error leaves the open project, its path and its flag untouched.
    if (const auto kind = platform::ReadWholeFile(path, bytes); kind != platform::FileErrorKind::None) {
        Report(platform::FileErrorMessage(kind, path));
        return false;
    }
    std::unique_ptr<CVFBData> project;
    try {
        project = ReadProjectBytes(bytes);
    } catch (const CArchiveException& e) {
        Report(CArchiveException::MessageFor(e.GetCause(), path));
        return false;
    }
    // Assigned only after parsing succeeded, so a bad file never replaces the open project.
    m_pData = std::move(project);
    m_pathName = path;
    m_modified = false;
    return true;
}

bool CKinoramaDoc::OpenDocument(const std::string& path) {
    const std::string twin = KrmTwinPath(path);
    // Without a twin path, the file itself is the document.
    if (twin.empty()) return Load(path);

    // When the copy fails, the twin already on the disk is opened as it is and is not converted
    // again.
    const bool copied = platform::CopyFileNoOverwrite(path, twin) == platform::FileErrorKind::None;
    if (!copied) Report(Format("An KRM file of the same name already exists.\nOpening file: %s", {twin}));
    if (!Load(twin)) return false;
    if (copied && ConvertVfbProject(*m_pData, m_sink) != 0) {
        Report(Format("VFB File: %s\nConverted to\nKRM File: %s", {path, twin}));
        // The twin on the disk is still the old file's copy: the converted project is
        // not saved until the user says so.
        m_modified = true;
    }
    return true;
}

bool CKinoramaDoc::OpenRecovered(const std::string& copyPath, const std::string& originalPath) {
    if (!Load(copyPath)) return false;
    m_pathName = originalPath;
    // Load set the path to the copy; the original path is put back so that a later Save writes
    // there.
    m_modified = true;
    return true;
}

CKinoramaDoc::SaveResult CKinoramaDoc::WriteTo(const std::string& path, bool reportCreation) {
    std::vector<uint8_t> bytes;
    try {
        bytes = WriteProjectBytes(*m_pData);
    } catch (const CArchiveException& e) {
        Report(CArchiveException::MessageFor(e.GetCause(), path));
        return SaveResult::Failed;
    }
    bool created = false;
    const auto kind = platform::WriteFileAtomically(path, bytes, &created);
    if (kind == platform::FileErrorKind::None) return SaveResult::Saved;
    // A file that could not be created is silent only when the caller asked for that, as
    // SaveToPath does.
    if (!created && !reportCreation) return SaveResult::NotCreated;
    Report(platform::FileErrorMessage(kind, path));
    return SaveResult::Failed;
}

bool CKinoramaDoc::SaveAs(const std::string& path) {
    if (!m_pData) return false;
    if (WriteTo(path, true) != SaveResult::Saved) return false;
    m_pathName = path;
    m_modified = false;
    return true;
}

bool CKinoramaDoc::Save() {
    // Without a file there is nothing to save to, and no message is given.
    if (m_pathName.empty()) return false;
    return SaveAs(m_pathName);
}

bool CKinoramaDoc::SaveToPath(const std::string& path) {
    if (!m_pData) return false;
    // The document's path and modified flag stay as they were.
    return WriteTo(path, false) == SaveResult::Saved;
}

}  // namespace kino::model
