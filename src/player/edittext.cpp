/*
 * Turns an edit text field's text into one odd-even path of glyph outlines in twips, to be drawn
 * in the field's colour. VisibleText first strips HTML tags and entities and masks password
 * characters. LayOutEditText builds a CGlyphSource, which takes outlines either from the embedded
 * font or from a system face. BreakLines then splits the text into lines, measuring them with that
 * source's advances. Each line is placed using the margins, indent and alignment, and its glyphs
 * are added at the line's baseline until the next line would start below the field.
 */
#include "player/edittext.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/platformfonts.h"
#include "player/charactertable.h"
#include "swf/defineedittext.h"
#include "swf/definefont.h"

namespace kino::player {

namespace {

constexpr double kGutter = 40;  // twips: 2 pixels inside the field's edge
// Embedded outlines use a 1024-unit em; a 240-twip font scales them by 240 / 1024.
constexpr double kGlyphEm = 1024.0;
constexpr double kTwipsPerPixel = 20.0;
constexpr size_t kMaxCharacters = 65536;  // a field never lays out more

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view word) {
    // Only the text side is lowered, so word must be given in lower case.
    if (at + word.size() > text.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
    return true;
}

std::string StripHtml(std::string_view html) {
    std::string out;
    // Stops once the output reaches the cap, however long the markup is.
    for (size_t i = 0; i < html.size() && out.size() < kMaxCharacters;) {
        const char c = html[i];
        if (c == '<') {
            const size_t close = html.find('>', i);
            // An unclosed '<' ends the text; everything after it is dropped.
            if (close == std::string_view::npos) break;
            // The tag including both angle brackets, compared case-insensitively.
            const std::string_view tag = html.substr(i, close - i + 1);
            // A new paragraph or a line break starts a new line.
            if (StartsWithNoCase(tag, 0, "<br") || StartsWithNoCase(tag, 0, "</p")) out += '\n';
            i = close + 1;
            continue;
        }
        if (c == '&') {
            // Known entities are matched case-insensitively. Others, such as numeric ones, are not
            // decoded: the '&' is copied and scanning goes on.
            static const std::pair<std::string_view, char> kEntities[] = {
                {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
                {"&nbsp;", ' '}};
            bool matched = false;
            for (const auto& [name, value] : kEntities) {
                if (StartsWithNoCase(html, i, name)) {
                    out += value;
                    i += name.size();
                    matched = true;
                    break;
                }
            }
            if (matched) continue;
        }
        out += c;
        ++i;
    }
    // Drops the single newline a closing "</p>" of the last paragraph leaves behind.
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// Where glyphs come from: the embedded font's outlines or a system face.
class CGlyphSource {
public:
    CGlyphSource(const swf::CDefineEditText& field, CCharacterTable& characters)
        : characters_(characters), height_(field.m_fontHeight) {
        // font stays null when the field names no font.
        const auto* font = field.m_hasFont != 0
                               ? characters.As<swf::CDefineFont>(static_cast<uint16_t>(field.m_fontId), CharacterKind::Font)
                               : nullptr;
        // Outlines are used only when the field asks for them and the font has glyphs. Otherwise
        // the text is drawn with a system face named by the font, or by the field's font class.
        if (font != nullptr && field.m_useOutlines != 0 && !font->m_glyphs.empty()) {
            font_ = font;
            fontId_ = static_cast<uint16_t>(field.m_fontId);
            const double scale = height_ / kGlyphEm;
            // Falls back to 80% and 20% of the height when the font has no metrics: 240 twips
            // gives 192 and 48.
            ascent_ = font->m_ascent > 0 ? font->m_ascent * scale : height_ * 0.8;
            descent_ = font->m_descent > 0 ? font->m_descent * scale : height_ * 0.2;
            return;
        }
        // A version-1 font keeps its name in its font info.
        std::string name = font != nullptr ? (font->m_version == 1 ? font->m_fontInfo.m_name : font->m_name)
                                            : field.m_fontClass;
        if (name.empty() || name == "_sans") name = "Arial";
        else if (name == "_serif") name = "Times New Roman";
        else if (name == "_typewriter") name = "Courier New";
        const bool bold = font != nullptr && (font->m_bold != 0 || font->m_fontInfo.m_bold != 0);
        const bool italic = font != nullptr && (font->m_italic != 0 || font->m_fontInfo.m_italic != 0);
        // Whole pixels: 240 twips is 12 px. Sizes outside 1..2000 px get no face and fall back to
        // the height-based metrics and advances.
        const auto pixels = static_cast<int32_t>(std::lround(height_ / kTwipsPerPixel));
        if (pixels > 0 && pixels <= 2000)
            face_ = engine::PlatformFonts().CreateFace(name, -pixels, bold ? 700 : 400, italic);
        if (face_) {
            const swf::FontFaceMetrics metrics = face_->Metrics();
            ascent_ = metrics.ascent * kTwipsPerPixel;
            // The descent is stored as a positive distance whatever the sign of macDescent.
            descent_ = std::abs(metrics.macDescent) * kTwipsPerPixel;
        } else {
            ascent_ = height_ * 0.8;
            descent_ = height_ * 0.2;
        }
    }

    double Ascent() const { return ascent_; }
    double Descent() const { return descent_; }

    // The advance of each character of a line, in twips.
    std::vector<double> Advances(std::string_view line) const {
        std::vector<double> advances;
        if (font_ != nullptr) {
            const double scale = height_ / kGlyphEm;
            for (char c : line) {
                // A character missing from the font advances half the height. A glyph past the
                // advance table advances by its outline's right edge plus 5% of the height.
                const int glyph = GlyphIndex(static_cast<uint8_t>(c));
                double advance = height_ * 0.5;
                if (glyph >= 0 && static_cast<size_t>(glyph) < font_->m_advances.size())
                    advance = font_->m_advances[static_cast<size_t>(glyph)] * scale;
                else if (glyph >= 0)
                    advance = characters_.GlyphOf(fontId_, glyph).boundingRect().right() * scale + height_ * 0.05;
                advances.push_back(advance);
            }
        } else if (face_) {
            for (int32_t px : face_->PlacementAdvances(line)) advances.push_back(px * kTwipsPerPixel);
            // Ensures one advance per character, since callers index advances by character
            // position.
            advances.resize(line.size(), 0);
        } else {
            advances.assign(line.size(), height_ * 0.5);
        }
        return advances;
    }

    // The character's outline in twips, its origin at (x, baseline).
    QPainterPath Glyph(uint8_t code) {
        if (font_ != nullptr) {
            const int glyph = GlyphIndex(code);
            // A character missing from the embedded font draws nothing but still advances.
            if (glyph < 0) return {};
            const double scale = height_ / kGlyphEm;
            return QTransform::fromScale(scale, scale).map(characters_.GlyphOf(fontId_, glyph));
        }
        if (!face_) return {};
        // Face outlines are cached by character code. Embedded outlines are rescaled on every
        // call.
        const auto cached = faceGlyphs_.find(code);
        if (cached != faceGlyphs_.end()) return cached->second;
        std::vector<swf::FontOutlineContour> contours;
        std::string error;
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        // If the face gives no outline, an empty path is cached and the character draws nothing.
        if (face_->GlyphOutline(code, contours, error)) {
            // 16.16 pixels, y up, to twips, y down.
            const auto at = [](const swf::FontOutlinePoint& p) {
                // A point at x = 131072 (2.0 px) becomes 40 twips; y is negated.
                return QPointF(p.x / 65536.0 * kTwipsPerPixel, -p.y / 65536.0 * kTwipsPerPixel);
            };
            for (const auto& contour : contours) {
                path.moveTo(at(contour.start));
                for (const auto& curve : contour.curves) {
                    // Line segments, and curves with fewer than two points, go straight through
                    // their points.
                    if (curve.kind == swf::FontOutlineCurve::Kind::Line || curve.points.size() < 2) {
                        for (const auto& p : curve.points) path.lineTo(at(p));
                        continue;
                    }
                    // Consecutive control points imply the on-curve point between them.
                    for (size_t i = 0; i + 1 < curve.points.size(); ++i) {
                        const QPointF control = at(curve.points[i]);
                        // After the last control point comes the real end point rather than an
                        // implied midpoint.
                        const QPointF end = i + 2 == curve.points.size()
                                                ? at(curve.points[i + 1])
                                                : (control + at(curve.points[i + 1])) / 2;
                        path.quadTo(control, end);
                    }
                }
                path.closeSubpath();
            }
        }
        return faceGlyphs_.emplace(code, path).first->second;
    }

private:
    int GlyphIndex(uint8_t code) const {
        // Linear search: the position in the code table is the glyph index used for advances and
        // GlyphOf.
        const std::vector<uint16_t>& codes = font_->m_version == 1 ? font_->m_fontInfo.m_codes : font_->m_codes;
        for (size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == code) return static_cast<int>(i);
        return -1;
    }

    CCharacterTable& characters_;
    double height_;
    const swf::CDefineFont* font_ = nullptr;
    int fontId_ = 0;
    std::unique_ptr<swf::CFontFace> face_;
    std::unordered_map<uint8_t, QPainterPath> faceGlyphs_;
    double ascent_ = 0, descent_ = 0;
};

// The text's lines: paragraphs split at line ends, and at spaces where a line would run
// wider than width when wrapping.
std::vector<std::string> BreakLines(std::string_view text, const CGlyphSource& glyphs, double width,
                                    double indent, bool wrap) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Using <= lets a trailing line break produce a final empty line: "a\n" gives "a" and "".
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string paragraph(text.substr(start, end - start));
        bool first = true;
        // Each round measures what is left of the paragraph and breaks off one line.
        while (wrap && !paragraph.empty()) {
            const std::vector<double> advances = glyphs.Advances(paragraph);
            // Only a paragraph's first line is indented.
            double x = first ? indent : 0;
            size_t fits = 0, lastSpace = std::string::npos;
            for (; fits < paragraph.size(); ++fits) {
                if (paragraph[fits] == ' ') lastSpace = fits;
                // The fits > 0 test puts at least one character on each line even when it is wider
                // than the width, so the loop always moves on.
                if (x + advances[fits] > width && fits > 0) break;
                x += advances[fits];
            }
            if (fits >= paragraph.size()) break;
            // Cuts at the last space seen, or mid-word if there is none. With width 100 and
            // 30-twip characters, "ab cd" breaks at the overflowing 'c' and cuts at the space at
            // 2, giving "ab" and then "cd" once leading spaces are trimmed.
            const size_t cut = lastSpace != std::string::npos && lastSpace > 0 ? lastSpace : fits;
            lines.push_back(paragraph.substr(0, cut));
            paragraph.erase(0, cut);
            while (!paragraph.empty() && paragraph.front() == ' ') paragraph.erase(0, 1);
            first = false;
        }
        lines.push_back(paragraph);
        if (end >= text.size()) break;
        // A carriage return and a line feed together end one line.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

}  // namespace

std::string VisibleText(const swf::CDefineEditText& field, std::string_view text) {
    std::string visible = field.m_html != 0 ? StripHtml(text) : std::string(text.substr(0, kMaxCharacters));
    if (field.m_password != 0)
        for (char& c : visible)
            if (c != '\n' && c != '\r') c = '*';
    return visible;
}

EditTextLayout LayOutEditText(const swf::CDefineEditText& field, std::string_view text,
                              CCharacterTable& characters) {
    EditTextLayout layout;
    // Defaults to opaque black.
    layout.color = field.m_hasTextColor != 0 ? field.m_textColor : swf::SwfRgba{0, 0, 0, 255};
    layout.glyphs.setFillRule(Qt::OddEvenFill);
    // A zero font height or empty text gives an empty path with the colour still set.
    if (field.m_fontHeight == 0 || text.empty()) return layout;
    CGlyphSource glyphs(field, characters);
    const double left = field.m_bounds.xMin + kGutter + field.m_leftMargin;
    const double right = field.m_bounds.xMax - kGutter - field.m_rightMargin;
    // Clamped at zero; a zero width then wraps after every character.
    const double width = std::max(0.0, right - left);
    std::vector<std::string> lines =
        BreakLines(text, glyphs, width, field.m_indent, field.m_wordWrap != 0 && field.m_multiline != 0);
    // A single-line field keeps only its first line, even when the text contains line breaks.
    if (field.m_multiline == 0 && lines.size() > 1) lines.resize(1);
    // The first baseline lies one ascent below the top gutter.
    double baseline = field.m_bounds.yMin + kGutter + glyphs.Ascent();
    const double lineStep = glyphs.Ascent() + glyphs.Descent() + field.m_leading;
    bool paragraphStart = true;
    for (const std::string& line : lines) {
        const std::vector<double> advances = glyphs.Advances(line);
        double lineWidth = 0;
        for (double a : advances) lineWidth += a;
        double x = left + (paragraphStart ? field.m_indent : 0);
        // align 1 places the line against the right edge and 2 centres it. Both ignore the indent;
        // any other value keeps the left position.
        if (field.m_align == 1) x = right - lineWidth;
        else if (field.m_align == 2) x = left + (width - lineWidth) / 2;
        for (size_t i = 0; i < line.size(); ++i) {
            const QPainterPath glyph = glyphs.Glyph(static_cast<uint8_t>(line[i]));
            if (!glyph.isEmpty()) layout.glyphs.addPath(glyph.translated(x, baseline));
            x += advances[i];
        }
        baseline += lineStep;
        paragraphStart = false;
        // Stops before a line whose top would fall below the field's bottom. A line that starts
        // inside the field but runs past it is still laid out.
        if (baseline - glyphs.Ascent() > field.m_bounds.yMax) break;
    }
    return layout;
}

}  // namespace kino::player
