/*
 * Resolves a font request to an installed outline face through fontconfig and opens it with
 * FreeType. Its metrics, outlines, advances and kerning are then scaled from font units to pixels.
 * A process-wide Registry caches opened files and resolved requests, and its mutex guards every
 * FreeType call, since all CFontFace objects share the faces. Open is the only way to get a face;
 * it computes pixels per em once, and every other method scales by that value. Characters are
 * single Windows-1252 bytes, turned into Unicode, or into the symbol range, before glyph lookup.
 */
#include "platform/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

#include "platform/textcodec.h"

#if defined(__SANITIZE_ADDRESS__)
// Set when an address or leak sanitizer is built in, so that Registry can turn off leak reporting
// while fontconfig starts.
#define KINO_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define KINO_LEAK_CHECKER 1
#endif
#endif
#ifdef KINO_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace kino::platform {

namespace {

// Pixels per EM of the default size (height 0): 12 points at the screen resolution.
constexpr int32_t kDefaultPixelsPerEm = 16;
// Sizes beyond any text a project can ask for are held here, so that scaled values stay
// inside 64-bit arithmetic.
constexpr int64_t kMaxPixelsPerEm = 1 << 20;

// Clamps into int32 so extreme sizes or font values give the nearest representable result instead
// of wrapping.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// num / den rounded to nearest, halves away from zero; den > 0.
int64_t RoundDiv(int64_t num, int64_t den) {
    // E.g. RoundDiv(7, 2) = 4 and RoundDiv(-7, 2) = -4: the negative case rounds the magnitude, so
    // rounding is symmetric about zero.
    return num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den);
}

int64_t FloorDiv(int64_t num, int64_t den) {
    const int64_t q = num / den;
    // C++ division truncates toward zero, so a negative quotient with a remainder is one too high;
    // e.g. -7/2 gives -3, corrected to -4. Assumes den > 0.
    return (num % den != 0 && num < 0) ? q - 1 : q;
}

// Ceiling through negation, e.g. CeilDiv(7, 2) = -FloorDiv(-7, 2) = 4.
int64_t CeilDiv(int64_t num, int64_t den) { return -FloorDiv(-num, den); }

// The Unicode character of one Windows-1252 byte (U+FFFD where the code page has none).
char32_t UnicodeOf(uint8_t code) {
    const std::string utf8 = Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(&code), 1));
    const auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<uint8_t>(utf8[i])); };
    // Decodes the UTF-8 of a single character: one byte is ASCII, two bytes give 5+6 bits, and
    // anything longer is read as a three-byte sequence.
    if (utf8.size() == 1) return b(0);
    if (utf8.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
}

// One font file opened by FreeType, shared by every request it answers.
struct FaceFile {
    FT_Face face = nullptr;
    bool symbolMap = false;  // a symbol face: codes map through U+F000..U+F0FF
    // Units per em, and the ascent and descent pairs from the Windows and Macintosh metric tables;
    // winDescent is positive below the baseline, while macDescent keeps the sign stored in the
    // font.
    int32_t em = 0;
    int32_t winAscent = 0, winDescent = 0;
    int32_t macAscent = 0, macDescent = 0;
};

struct Answer;

// Every match and every file opened so far. Created once and never destroyed, so that
// faces stay valid for the whole life of the process whatever is destroyed first.
class Registry {
public:
    static Registry& Get() {
        // Function-local static initialization is thread-safe, so concurrent first calls still
        // create one registry.
        static Registry* registry = new Registry;
        return *registry;
    }

    // Held around every access to the maps and every FreeType call on a shared face.
    std::mutex mutex;
    FT_Library library = nullptr;
    bool fontconfigReady = false;
    // Opened faces by file path and face index within the file; only successful opens are stored.
    std::map<std::pair<std::string, int>, std::shared_ptr<FaceFile>> files;
    // Answers already given, by face name, bold and italic.
    std::map<std::tuple<std::string, bool, bool>, std::shared_ptr<const Answer>> answers;

private:
    Registry() {
        // A failed init leaves library null, which makes every OpenFile fail and so every Open
        // return null.
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
        // fontconfig 2.14 drops a pattern of the system configuration (the rejected
        // bitmap fonts) while parsing it: a few bytes, once per process, that the leak
        // checker would otherwise report from every program that uses fonts.
#ifdef KINO_LEAK_CHECKER
        __lsan::ScopedDisabler configurationOnly;
#endif
        // If fontconfig cannot start, FindMatch finds nothing.
        fontconfigReady = FcInit() == FcTrue;
    }
};

std::shared_ptr<FaceFile> OpenFile(Registry& r, const std::string& path, int index) {
    const auto key = std::make_pair(path, index);
    // A file already opened is shared, so two requests that resolve to the same face use one
    // FT_Face.
    if (auto it = r.files.find(key); it != r.files.end()) return it->second;
    FT_Face face = nullptr;
    if (r.library == nullptr || FT_New_Face(r.library, path.c_str(), index, &face) != 0) return nullptr;
    // Bitmap-only faces and faces without units per em are closed and refused; all later scaling
    // divides by em.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    auto file = std::make_shared<FaceFile>();
    file->face = face;
    // Unicode is preferred. A face with only a symbol map is marked, so GlyphIndex shifts codes
    // into the symbol range, and a face with neither map keeps FreeType's default.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 &&
        FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0)
        file->symbolMap = true;
    file->em = face->units_per_EM;
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    file->macAscent = hhea != nullptr ? hhea->Ascender : face->ascender;
    file->macDescent = hhea != nullptr ? hhea->Descender : face->descender;
    // The Windows ascent and descent are used when the OS/2 table is present and valid and they
    // are not both zero; otherwise the horizontal header values stand in, with the descent's sign
    // flipped to match.
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        file->winAscent = os2->usWinAscent;
        file->winDescent = os2->usWinDescent;
    } else {
        file->winAscent = file->macAscent;
        file->winDescent = -file->macDescent;
    }
    r.files.emplace(key, file);
    return file;
}

}  // namespace

// The file a request resolved to, with the simulation the match asks for.
struct detail::ResolvedFace {
    std::shared_ptr<FaceFile> file;
    bool embolden = false;
    bool slanted = false;
    // The identity in 16.16 fixed point, used only when slanted is set.
    FT_Matrix slant{0x10000, 0, 0, 0x10000};
};

namespace {

using detail::ResolvedFace;

// What a request resolved to: the face and the names to report.
struct Answer {
    std::shared_ptr<ResolvedFace> resolved;
    std::string family;
    std::string path;
};

// 16.16 fixed point rounded half away from zero, e.g. 0.2 gives 13107.2, rounded to 13107.
FT_Fixed ToFixed(double v) { return static_cast<FT_Fixed>(v * 65536.0 + (v < 0 ? -0.5 : 0.5)); }

// fontconfig's best installed outline face for the request, in order of preference.
bool FindMatch(Registry& r, const FontRequest& request, std::shared_ptr<ResolvedFace>& resolved,
               std::string& family, std::string& path) {
    if (!r.fontconfigReady) return false;
    FcPattern* pattern = FcPatternCreate();
    const std::string name = Cp1252ToUtf8(request.face);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    // Weight is reduced to two classes at 600, the same split Open uses for its cache key, so
    // requests that share a key ask fontconfig the same question.
    FcPatternAddInteger(pattern, FC_WEIGHT, request.weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Candidates come back in order of closeness; the loop takes the first one that is an outline
    // font and that FreeType can open.
    FcFontSet* candidates = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    bool found = false;
    for (int i = 0; candidates != nullptr && i < candidates->nfont && !found; ++i) {
        FcBool outline = FcFalse;
        if (FcPatternGetBool(candidates->fonts[i], FC_OUTLINE, 0, &outline) != FcResultMatch ||
            outline != FcTrue)
            continue;
        // Merging the request into the candidate brings in what the configuration adds, such as
        // synthetic emboldening or a slant matrix.
        FcPattern* font = FcFontRenderPrepare(nullptr, pattern, candidates->fonts[i]);
        if (font == nullptr) continue;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            if (auto opened = OpenFile(r, reinterpret_cast<const char*>(file), index)) {
                resolved = std::make_shared<ResolvedFace>();
                resolved->file = std::move(opened);
                FcBool embolden = FcFalse;
                if (FcPatternGetBool(font, FC_EMBOLDEN, 0, &embolden) == FcResultMatch)
                    resolved->embolden = embolden == FcTrue;
                FcMatrix* matrix = nullptr;
                if (FcPatternGetMatrix(font, FC_MATRIX, 0, &matrix) == FcResultMatch &&
                    (matrix->xx != 1 || matrix->xy != 0 || matrix->yx != 0 || matrix->yy != 1)) {
                    resolved->slanted = true;
                    resolved->slant = {ToFixed(matrix->xx), ToFixed(matrix->xy), ToFixed(matrix->yx),
                                       ToFixed(matrix->yy)};
                }
                FcChar8* familyName = nullptr;
                family = FcPatternGetString(font, FC_FAMILY, 0, &familyName) == FcResultMatch
                             ? reinterpret_cast<const char*>(familyName)
                             : std::string();
                path = reinterpret_cast<const char*>(file);
                found = true;
            }
        }
        // Each prepared pattern is freed whether or not it matched; path and family are copied out
        // of it before that.
        FcPatternDestroy(font);
    }
    if (candidates != nullptr) FcFontSetDestroy(candidates);
    FcPatternDestroy(pattern);
    return found;
}

// The design outline of one glyph after simulation, in font units; the caller holds the
// registry lock.
struct GlyphData {
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<short> contourEnds;
    FT_Pos advance = 0;
    FT_BBox box{0, 0, 0, 0};
};

// Symbol faces look up 0xF000 OR the byte, e.g. 0x41 becomes 0xF041; other faces look up the
// Unicode character. An unmapped character gives index 0, which is loaded like any other glyph.
FT_UInt GlyphIndex(const FaceFile& file, uint8_t code) {
    const char32_t c = UnicodeOf(code);
    if (file.symbolMap) return FT_Get_Char_Index(file.face, 0xF000u | code);
    return FT_Get_Char_Index(file.face, c);
}

// Extra width of simulated bold in font units, em/24, e.g. 85 for an em of 2048; LoadGlyph and
// AdvanceUnits add the same amount to the advance.
FT_Pos EmboldenStrength(const FaceFile& file) { return file.em / 24; }

bool LoadGlyph(const ResolvedFace& face, uint8_t code, GlyphData& out, std::string& error) {
    const FaceFile& file = *face.file;
    // Loaded unscaled and without bitmaps, so the outline is in font units and this file's own
    // rounding does the scaling later.
    const FT_Error err = FT_Load_Glyph(file.face, GlyphIndex(file, code), FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP);
    if (err != 0) {
        const char* text = FT_Error_String(err);
        error = text != nullptr ? text : "The glyph outline could not be read.";
        return false;
    }
    FT_GlyphSlot slot = file.face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
        error = "The face has no outline for this character.";
        return false;
    }
    FT_Outline& outline = slot->outline;
    out.advance = slot->metrics.horiAdvance;
    if (face.embolden) {
        const FT_Pos strength = EmboldenStrength(file);
        // Emboldening happens before the slant, so the thickened outline is what gets slanted.
        FT_Outline_EmboldenXY(&outline, strength, strength);
        out.advance += strength;
    }
    if (face.slanted) FT_Outline_Transform(&outline, &face.slant);
    // Copied out because the next load on this face overwrites the glyph slot.
    out.points.assign(outline.points, outline.points + outline.n_points);
    out.tags.assign(outline.tags, outline.tags + outline.n_points);
    out.contourEnds.assign(outline.contours, outline.contours + outline.n_contours);
    // A glyph with no points, such as a space, keeps the zero box.
    if (outline.n_points > 0) FT_Outline_Get_CBox(&outline, &out.box);
    return true;
}

FT_Pos AdvanceUnits(const ResolvedFace& face, uint8_t code) {
    const FaceFile& file = *face.file;
    FT_Fixed advance = 0;
    // A failed lookup counts as zero width.
    if (FT_Get_Advance(file.face, GlyphIndex(file, code), FT_LOAD_NO_SCALE, &advance) != 0) return 0;
    return advance + (face.embolden ? EmboldenStrength(file) : 0);
}

// Splits a contour of on-curve and control points into records: runs of on-curve points
// become lines, runs of control points become splines ending on the next on-curve point.
FontContour MakeContour(const std::vector<FontPoint>& pts, const std::vector<char>& tags) {
    const size_t n = pts.size();
    // Indices wrap modulo n so the closing segment can refer back to the first point.
    auto onCurve = [&](size_t i) { return (FT_CURVE_TAG(tags[i % n]) & FT_CURVE_TAG_ON) != 0; };
    auto cubic = [&](size_t i) { return FT_CURVE_TAG(tags[i % n]) == FT_CURVE_TAG_CUBIC; };

    FontContour contour;
    // n marks that no on-curve point was found.
    size_t first = n;
    for (size_t i = 0; i < n; ++i)
        if (onCurve(i)) {
            first = i;
            break;
        }
    // Points after the start, in order, ending with the start again when the contour
    // closes on a curve.
    std::vector<size_t> order;
    if (first == n) {  // control points only: start halfway between the last and the first
        const FontPoint& a = pts[n - 1];
        const FontPoint& b = pts[0];
        contour.start = {static_cast<int32_t>((int64_t{a.x} + b.x) / 2),
                         static_cast<int32_t>((int64_t{a.y} + b.y) / 2)};
        for (size_t i = 0; i < n; ++i) order.push_back(i);
    } else {
        contour.start = pts[first];
        // The contour is walked from its first on-curve point, so each record starts where the
        // previous one ended.
        for (size_t k = 1; k < n; ++k) order.push_back((first + k) % n);
    }
    // True when the last point is a control point, so the final spline must close on the start.
    const bool closesOnCurve = order.empty() ? false : !onCurve(order.back());
    size_t k = 0;
    // E.g. A on, B off, C on, D off, starting at A, gives a spline B, C and then a spline D closed
    // back on A.
    while (k < order.size()) {
        FontCurve curve;
        if (onCurve(order[k])) {
            curve.kind = FontCurve::Kind::Line;
            while (k < order.size() && onCurve(order[k])) curve.points.push_back(pts[order[k++]]);
        } else {
            // The kind comes from the first control point of the run; consecutive control points
            // stay together in one record that ends on the next on-curve point.
            curve.kind = cubic(order[k]) ? FontCurve::Kind::CSpline : FontCurve::Kind::QSpline;
            while (k < order.size() && !onCurve(order[k])) curve.points.push_back(pts[order[k++]]);
            if (k < order.size())
                curve.points.push_back(pts[order[k++]]);
            else if (closesOnCurve)
                curve.points.push_back(contour.start);
        }
        contour.curves.push_back(std::move(curve));
    }
    return contour;
}

}  // namespace

CFontFace::~CFontFace() = default;

std::shared_ptr<const CFontFace> CFontFace::Open(const FontRequest& request) {
    Registry& r = Registry::Get();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Bold is reduced to weight >= 600, so weights 600 and 900 share a cached answer.
    const auto key = std::make_tuple(request.face, request.weight >= 600, request.italic);
    auto it = r.answers.find(key);
    if (it == r.answers.end()) {
        auto answer = std::make_shared<Answer>();
        // A failed match is not cached, so the next identical request searches again.
        if (!FindMatch(r, request, answer->resolved, answer->family, answer->path)) return nullptr;
        it = r.answers.emplace(key, std::move(answer)).first;
    }
    const Answer& answer = *it->second;

    std::shared_ptr<CFontFace> face(new CFontFace);
    const FaceFile& file = *answer.resolved->file;
    int64_t ppem = kDefaultPixelsPerEm;
    // A negative height is the pixels per em itself, and zero gives the default of 16. A positive
    // height is the whole cell, ascent plus descent: e.g. 24 with em 2048 and Windows metrics 1900
    // + 500 gives 24*2048/2400 = 20.48, rounded to 20.
    if (request.height < 0)
        ppem = -int64_t{request.height};
    else if (request.height > 0)
        ppem = RoundDiv(int64_t{request.height} * file.em, std::max(1, file.winAscent + file.winDescent));
    // int64 keeps the negation of the most negative height exact; the clamp keeps at least one
    // pixel per em.
    ppem = std::clamp<int64_t>(ppem, 1, kMaxPixelsPerEm);

    FontMetrics& m = face->m_metrics;
    m.emSquare = file.em;
    m.pixelsPerEm = static_cast<int32_t>(ppem);
    m.ascent = Saturate(RoundDiv(int64_t{file.winAscent} * ppem, file.em));
    // Continuing the example, ascent 1900*20/2048 = 18.55 rounds to 19 and descent 500*20/2048 =
    // 4.88 rounds to 5, so the height is 24 as asked.
    m.descent = Saturate(RoundDiv(int64_t{file.winDescent} * ppem, file.em));
    m.height = Saturate(int64_t{m.ascent} + m.descent);
    m.macAscent = Saturate(RoundDiv(int64_t{file.macAscent} * ppem, file.em));
    m.macDescent = Saturate(RoundDiv(int64_t{file.macDescent} * ppem, file.em));

    face->m_simulatedBold = answer.resolved->embolden;
    face->m_simulatedItalic = answer.resolved->slanted;
    // Each Open makes a new face object, but all of them share the cached resolution and its
    // FT_Face.
    face->m_face = answer.resolved;
    face->m_family = answer.family;
    face->m_path = answer.path;
    return face;
}

bool CFontFace::GlyphOutline(uint8_t code, std::vector<FontContour>& contours, std::string& error) const {
    contours.clear();
    GlyphData glyph;
    {
        // Only loading the glyph needs the lock; the copied data is scaled after the lock is
        // released.
        std::lock_guard<std::mutex> lock(Registry::Get().mutex);
        if (!LoadGlyph(*m_face, code, glyph, error)) return false;
    }
    const int64_t ppem = m_metrics.pixelsPerEm, em = m_metrics.emSquare;
    // Whole 1/64 pixels, as a native outline at this size holds them, in 16.16.
    auto scale = [&](FT_Pos units) { return Saturate(RoundDiv(int64_t{units} * ppem * 64, em) * 1024); };
    size_t begin = 0;
    for (const short end : glyph.contourEnds) {
        const auto last = static_cast<size_t>(end);
        // An end index that goes backwards or past the points stops the walk, keeping the contours
        // read so far.
        if (last < begin || last >= glyph.points.size()) break;
        // A single point draws nothing.
        if (last > begin) {
            std::vector<FontPoint> pts;
            for (size_t i = begin; i <= last; ++i)
                pts.push_back({scale(glyph.points[i].x), scale(glyph.points[i].y)});
            contours.push_back(MakeContour(
                pts, std::vector<char>(glyph.tags.begin() + static_cast<std::ptrdiff_t>(begin),
                                       glyph.tags.begin() + static_cast<std::ptrdiff_t>(last) + 1)));
        }
        begin = last + 1;
    }
    return true;
}

int32_t CFontFace::Advance(uint8_t code) const {
    std::lock_guard<std::mutex> lock(Registry::Get().mutex);
    // The Locked variants call FreeType on the shared face and must run with the registry mutex
    // held.
    return AdvanceLocked(code);
}

int32_t CFontFace::Kerning(uint8_t first, uint8_t second) const {
    std::lock_guard<std::mutex> lock(Registry::Get().mutex);
    return KerningLocked(first, second);
}

int32_t CFontFace::AdvanceLocked(uint8_t code) const {
    // Font units times pixels per em over em, rounded; e.g. 1100 units at ppem 20 and em 2048 give
    // 10.74, so 11.
    const FT_Pos units = AdvanceUnits(*m_face, code);
    return Saturate(RoundDiv(int64_t{units} * m_metrics.pixelsPerEm, m_metrics.emSquare));
}

int32_t CFontFace::KerningLocked(uint8_t first, uint8_t second) const {
    const FaceFile& file = *m_face->file;
    FT_Vector kern{0, 0};
    // A face without kerning data, or a lookup that fails, gives no adjustment.
    if (!FT_HAS_KERNING(file.face) ||
        FT_Get_Kerning(file.face, GlyphIndex(file, first), GlyphIndex(file, second), FT_KERNING_UNSCALED,
                       &kern) != 0)
        return 0;
    return Saturate(RoundDiv(int64_t{kern.x} * m_metrics.pixelsPerEm, m_metrics.emSquare));
}

std::array<int32_t, 256> CFontFace::AdvancesLocked(std::string_view text) const {
    std::array<bool, 256> used{};
    // Each distinct byte is measured once however often it occurs; entries for unused bytes stay
    // 0.
    for (const char c : text) used[static_cast<uint8_t>(c)] = true;
    std::array<int32_t, 256> advances{};
    for (size_t code = 0; code < used.size(); ++code)
        if (used[code]) advances[code] = AdvanceLocked(static_cast<uint8_t>(code));
    return advances;
}

AbcWidths CFontFace::Abc(uint8_t code) const {
    GlyphData glyph;
    std::string error;
    {
        std::lock_guard<std::mutex> lock(Registry::Get().mutex);
        // A glyph that cannot be loaded measures as all zeros.
        if (!LoadGlyph(*m_face, code, glyph, error)) glyph = GlyphData{};
    }
    const int64_t ppem = m_metrics.pixelsPerEm, em = m_metrics.emSquare;
    const int64_t advance = RoundDiv(int64_t{glyph.advance} * ppem, em);
    AbcWidths abc;
    if (!glyph.points.empty()) {
        // The black box covers every pixel the outline touches.
        const int64_t left = FloorDiv(int64_t{glyph.box.xMin} * ppem, em);
        // E.g. xMin 100 and xMax 900 at ppem 20 and em 2048 give left 0 and right ceil(8.79) = 9,
        // so a = 0 and b = 9; with the advance of 11 from 1100 units, c = 2.
        const int64_t right = CeilDiv(int64_t{glyph.box.xMax} * ppem, em);
        abc.a = Saturate(left);
        abc.b = Saturate(right - left);
    }
    // c makes a + b + c equal the rounded advance, so it is negative when the glyph reaches past
    // its advance.
    abc.c = Saturate(advance - abc.a - abc.b);
    return abc;
}

std::vector<int32_t> CFontFace::PlacementAdvances(std::string_view text) const {
    std::vector<int32_t> placement(text.size());
    // One lock covers every advance and kerning pair, as the Locked variants require.
    std::lock_guard<std::mutex> lock(Registry::Get().mutex);
    const std::array<int32_t, 256> advances = AdvancesLocked(text);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<uint8_t>(text[i]);
        int64_t advance = advances[code];
        // Each character gets its kerning with the following one added; the last has none to add.
        if (i + 1 < text.size()) advance += KerningLocked(code, static_cast<uint8_t>(text[i + 1]));
        placement[i] = Saturate(advance);
    }
    return placement;
}

void CFontFace::TextExtent(std::string_view text, int32_t& width, int32_t& height) const {
    int64_t sum = 0;
    {
        std::lock_guard<std::mutex> lock(Registry::Get().mutex);
        const std::array<int32_t, 256> advances = AdvancesLocked(text);
        // Sums plain advances without kerning, so the width can differ from the sum of
        // PlacementAdvances.
        for (const char c : text) sum += advances[static_cast<uint8_t>(c)];
    }
    width = Saturate(sum);
    // The height is the font's cell height whatever the text; empty text has width 0.
    height = m_metrics.height;
}

}  // namespace kino::platform
