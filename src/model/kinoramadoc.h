#pragma once

#include <functional>
#include <memory>
#include <string>

#include "model/vfbdata.h"

namespace kino::model {

// The open project as the application holds it: the project data, the file it belongs
// to and whether it has changes not yet saved. Failures the user must see go to the
// message sink (the editor shows them in message boxes, the command line prints them).
class CKinoramaDoc {
public:
    using MessageSink = std::function<void(const std::string&)>;

    explicit CKinoramaDoc(MessageSink sink = {}) : m_sink(std::move(sink)) {}

    // A new project: one scene with the default settings, no file, nothing to save yet.
    void NewDocument();

    // Opens a project file; a ".VFB" file of the old program is first copied to its
    // ".krm" twin, which then becomes the document. True when a project was loaded;
    // otherwise the error was reported and the previous project stays open unchanged.
    bool OpenDocument(const std::string& path);
    // Opens the recovered copy of a project that an editor left behind when it did not
    // exit cleanly: the project is the copy's, the document's file is originalPath
    // (empty for an untitled project), and it counts as modified, since that file does
    // not hold it.
    bool OpenRecovered(const std::string& copyPath, const std::string& originalPath);

    // Saves to the document's file (false without one). The file is replaced only
    // once the whole project is on the disk: a failure is reported and leaves the
    // previous file and the modified flag as they were.
    bool Save();
    // Saves to path, which becomes the document's file.
    bool SaveAs(const std::string& path);
    // Saves a copy to path, as after sending the presentation: false without a message
    // when the file cannot be created there; other failures are reported.
    bool SaveToPath(const std::string& path);

    CVFBData* GetData() const { return m_pData.get(); }
    const std::string& GetPathName() const { return m_pathName; }
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    std::unique_ptr<CVFBData> m_pData;

private:
    enum class SaveResult { Saved, NotCreated, Failed };
    // reportCreation: whether a file that cannot be created is reported too.
    SaveResult WriteTo(const std::string& path, bool reportCreation);
    bool Load(const std::string& path);
    void Report(const std::string& message) const;

    MessageSink m_sink;
    std::string m_pathName;
    bool m_modified = false;
};

}  // namespace kino::model
