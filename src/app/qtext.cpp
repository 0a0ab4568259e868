/*
 * Converts text between Qt's UTF-16 strings and the project's single-byte code page. Decoding goes
 * through the platform codec to UTF-8, and encoding goes through the local table. File paths are
 * converted separately, through the file system's own name encoding.
 */
#include "app/qtext.h"

#include <array>

#include <QFile>

#include "platform/textcodec.h"

namespace kino::app {

namespace {

// The characters of bytes 0x80 to 0x9F; 0 where the code page defines none.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Bytes below 0x80 and from 0xA0 to 0xFF equal their code points. Any other character is looked up
// in the table: a match at index i gives byte 0x80 + i, and no match gives '?'.
char ToCodePage(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c && c != 0) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

QString FromProjectText(const std::string& text) { return QString::fromStdString(platform::Cp1252ToUtf8(text)); }

std::string ToProjectText(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    // Each UTF-16 unit gives exactly one byte, so the result is always text.size() long. For
    // example, U+00E9 falls in the 0xA0 to 0xFF range and becomes byte 0xE9.
    for (const QChar c : text) bytes.push_back(ToCodePage(c.unicode()));
    return bytes;
}

QString FromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace kino::app
