#pragma once

#include <string>

#include <QString>

namespace kino::app {

// Texts of the project (labels, object texts) are bytes of the Windows-1252 code page;
// paths are the file system's own bytes (UTF-8). These convert where they meet Qt.
QString FromProjectText(const std::string& text);
// Characters the code page lacks become '?'.
std::string ToProjectText(const QString& text);

QString FromPath(const std::string& path);
std::string ToPath(const QString& path);

}  // namespace kino::app
