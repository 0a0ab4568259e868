#include "model/kinoramadoc.h"

namespace kino::model {

void CKinoramaDoc::NewDocument() {
    auto data = std::make_unique<CVFBData>();
    data->AppendScene(std::make_unique<CVFBFrame>());
    m_pData = std::move(data);
    m_modified = false;
}

}  // namespace kino::model
