#pragma once

#include <memory>

#include "model/vfbdata.h"

namespace kino::model {

// The open project as the application holds it: the project data and whether it has
// changes not yet saved.
class CKinoramaDoc {
public:
    // A new project: one scene with the default settings, nothing to save yet.
    void NewDocument();

    CVFBData* GetData() const { return m_pData.get(); }
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    std::unique_ptr<CVFBData> m_pData;

private:
    bool m_modified = false;
};

}  // namespace kino::model
