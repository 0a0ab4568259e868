#pragma once

#include <QString>

namespace kino::preview {

// What the SWF browser gives back after OK: the chosen file's full path and the folder
// it showed last.
struct CSwfChoice {
    QString file;
    QString folder;
};

}  // namespace kino::preview
