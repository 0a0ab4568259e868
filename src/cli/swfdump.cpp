#include "cli/swfdump.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace kino::cli {

namespace {

// Sprites do not nest in valid files; a hostile file could nest them deeply enough
// to exhaust the stack, so inner sprites beyond this level are not opened.
constexpr int kMaxSpriteNesting = 8;
// A CWS file is inflated in memory; its declared length is not trusted beyond this.
constexpr size_t kMaxInflated = size_t{256} << 20;
// Style lists longer than this are shortened on the tag line.
constexpr size_t kMaxListed = 8;

// ---------------------------------------------------------------- text helpers

[[gnu::format(printf, 2, 3)]] void Add(std::string& s, const char* fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof buf) {
        s.append(buf, static_cast<size_t>(n));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    va_start(ap, fmt);
    std::vsnprintf(big.data(), big.size(), fmt, ap);
    va_end(ap);
    big.resize(static_cast<size_t>(n));
    s += big;
}

[[gnu::format(printf, 1, 2)]] std::string Fmt(const char* fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n < 0) return {};
    return std::string(buf, std::min(static_cast<size_t>(n), sizeof buf - 1));
}

// At most four decimals, trailing zeros dropped: 1.5, 0.25, -2, 0.3008.
std::string Decimal(double v) {
    std::string s = Fmt("%.4f", v);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

std::string Fixed16(int32_t v) { return Decimal(v / 65536.0); }
std::string Fixed8(int32_t v) { return Decimal(v / 256.0); }

// A float or double as pushed by an action; integral values keep a ".0" so they
// cannot be mistaken for integer pushes.
std::string Number(double v, int digits) {
    std::string s = Fmt("%.*g", digits, v);
    if (s.find_first_not_of("-0123456789") == std::string::npos) s += ".0";
    return s;
}

// Windows-1252 bytes shown as ASCII; quotes, backslashes and other bytes escaped.
std::string Quote(std::string_view s, size_t max = SIZE_MAX) {
    std::string q = "\"";
    size_t n = 0;
    for (const char ch : s) {
        if (n++ == max) {
            q += "\"...";
            return q;
        }
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            q += '\\';
            q += ch;
        } else if (c >= 0x20 && c < 0x7F) {
            q += ch;
        } else {
            Add(q, "\\x%02X", c);
        }
    }
    q += '"';
    return q;
}

std::string Join(const std::vector<std::string>& items, const char* sep) {
    std::string s;
    for (const std::string& item : items) {
        if (!s.empty()) s += sep;
        s += item;
    }
    return s;
}

// "fills [a; b; ...; 3 more]"
std::string ListText(const char* what, const std::vector<std::string>& items, size_t total) {
    std::string s = Fmt("%zu %s [", total, what);
    for (size_t i = 0; i < items.size() && i < kMaxListed; ++i) {
        if (i) s += "; ";
        s += items[i];
    }
    if (total > kMaxListed) Add(s, "; %zu more", total - kMaxListed);
    return s + "]";
}

// Names of the set bits, lowest bit first, from a table of (bit, name).
std::string FlagNames(uint32_t flags, std::initializer_list<std::pair<uint32_t, const char*>> names) {
    std::vector<std::string> set;
    for (const auto& [bit, name] : names)
        if (flags & bit) set.emplace_back(name);
    return Join(set, " ");
}

// ---------------------------------------------------------------- byte/bit reader

// Bounds-checked little-endian reader over one stretch of bytes (a file, a tag body,
// an action payload). A read past the end returns 0 and marks the reader truncated;
// once truncated or invalid, every read returns 0 without moving, so decoders read
// on without checks, their loops end, and the caller reports the state once.
class Reader {
public:
    Reader(const uint8_t* data, size_t size, size_t base)
        : data_(size ? data : &kNothing), size_(size), base_(base) {}

    size_t Offset() const { return base_ + pos_; }
    size_t Remaining() const { return size_ - pos_; }
    const uint8_t* Here() const { return data_ + pos_; }
    bool Ok() const { return !truncated_ && invalid_.empty(); }
    bool Truncated() const { return truncated_; }
    const std::string& Invalid() const { return invalid_; }
    // Records why the data cannot be decoded further; the first problem is kept.
    void Invalidate(std::string why) {
        if (Ok()) invalid_ = std::move(why);
    }

    void Align() { bitsLeft_ = 0; }

    uint8_t U8() {
        if (!Need(1)) return 0;
        return data_[pos_++];
    }
    uint16_t U16() {
        if (!Need(2)) return 0;
        const auto v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    uint32_t U32() {
        if (!Need(4)) return 0;
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | data_[pos_ + static_cast<size_t>(i)];
        pos_ += 4;
        return v;
    }
    int16_t S16() { return static_cast<int16_t>(U16()); }

    // Unsigned bit field, most significant bit first.
    uint32_t UB(int n) {
        if (n > 32) {
            Invalidate(Fmt("bit field of %d bits", n));
            return 0;
        }
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) {
            if (bitsLeft_ == 0) {
                if (!Ok() || pos_ >= size_) {
                    if (Ok()) truncated_ = true;
                    return 0;
                }
                bits_ = data_[pos_++];
                bitsLeft_ = 8;
            }
            --bitsLeft_;
            v = (v << 1) | ((bits_ >> bitsLeft_) & 1u);
        }
        return Ok() ? v : 0;
    }
    // Signed bit field, sign-extended from its width.
    int32_t SB(int n) {
        uint32_t v = UB(n);
        if (n > 0 && n < 32 && ((v >> (n - 1)) & 1u)) v |= ~0u << n;
        return static_cast<int32_t>(v);
    }

    // Zero-terminated string; a missing terminator truncates.
    std::string Str() {
        if (!Need(1)) return {};
        const void* zero = std::memchr(Here(), 0, Remaining());
        if (zero == nullptr) {
            std::string s(reinterpret_cast<const char*>(Here()), Remaining());
            pos_ = size_;
            truncated_ = true;
            return s;
        }
        const size_t n = static_cast<size_t>(static_cast<const uint8_t*>(zero) - Here());
        std::string s(reinterpret_cast<const char*>(Here()), n);
        pos_ += n + 1;
        return s;
    }
    // n raw bytes as a string (length-prefixed names).
    std::string Chars(size_t n) {
        Align();
        if (!Ok()) return {};
        const size_t take = std::min(n, Remaining());
        std::string s(reinterpret_cast<const char*>(Here()), take);
        pos_ += take;
        if (take < n) truncated_ = true;
        return s;
    }
    void Skip(size_t n) {
        Align();
        if (!Ok()) return;
        if (n > Remaining()) {
            pos_ = size_;
            truncated_ = true;
        } else {
            pos_ += n;
        }
    }
    void SkipRest() {
        Align();
        pos_ = size_;
    }
    // The next n bytes as a reader of their own. When fewer are left, the sub-reader
    // gets what there is and this reader is marked truncated.
    Reader Sub(size_t n) {
        Align();
        const size_t take = std::min(n, Remaining());
        Reader sub(Here(), take, Offset());
        pos_ += take;
        if (take < n) truncated_ = true;
        return sub;
    }

private:
    static constexpr uint8_t kNothing = 0;

    // Byte reads start at a byte boundary: the bit buffer is dropped first.
    bool Need(size_t n) {
        Align();
        if (!Ok()) return false;
        if (Remaining() < n) {
            pos_ = size_;
            truncated_ = true;
            return false;
        }
        return true;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    size_t base_;
    uint8_t bits_ = 0;
    int bitsLeft_ = 0;
    bool truncated_ = false;
    std::string invalid_;
};

// ---------------------------------------------------------------- records

struct Rect {
    int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

Rect ReadRect(Reader& r) {
    r.Align();
    const int n = static_cast<int>(r.UB(5));
    Rect b;
    b.xMin = r.SB(n);
    b.xMax = r.SB(n);
    b.yMin = r.SB(n);
    b.yMax = r.SB(n);
    r.Align();
    return b;
}

std::string RectText(const Rect& b) {
    return Fmt("x %d..%d y %d..%d", b.xMin, b.xMax, b.yMin, b.yMax);
}

std::string ReadColor(Reader& r, bool alpha) {
    const uint8_t red = r.U8(), green = r.U8(), blue = r.U8();
    std::string s = Fmt("#%02X%02X%02X", red, green, blue);
    if (alpha) Add(s, "%02X", r.U8());
    return s;
}

std::string ReadMatrix(Reader& r) {
    r.Align();
    std::vector<std::string> parts;
    if (r.UB(1)) {
        const int n = static_cast<int>(r.UB(5));
        const int32_t sx = r.SB(n), sy = r.SB(n);
        parts.push_back("scale " + Fixed16(sx) + " " + Fixed16(sy));
    }
    if (r.UB(1)) {
        const int n = static_cast<int>(r.UB(5));
        const int32_t r0 = r.SB(n), r1 = r.SB(n);
        parts.push_back("rotate " + Fixed16(r0) + " " + Fixed16(r1));
    }
    const int n = static_cast<int>(r.UB(5));
    const int32_t tx = r.SB(n), ty = r.SB(n);
    parts.push_back(Fmt("translate %d %d", tx, ty));
    r.Align();
    return "matrix (" + Join(parts, "; ") + ")";
}

// CXFORM or CXFORMWITHALPHA: multiply terms as factors, add terms as values.
std::string ReadCxform(Reader& r, bool alpha) {
    r.Align();
    const bool hasAdd = r.UB(1) != 0, hasMult = r.UB(1) != 0;
    const int n = static_cast<int>(r.UB(4));
    const int terms = alpha ? 4 : 3;
    std::vector<std::string> parts;
    if (hasMult) {
        std::string s = "mult";
        for (int i = 0; i < terms; ++i) s += " " + Fixed8(r.SB(n));
        parts.push_back(s);
    }
    if (hasAdd) {
        std::string s = "add";
        for (int i = 0; i < terms; ++i) Add(s, " %d", r.SB(n));
        parts.push_back(s);
    }
    r.Align();
    if (parts.empty()) parts.emplace_back("none");
    return std::string(alpha ? "cxform with alpha (" : "cxform (") + Join(parts, "; ") + ")";
}

uint32_t ReadStyleCount(Reader& r, bool extended) {
    uint32_t n = r.U8();
    if (n == 0xFF && extended) n = r.U16();
    return n;
}

// FILLSTYLEARRAY of DefineShape (version 1), DefineShape2 (2) or DefineShape3 (3).
std::string ReadFillStyles(Reader& r, int version) {
    const uint32_t n = ReadStyleCount(r, version >= 2);
    const bool alpha = version >= 3;
    std::vector<std::string> items;
    for (uint32_t i = 0; i < n && r.Ok(); ++i) {
        const uint8_t type = r.U8();
        if (type == 0x00) {
            items.push_back("solid " + ReadColor(r, alpha));
        } else if (type == 0x10 || type == 0x12 || type == 0x13) {
            ReadMatrix(r);
            const uint8_t count = r.U8();
            for (uint32_t j = 0; j < count && r.Ok(); ++j) {
                r.U8();
                ReadColor(r, alpha);
            }
            if (type == 0x13) r.U16();  // focal point
            items.push_back(Fmt("%s gradient %u", type == 0x10 ? "linear" : "radial", count));
        } else if (type >= 0x40 && type <= 0x43) {
            const uint16_t id = r.U16();
            ReadMatrix(r);
            items.push_back(Fmt("bitmap %u %s", id, (type & 1) ? "clipped" : "repeating"));
        } else {
            r.Invalidate(Fmt("fill style type 0x%02X", type));
        }
    }
    return ListText("fills", items, n);
}

std::string ReadLineStyles(Reader& r, int version) {
    const uint32_t n = ReadStyleCount(r, version >= 2);
    std::vector<std::string> items;
    for (uint32_t i = 0; i < n && r.Ok(); ++i) {
        const uint16_t width = r.U16();
        items.push_back(Fmt("%u ", width) + ReadColor(r, version >= 3));
    }
    return ListText("lines", items, n);
}

struct ShapeStats {
    uint32_t styleChanges = 0, newStyles = 0, straight = 0, curved = 0;
};

// SHAPERECORDs up to the end record. version 2 and 3 allow new style arrays in a
// style change; 0 (glyphs, morph edges) and 1 do not.
ShapeStats ReadShapeRecords(Reader& r, int fillBits, int lineBits, int version) {
    ShapeStats st;
    while (r.Ok()) {
        if (r.UB(1) == 0) {
            const uint32_t flags = r.UB(5);
            if (!r.Ok() || flags == 0) break;
            if (flags & 0x01) {
                const int n = static_cast<int>(r.UB(5));
                r.SB(n);
                r.SB(n);
            }
            if (flags & 0x02) r.UB(fillBits);
            if (flags & 0x04) r.UB(fillBits);
            if (flags & 0x08) r.UB(lineBits);
            if ((flags & 0x10) && version >= 2) {
                ReadFillStyles(r, version);
                ReadLineStyles(r, version);
                fillBits = static_cast<int>(r.UB(4));
                lineBits = static_cast<int>(r.UB(4));
                ++st.newStyles;
            }
            ++st.styleChanges;
        } else if (r.UB(1) != 0) {
            const int n = static_cast<int>(r.UB(4)) + 2;
            if (r.UB(1)) {
                r.SB(n);
                r.SB(n);
            } else {
                r.UB(1);
                r.SB(n);
            }
            ++st.straight;
        } else {
            const int n = static_cast<int>(r.UB(4)) + 2;
            for (int i = 0; i < 4; ++i) r.SB(n);
            ++st.curved;
        }
    }
    r.Align();
    return st;
}

std::string ShapeStatsText(const ShapeStats& st) {
    std::string s = Fmt("records (%u style changes, %u straight, %u curved", st.styleChanges,
                        st.straight, st.curved);
    if (st.newStyles) Add(s, ", %u new style sets", st.newStyles);
    return s + ")";
}

// Width and height from the first start-of-frame segment of JPEG data, walking the
// marker segments; entropy-coded data is skipped up to the next real marker.
std::optional<std::pair<unsigned, unsigned>> JpegSize(const uint8_t* p, size_t n) {
    size_t i = 0;
    while (i + 1 < n) {
        if (p[i] != 0xFF) {
            ++i;
            continue;
        }
        const uint8_t m = p[i + 1];
        if (m == 0xFF || m == 0x00 || m == 0x01 || m == 0xD8 || m == 0xD9 || (m >= 0xD0 && m <= 0xD7)) {
            i += (m == 0xFF) ? 1 : 2;
            continue;
        }
        if (i + 3 >= n) break;
        const size_t len = static_cast<size_t>(p[i + 2] << 8 | p[i + 3]);
        const bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (sof) {
            if (i + 8 >= n) break;
            const unsigned height = static_cast<unsigned>(p[i + 5] << 8 | p[i + 6]);
            const unsigned width = static_cast<unsigned>(p[i + 7] << 8 | p[i + 8]);
            return std::make_pair(width, height);
        }
        i += 2 + len;  // the scan for the next 0xFF resynchronises after SOS data
    }
    return std::nullopt;
}

std::string JpegText(const uint8_t* p, size_t n) {
    std::string s = Fmt("JPEG %zu bytes", n);
    if (const auto size = JpegSize(p, n)) Add(s, ", %u x %u px", size->first, size->second);
    return s;
}

// ---------------------------------------------------------------- actions

constexpr std::pair<uint8_t, const char*> kShortActions[] = {
    {0x04, "NextFrame"},     {0x05, "PrevFrame"},      {0x06, "Play"},
    {0x07, "Stop"},          {0x08, "ToggleQuality"},  {0x09, "StopSounds"},
    {0x0A, "Add"},           {0x0B, "Subtract"},       {0x0C, "Multiply"},
    {0x0D, "Divide"},        {0x0E, "Equals"},         {0x0F, "Less"},
    {0x10, "And"},           {0x11, "Or"},             {0x12, "Not"},
    {0x13, "StringEquals"},  {0x14, "StringLength"},   {0x15, "StringExtract"},
    {0x17, "Pop"},           {0x18, "ToInteger"},      {0x1C, "GetVariable"},
    {0x1D, "SetVariable"},   {0x20, "SetTarget2"},     {0x21, "StringAdd"},
    {0x22, "GetProperty"},   {0x23, "SetProperty"},    {0x24, "CloneSprite"},
    {0x25, "RemoveSprite"},  {0x26, "Trace"},          {0x27, "StartDrag"},
    {0x28, "EndDrag"},       {0x29, "StringLess"},     {0x30, "RandomNumber"},
    {0x31, "MBStringLength"}, {0x32, "CharToAscii"},   {0x33, "AsciiToChar"},
    {0x34, "GetTime"},       {0x35, "MBStringExtract"}, {0x36, "MBCharToAscii"},
    {0x37, "MBAsciiToChar"},
};

std::string PushValues(Reader& p) {
    std::string s = "Push";
    do {
        const uint8_t type = p.U8();
        if (!p.Ok()) break;
        switch (type) {
            case 0: s += " " + Quote(p.Str()); break;
            case 1: {
                const uint32_t bits = p.U32();
                float f;
                std::memcpy(&f, &bits, sizeof f);
                s += " " + Number(f, 9);
                break;
            }
            case 2: s += " null"; break;
            case 3: s += " undefined"; break;
            case 4: Add(s, " register %u", p.U8()); break;
            case 5: s += p.U8() ? " true" : " false"; break;
            case 6: {  // two 32-bit halves, high half first
                const uint64_t hi = p.U32(), lo = p.U32();
                const uint64_t bits = (hi << 32) | lo;
                double d;
                std::memcpy(&d, &bits, sizeof d);
                s += " " + Number(d, 17);
                break;
            }
            case 7: Add(s, " %d", static_cast<int32_t>(p.U32())); break;
            case 8: Add(s, " constant %u", p.U8()); break;
            case 9: Add(s, " constant %u", p.U16()); break;
            default: p.Invalidate(Fmt("push type %u", type)); break;
        }
    } while (p.Ok() && p.Remaining() > 0);
    return s;
}

// One action record with a payload (code 0x80 and above).
std::string DecodeAction(uint8_t code, uint16_t length, Reader& p) {
    switch (code) {
        case 0x81: return Fmt("GoToFrame %u", p.U16());
        case 0x83: {
            const std::string url = p.Str();
            const std::string target = p.Str();
            return "GetURL " + Quote(url) + " " + Quote(target);
        }
        case 0x8A: {
            const uint16_t frame = p.U16();
            return Fmt("WaitForFrame %u skip %u", frame, p.U8());
        }
        case 0x8B: return "SetTarget " + Quote(p.Str());
        case 0x8C: return "GoToLabel " + Quote(p.Str());
        case 0x8D: return Fmt("WaitForFrame2 skip %u", p.U8());
        case 0x96: return PushValues(p);
        case 0x99: return Fmt("Jump %d", p.S16());
        case 0x9A: return Fmt("GetURL2 method %u", p.U8());
        case 0x9D: return Fmt("If %d", p.S16());
        case 0x9E: return "Call";
        case 0x9F: {
            const uint8_t flags = p.U8();
            std::string s = Fmt("GoToFrame2 play %u", flags & 1u);
            if (flags & 2u) Add(s, " scene bias %u", p.U16());
            return s;
        }
        default: p.SkipRest(); return Fmt("Unknown action 0x%02X len %u", code, length);
    }
}

// Action records up to the ActionEndFlag, joined with ", ".
std::string ReadActions(Reader& r) {
    std::vector<std::string> list;
    while (r.Ok()) {
        const uint8_t code = r.U8();
        if (!r.Ok() || code == 0) break;
        if (code < 0x80) {
            const auto* it = std::find_if(std::begin(kShortActions), std::end(kShortActions),
                                          [code](const auto& a) { return a.first == code; });
            list.push_back(it != std::end(kShortActions) ? std::string(it->second)
                                                         : Fmt("Unknown action 0x%02X", code));
            continue;
        }
        const uint16_t len = r.U16();
        Reader p = r.Sub(len);
        std::string a = DecodeAction(code, len, p);
        if (!p.Invalid().empty()) {
            a += " [invalid: " + p.Invalid() + "]";
        } else if (p.Truncated()) {
            a += " [truncated]";
        } else if (p.Remaining() > 0) {
            Add(a, " [%zu bytes left over]", p.Remaining());
        }
        list.push_back(a);
    }
    return list.empty() ? "no actions" : Join(list, ", ");
}

// ---------------------------------------------------------------- tags

// What a decoder shows of one tag. A field or line composed after the body ran
// short or went invalid is dropped (its values would be the zeros of failed reads),
// unless it is a list that is worth showing up to the damage.
struct TagOut {
    TagOut(const Reader& r, int tagCode, int tagLevel) : body(r), code(tagCode), level(tagLevel) {}

    void Field(const std::string& f, bool evenIfDamaged = false) {
        if (!body.Ok() && !evenIfDamaged) return;
        if (!fields.empty()) fields += ", ";
        fields += f;
    }
    // A continuation line, indented below its tag.
    void Line(const std::string& text, bool evenIfDamaged = false) {
        if (!body.Ok() && !evenIfDamaged) return;
        after += std::string(static_cast<size_t>(level) * 4 + 4, ' ') + text + "\n";
    }

    const Reader& body;
    int code;
    int level;           // sprite nesting of the tag line
    std::string fields;  // the tag line after "len N: "
    std::string after;   // lines printed below the tag line
};

class Dumper;
using Decoder = void (*)(Dumper&, Reader&, TagOut&);

struct TagInfo {
    int code;
    const char* name;
    Decoder decode;  // nullptr: the body is not decoded
};

const TagInfo* FindTag(int code);

class Dumper {
public:
    // Dumps tags until End or the end of r, one line each (sprites recurse through
    // their decoder). Returns the number of ShowFrame tags seen.
    int DumpTags(Reader& r, int level, std::string& out, bool& sawEnd) {
        sawEnd = false;
        int frames = 0;
        const std::string indent(static_cast<size_t>(level) * 4, ' ');
        while (true) {
            if (r.Remaining() == 0) {
                out += indent + Fmt("@%zu truncated: no End tag\n", r.Offset());
                return frames;
            }
            const size_t offset = r.Offset();
            const uint16_t head = r.U16();
            const int code = head >> 6;
            uint32_t length = head & 0x3Fu;
            if (length == 0x3F) length = r.U32();
            if (!r.Ok()) {
                out += indent + Fmt("@%zu truncated tag header\n", offset);
                return frames;
            }
            Reader body = r.Sub(length);
            const bool cut = r.Truncated();
            const size_t present = body.Remaining();
            ++tags;

            const TagInfo* info = FindTag(code);
            TagOut tag(body, code, level);
            if (code == 1) {
                tag.Field(Fmt("end of frame %d", ++frames));
            } else if (info != nullptr && info->decode != nullptr) {
                info->decode(*this, body, tag);
            } else {
                body.SkipRest();
            }

            std::string line = indent + Fmt("@%zu %s (%d) len %u", offset, info ? info->name : "Unknown",
                                            code, length);
            if (!tag.fields.empty()) line += ": " + tag.fields;
            if (cut) {
                Add(line, " -- truncated: %zu of %u bytes present", present, length);
            } else if (!body.Invalid().empty()) {
                line += " -- invalid: " + body.Invalid();
            } else if (body.Truncated()) {
                line += " -- truncated";
            } else if (body.Remaining() > 0) {
                Add(line, " -- %zu bytes left over", body.Remaining());
            }
            out += line + "\n" + tag.after;
            if (cut) return frames;
            if (code == 0) {
                sawEnd = true;
                return frames;
            }
        }
    }

    int nesting = 0;
    size_t tags = 0;
};

void DecodeId(Dumper&, Reader& r, TagOut& t) { t.Field(Fmt("character %u", r.U16())); }

void DecodeShape(Dumper&, Reader& r, TagOut& t) {
    const int version = t.code == 2 ? 1 : t.code == 22 ? 2 : 3;
    t.Field(Fmt("id %u", r.U16()));
    t.Field("bounds " + RectText(ReadRect(r)));
    t.Field(ReadFillStyles(r, version));
    if (!r.Ok()) return;
    t.Field(ReadLineStyles(r, version));
    if (!r.Ok()) return;
    const int fillBits = static_cast<int>(r.UB(4));
    const int lineBits = static_cast<int>(r.UB(4));
    t.Field(ShapeStatsText(ReadShapeRecords(r, fillBits, lineBits, version)));
}

std::string ReadMorphFillStyles(Reader& r) {
    const uint32_t n = ReadStyleCount(r, true);
    std::vector<std::string> items;
    for (uint32_t i = 0; i < n && r.Ok(); ++i) {
        const uint8_t type = r.U8();
        if (type == 0x00) {
            const std::string from = ReadColor(r, true);
            items.push_back("solid " + from + " to " + ReadColor(r, true));
        } else if (type == 0x10 || type == 0x12) {
            ReadMatrix(r);
            ReadMatrix(r);
            const uint8_t count = r.U8();
            for (uint32_t j = 0; j < count && r.Ok(); ++j) {
                r.U8();
                ReadColor(r, true);
                r.U8();
                ReadColor(r, true);
            }
            items.push_back(Fmt("%s gradient %u", type == 0x10 ? "linear" : "radial", count));
        } else if (type >= 0x40 && type <= 0x43) {
            const uint16_t id = r.U16();
            ReadMatrix(r);
            ReadMatrix(r);
            items.push_back(Fmt("bitmap %u %s", id, (type & 1) ? "clipped" : "repeating"));
        } else {
            r.Invalidate(Fmt("morph fill style type 0x%02X", type));
        }
    }
    return ListText("fills", items, n);
}

void DecodeMorphShape(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("id %u", r.U16()));
    t.Field("start bounds " + RectText(ReadRect(r)));
    t.Field("end bounds " + RectText(ReadRect(r)));
    const uint32_t offset = r.U32();
    const size_t base = r.Offset();
    t.Field(ReadMorphFillStyles(r));
    const uint32_t lines = ReadStyleCount(r, true);
    for (uint32_t i = 0; i < lines && r.Ok(); ++i) {
        r.U16();
        r.U16();
        ReadColor(r, true);
        ReadColor(r, true);
    }
    t.Field(Fmt("%u lines", lines));
    r.Align();
    int fillBits = static_cast<int>(r.UB(4));
    int lineBits = static_cast<int>(r.UB(4));
    t.Field("start " + ShapeStatsText(ReadShapeRecords(r, fillBits, lineBits, 0)));
    if (r.Ok() && r.Offset() - base != offset)
        t.Field(Fmt("end edges offset %u mismatch: start edges end at %zu", offset, r.Offset() - base));
    r.Align();
    fillBits = static_cast<int>(r.UB(4));
    lineBits = static_cast<int>(r.UB(4));
    t.Field("end " + ShapeStatsText(ReadShapeRecords(r, fillBits, lineBits, 0)));
}

void DecodePlaceObject(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("character %u", r.U16()));
    t.Field(Fmt("depth %u", r.U16()));
    t.Field(ReadMatrix(r));
    if (r.Ok() && r.Remaining() > 0) t.Field(ReadCxform(r, false));
}

void DecodePlaceObject2(Dumper&, Reader& r, TagOut& t) {
    const uint8_t flags = r.U8();
    t.Field(Fmt("flags 0x%02X (", flags) +
            FlagNames(flags, {{0x01, "move"}, {0x02, "character"}, {0x04, "matrix"},
                              {0x08, "cxform"}, {0x10, "ratio"}, {0x20, "name"},
                              {0x40, "clipDepth"}, {0x80, "clipActions"}}) +
            ")");
    t.Field(Fmt("depth %u", r.U16()));
    if (flags & 0x02) t.Field(Fmt("character %u", r.U16()));
    if (flags & 0x04) t.Field(ReadMatrix(r));
    if (flags & 0x08) t.Field(ReadCxform(r, true));
    if (flags & 0x10) t.Field(Fmt("ratio %u", r.U16()));
    if (flags & 0x20) t.Field("name " + Quote(r.Str()));
    if (flags & 0x40) t.Field(Fmt("clip depth %u", r.U16()));
    if ((flags & 0x80) && r.Ok()) {
        t.Field(Fmt("clip actions %zu bytes", r.Remaining()));
        r.SkipRest();
    }
}

void DecodeRemoveObject(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("character %u", r.U16()));
    t.Field(Fmt("depth %u", r.U16()));
}

void DecodeRemoveObject2(Dumper&, Reader& r, TagOut& t) { t.Field(Fmt("depth %u", r.U16())); }

void DecodeDefineBits(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("id %u", r.U16()));
    if (t.code == 35) {
        const uint32_t jpegLength = r.U32();
        if (!r.Ok()) return;
        if (jpegLength > r.Remaining()) {
            t.Field(Fmt("JPEG length %u", jpegLength));
            r.Skip(jpegLength);
            return;
        }
        t.Field(JpegText(r.Here(), jpegLength));
        r.Skip(jpegLength);
        t.Field(Fmt("alpha %zu bytes", r.Remaining()));
    } else if (r.Ok()) {
        t.Field(JpegText(r.Here(), r.Remaining()));
    }
    r.SkipRest();
}

void DecodeJpegTables(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("%zu bytes", r.Remaining()));
    r.SkipRest();
}

// Inflates lossless pixel data without keeping it, to check that the zlib stream
// holds exactly the colour table and the rows its header announces.
void CheckInflated(Reader& r, uint64_t expected, TagOut& t) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return;
    zs.next_in = const_cast<Bytef*>(r.Here());
    zs.avail_in = static_cast<uInt>(std::min<size_t>(r.Remaining(), UINT_MAX));
    uint8_t buf[16384];
    uint64_t total = 0;
    int ret = Z_OK;
    while (total <= expected) {  // zlib makes progress or reports Z_BUF_ERROR
        zs.next_out = buf;
        zs.avail_out = sizeof buf;
        ret = inflate(&zs, Z_NO_FLUSH);
        total += sizeof buf - zs.avail_out;
        if (ret != Z_OK) break;
    }
    inflateEnd(&zs);
    const auto n = [](uint64_t v) { return static_cast<unsigned long long>(v); };
    t.Field(Fmt("zlib %zu bytes", r.Remaining()));
    if (ret == Z_STREAM_END && total == expected) {
        t.Field(Fmt("inflates to %llu bytes", n(total)));
    } else if (ret == Z_STREAM_END) {
        t.Field(Fmt("inflates to %llu bytes, expected %llu: mismatch", n(total), n(expected)));
    } else if (ret == Z_OK) {
        t.Field(Fmt("inflates to more than the expected %llu bytes: mismatch", n(expected)));
    } else if (ret == Z_BUF_ERROR) {
        t.Field(Fmt("pixel data truncated after %llu of %llu bytes", n(total), n(expected)));
    } else {
        r.Invalidate(Fmt("zlib error after %llu bytes", n(total)));
    }
    r.SkipRest();
}

void DecodeLossless(Dumper&, Reader& r, TagOut& t) {
    const bool alpha = t.code == 36;
    t.Field(Fmt("id %u", r.U16()));
    const uint8_t format = r.U8();
    const uint16_t width = r.U16(), height = r.U16();
    if (!r.Ok()) return;
    uint64_t rowBytes = 0;
    uint32_t colours = 0;
    switch (format) {
        case 3:
            colours = r.U8() + 1u;
            rowBytes = (width + 3u) & ~3u;
            t.Field(Fmt("format 3 (8-bit colour-mapped), %u x %u px, %u colours", width, height, colours));
            break;
        case 4:
            rowBytes = (width * 2u + 3u) & ~3u;
            t.Field(Fmt("format 4 (15-bit RGB), %u x %u px", width, height));
            break;
        case 5:
            rowBytes = width * 4u;
            t.Field(Fmt("format 5 (32-bit %s), %u x %u px", alpha ? "ARGB" : "RGB", width, height));
            break;
        default: r.Invalidate(Fmt("bitmap format %u", format)); return;
    }
    if (!r.Ok()) return;
    CheckInflated(r, colours * (alpha ? 4u : 3u) + rowBytes * height, t);
}

void DecodeBackground(Dumper&, Reader& r, TagOut& t) { t.Field(ReadColor(r, false)); }

void DecodeDefineFont(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("id %u", r.U16()));
    if (r.Remaining() >= 2) t.Field(Fmt("%u glyphs", r.U16() / 2u));
    r.SkipRest();
}

void DecodeFontInfo(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("font %u", r.U16()));
    const uint8_t nameLength = r.U8();
    t.Field("name " + Quote(r.Chars(nameLength)));
    const uint8_t flags = r.U8();
    if (!r.Ok()) return;
    t.Field(Fmt("flags 0x%02X", flags));
    t.Field(Fmt("%zu codes", (flags & 1) ? r.Remaining() / 2 : r.Remaining()));
    r.SkipRest();
}

void DecodeDefineFont2(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("id %u", r.U16()));
    const uint8_t flags = r.U8();
    r.U8();  // language
    const uint8_t nameLength = r.U8();
    t.Field("name " + Quote(r.Chars(nameLength)));
    t.Field(Fmt("flags 0x%02X", flags));
    t.Field(Fmt("%u glyphs", r.U16()));
    r.SkipRest();
}

void DecodeText(Dumper&, Reader& r, TagOut& t) {
    const bool alpha = t.code == 33;
    t.Field(Fmt("id %u", r.U16()));
    t.Field("bounds " + RectText(ReadRect(r)));
    t.Field(ReadMatrix(r));
    const int glyphBits = r.U8(), advanceBits = r.U8();
    uint32_t records = 0, glyphs = 0;
    std::vector<std::string> fonts;
    while (r.Ok()) {
        const uint8_t head = r.U8();
        if (!r.Ok() || head == 0) break;
        ++records;
        if (head & 0x80) {  // style change
            if (head & 0x08) fonts.push_back(Fmt("%u", r.U16()));
            if (head & 0x04) ReadColor(r, alpha);
            if (head & 0x01) r.S16();
            if (head & 0x02) r.S16();
            if (head & 0x08) r.U16();
        } else {  // glyph record
            const uint32_t count = head & 0x7Fu;
            for (uint32_t i = 0; i < count && r.Ok(); ++i) {
                r.UB(glyphBits);
                r.SB(advanceBits);
            }
            r.Align();
            glyphs += count;
        }
    }
    t.Field(Fmt("%u records, %u glyphs", records, glyphs));
    if (!fonts.empty()) t.Field("fonts [" + Join(fonts, " ") + "]");
}

void DecodeDoAction(Dumper&, Reader& r, TagOut& t) { t.Field(ReadActions(r), true); }

std::string ButtonStates(uint8_t flags) {
    return "states [" +
           FlagNames(flags, {{0x01, "up"}, {0x02, "over"}, {0x04, "down"}, {0x08, "hit"}}) + "]";
}

// BUTTONRECORDs up to the CharacterEndFlag, one continuation line each.
uint32_t ReadButtonRecords(Reader& r, bool withCxform, TagOut& t) {
    uint32_t count = 0;
    while (r.Ok()) {
        const uint8_t flags = r.U8();
        if (!r.Ok() || flags == 0) break;
        const uint16_t character = r.U16();
        const uint16_t layer = r.U16();
        std::string line = "record: " + ButtonStates(flags) +
                           Fmt(", character %u, layer %u, ", character, layer) + ReadMatrix(r);
        if (withCxform) line += ", " + ReadCxform(r, true);
        t.Line(line);
        ++count;
    }
    return count;
}

std::string ConditionText(uint16_t cond) {
    std::string s = Fmt("condition 0x%04X (", cond) +
                    FlagNames(cond, {{0x0001, "IdleToOverUp"},
                                     {0x0002, "OverUpToIdle"},
                                     {0x0004, "OverUpToOverDown"},
                                     {0x0008, "OverDownToOverUp"},
                                     {0x0010, "OverDownToOutDown"},
                                     {0x0020, "OutDownToOverDown"},
                                     {0x0040, "OutDownToIdle"},
                                     {0x0080, "IdleToOverDown"},
                                     {0x0100, "OverDownToIdle"}});
    if (cond >> 9) Add(s, "%skey %u", (cond & 0x1FF) ? " " : "", cond >> 9);
    return s + ")";
}

void DecodeButton(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("id %u", r.U16()));
    t.Field(Fmt("%u records", ReadButtonRecords(r, false, t)));
    if (r.Ok()) t.Line("actions: " + ReadActions(r), true);
}

void DecodeButton2(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("id %u", r.U16()));
    if (r.U8() & 1) t.Field("track as menu");
    const size_t offsetField = r.Offset();
    const uint16_t actionOffset = r.U16();
    t.Field(Fmt("%u records", ReadButtonRecords(r, true, t)));
    if (!r.Ok()) return;
    if (actionOffset == 0) {
        t.Field("no conditions");
        return;
    }
    if (r.Offset() - offsetField != actionOffset)
        t.Field(Fmt("action offset %u mismatch: records end at %zu", actionOffset,
                    r.Offset() - offsetField));
    uint32_t conditions = 0;
    while (r.Ok()) {
        const size_t start = r.Offset();
        const uint16_t size = r.U16();
        const uint16_t cond = r.U16();
        if (!r.Ok()) break;
        std::string line = ConditionText(cond) + ": " + ReadActions(r);
        if (size != 0 && r.Ok() && r.Offset() - start != size)
            Add(line, " -- size %u mismatch: record has %zu bytes", size, r.Offset() - start);
        t.Line(line, true);
        ++conditions;
        if (size == 0) break;
    }
    t.Field(Fmt("%u conditions", conditions));
}

void DecodeButtonCxform(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("button %u", r.U16()));
    t.Field(ReadCxform(r, false));
}

std::string SoundFormat(uint8_t flags) {
    static const char* const kFormats[16] = {"uncompressed", "ADPCM",       "MP3",
                                             "uncompressed little-endian", "Nellymoser 16 kHz",
                                             "Nellymoser 8 kHz",           "Nellymoser"};
    static const char* const kRates[4] = {"5512", "11025", "22050", "44100"};
    const char* format = kFormats[flags >> 4];
    return Fmt("%s, %s Hz, %s %s", format ? format : Fmt("format %u", flags >> 4).c_str(),
               kRates[(flags >> 2) & 3],
               (flags & 2) ? "16-bit" : "8-bit", (flags & 1) ? "stereo" : "mono");
}

void DecodeDefineSound(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("id %u", r.U16()));
    const uint8_t flags = r.U8();
    const uint32_t samples = r.U32();
    if (!r.Ok()) return;
    t.Field(SoundFormat(flags));
    t.Field(Fmt("%u samples, %zu bytes", samples, r.Remaining()));
    r.SkipRest();
}

std::string ReadSoundInfo(Reader& r) {
    const uint8_t flags = r.U8();
    std::string s = "(" + FlagNames(flags, {{0x20, "stop"}, {0x10, "no multiple"}});
    if (flags & 0x01) Add(s, " in %u", r.U32());
    if (flags & 0x02) Add(s, " out %u", r.U32());
    if (flags & 0x04) Add(s, " loops %u", r.U16());
    if (flags & 0x08) {
        const uint8_t points = r.U8();
        r.Skip(points * 8u);
        Add(s, " envelope %u", points);
    }
    return s + ")";
}

void DecodeStartSound(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("sound %u", r.U16()));
    t.Field(ReadSoundInfo(r));
}

void DecodeButtonSound(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("button %u", r.U16()));
    std::vector<std::string> sounds;
    for (int i = 0; i < 4 && r.Ok(); ++i) {
        const uint16_t id = r.U16();
        sounds.push_back(id ? Fmt("%u ", id) + ReadSoundInfo(r) : "0");
    }
    t.Field("sounds [" + Join(sounds, "; ") + "]");
}

void DecodeStreamHead(Dumper&, Reader& r, TagOut& t) {
    r.U8();  // playback format
    const uint8_t stream = r.U8();
    const uint16_t samples = r.U16();
    if (!r.Ok()) return;
    t.Field(SoundFormat(stream));
    t.Field(Fmt("%u samples per frame", samples));
    if ((stream >> 4) == 2 && r.Remaining() >= 2) t.Field(Fmt("latency %d", r.S16()));
}

void DecodeBlock(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("%zu bytes", r.Remaining()));
    r.SkipRest();
}

void DecodeProtect(Dumper&, Reader& r, TagOut& t) {
    if (r.Remaining() > 0) t.Field("password");
    r.SkipRest();
}

void DecodeEditText(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("id %u", r.U16()));
    t.Field("bounds " + RectText(ReadRect(r)));
    const uint8_t f1 = r.U8(), f2 = r.U8();
    if (f1 & 0x01) {
        t.Field(Fmt("font %u", r.U16()));
        if (f2 & 0x80) r.Str();  // font class
        t.Field(Fmt("height %u", r.U16()));
    }
    if (f1 & 0x04) t.Field("colour " + ReadColor(r, true));
    if (f1 & 0x02) t.Field(Fmt("max length %u", r.U16()));
    if (f2 & 0x20) r.Skip(9);  // layout
    t.Field("variable " + Quote(r.Str()));
    if (f1 & 0x80) t.Field("text " + Quote(r.Str(), 60));
}

void DecodeSprite(Dumper& d, Reader& r, TagOut& t) {
    t.Field(Fmt("id %u", r.U16()));
    const uint16_t frameCount = r.U16();
    t.Field(Fmt("frame count %u", frameCount));
    if (!r.Ok()) return;
    if (d.nesting >= kMaxSpriteNesting) {
        t.Field("nested too deep: tags not shown");
        r.SkipRest();
        return;
    }
    ++d.nesting;
    bool sawEnd = false;
    const int frames = d.DumpTags(r, t.level + 1, t.after, sawEnd);
    --d.nesting;
    if (frames != frameCount) t.Field(Fmt("mismatch: %d ShowFrame tags", frames));
}

void DecodeNameCharacter(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("id %u", r.U16()));
    t.Field("name " + Quote(r.Str()));
}

void DecodeLabel(Dumper&, Reader& r, TagOut& t) { t.Field(Quote(r.Str())); }

void DecodeExport(Dumper&, Reader& r, TagOut& t) {
    if (t.code == 57) t.Field("from " + Quote(r.Str()));
    const uint16_t count = r.U16();
    std::vector<std::string> items;
    for (uint32_t i = 0; i < count && r.Ok(); ++i) {
        const uint16_t id = r.U16();
        items.push_back(Fmt("%u ", id) + Quote(r.Str()));
    }
    t.Field(ListText("assets", items, count));
}

constexpr TagInfo kTags[] = {
    {0, "End", nullptr},
    {1, "ShowFrame", nullptr},
    {2, "DefineShape", DecodeShape},
    {3, "FreeCharacter", DecodeId},
    {4, "PlaceObject", DecodePlaceObject},
    {5, "RemoveObject", DecodeRemoveObject},
    {6, "DefineBits", DecodeDefineBits},
    {7, "DefineButton", DecodeButton},
    {8, "JPEGTables", DecodeJpegTables},
    {9, "SetBackgroundColor", DecodeBackground},
    {10, "DefineFont", DecodeDefineFont},
    {11, "DefineText", DecodeText},
    {12, "DoAction", DecodeDoAction},
    {13, "DefineFontInfo", DecodeFontInfo},
    {14, "DefineSound", DecodeDefineSound},
    {15, "StartSound", DecodeStartSound},
    {17, "DefineButtonSound", DecodeButtonSound},
    {18, "SoundStreamHead", DecodeStreamHead},
    {19, "SoundStreamBlock", DecodeBlock},
    {20, "DefineBitsLossless", DecodeLossless},
    {21, "DefineBitsJPEG2", DecodeDefineBits},
    {22, "DefineShape2", DecodeShape},
    {23, "DefineButtonCxform", DecodeButtonCxform},
    {24, "Protect", DecodeProtect},
    {26, "PlaceObject2", DecodePlaceObject2},
    {28, "RemoveObject2", DecodeRemoveObject2},
    {32, "DefineShape3", DecodeShape},
    {33, "DefineText2", DecodeText},
    {34, "DefineButton2", DecodeButton2},
    {35, "DefineBitsJPEG3", DecodeDefineBits},
    {36, "DefineBitsLossless2", DecodeLossless},
    {37, "DefineEditText", DecodeEditText},
    {39, "DefineSprite", DecodeSprite},
    {40, "NameCharacter", DecodeNameCharacter},
    {43, "FrameLabel", DecodeLabel},
    {45, "SoundStreamHead2", DecodeStreamHead},
    {46, "DefineMorphShape", DecodeMorphShape},
    {48, "DefineFont2", DecodeDefineFont2},
    {56, "ExportAssets", DecodeExport},
    {57, "ImportAssets", DecodeExport},
    {58, "EnableDebugger", DecodeProtect},
};

const TagInfo* FindTag(int code) {
    const auto* it = std::find_if(std::begin(kTags), std::end(kTags),
                                  [code](const TagInfo& t) { return t.code == code; });
    return it != std::end(kTags) ? it : nullptr;
}

// ---------------------------------------------------------------- file

// The file of a CWS movie as it would be uncompressed: a copy of the 8-byte header
// followed by the inflated body, at most `declared` bytes. Returns an error text
// when the zlib stream is damaged or ends early.
std::string InflateCws(const std::vector<uint8_t>& file, size_t declared, std::vector<uint8_t>& out) {
    out.assign(file.begin(), file.begin() + 8);
    const size_t cap = std::min(std::max<size_t>(declared, 8), kMaxInflated);
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return "zlib could not start";
    zs.next_in = const_cast<Bytef*>(file.data() + 8);
    zs.avail_in = static_cast<uInt>(std::min<size_t>(file.size() - 8, UINT_MAX));
    std::string error;
    uint8_t buf[16384];
    while (out.size() < cap) {
        zs.next_out = buf;
        zs.avail_out = static_cast<uInt>(std::min(sizeof buf, cap - out.size()));
        const int ret = inflate(&zs, Z_NO_FLUSH);
        out.insert(out.end(), buf, buf + (zs.next_out - buf));
        if (ret == Z_STREAM_END) break;
        if (ret != Z_OK) {
            error = ret == Z_BUF_ERROR ? "zlib stream ends early"
                                       : std::string("zlib error: ") + (zs.msg ? zs.msg : "?");
            break;
        }
    }
    inflateEnd(&zs);
    return error;
}

}  // namespace

std::string DumpSwf(const std::vector<uint8_t>& file) {
    std::string out;
    if (file.size() < 3) {
        Add(out, "truncated: %zu bytes, no SWF signature\n", file.size());
        return out;
    }
    const std::string signature(file.begin(), file.begin() + 3);
    if (signature == "ZWS") {
        out += "signature ZWS (LZMA-compressed): not decoded\n";
        return out;
    }
    if (signature != "FWS" && signature != "CWS") {
        Add(out, "invalid: not a SWF file (signature bytes 0x%02X 0x%02X 0x%02X)\n", file[0], file[1],
            file[2]);
        return out;
    }
    const bool compressed = signature == "CWS";
    if (file.size() < 8) {
        Add(out, "signature %s, truncated header (%zu bytes)\n", signature.c_str(), file.size());
        return out;
    }
    const unsigned version = file[3];
    const uint32_t declared = static_cast<uint32_t>(file[4] | file[5] << 8 | file[6] << 16) |
                              static_cast<uint32_t>(file[7]) << 24;

    std::vector<uint8_t> inflated;
    const std::vector<uint8_t>* data = &file;
    if (compressed) {
        Add(out, "signature CWS (zlib-compressed), version %u, file length %u uncompressed, %zu compressed\n",
            version, declared, file.size());
        const std::string error = InflateCws(file, declared, inflated);
        if (!error.empty()) Add(out, "invalid: %s after %zu bytes\n", error.c_str(), inflated.size());
        if (declared > kMaxInflated) Add(out, "only the first %zu bytes are decoded\n", kMaxInflated);
        data = &inflated;
    } else {
        Add(out, "signature FWS (uncompressed), version %u, file length %u\n", version, declared);
    }

    size_t limit = data->size();
    if (declared < 8) {
        Add(out, "invalid: file length %u is shorter than the header\n", declared);
    } else if (data->size() < declared) {
        Add(out, "truncated: %zu of %u bytes present\n", data->size(), declared);
    } else if (data->size() > declared) {
        Add(out, "%zu bytes beyond the declared file length are ignored\n", data->size() - declared);
        limit = declared;
    }

    Reader r(data->data() + 8, limit - 8, 8);
    const Rect frame = ReadRect(r);
    const uint16_t rate = r.U16();
    const uint16_t frameCount = r.U16();
    if (!r.Ok()) {
        out += "truncated header\n";
        return out;
    }
    const int64_t width = int64_t{frame.xMax} - frame.xMin;
    const int64_t height = int64_t{frame.yMax} - frame.yMin;
    out += "frame rect " + RectText(frame) + " twips (" + Decimal(static_cast<double>(width) / 20) +
           " x " + Decimal(static_cast<double>(height) / 20) + " px)\n";
    out += "frame rate " + Fixed8(rate) + Fmt(" fps, frame count %u\n", frameCount);

    Dumper dumper;
    bool sawEnd = false;
    const int frames = dumper.DumpTags(r, 0, out, sawEnd);
    if (sawEnd && r.Remaining() > 0) Add(out, "%zu bytes after the End tag\n", r.Remaining());
    Add(out, "%zu tags, %d frames shown", dumper.tags, frames);
    if (frames != frameCount) Add(out, " -- mismatch: header frame count %u", frameCount);
    out += "\n";
    return out;
}

}  // namespace kino::cli
