/*
 * Turns a block of ActionScript byte code into a comma-separated list for the dump. ReadActions
 * reads one-byte codes until a zero code or the end of the data. Codes below 0x80 are looked up in
 * kShortActions. Codes from 0x80 up carry a 16-bit length, and DecodeAction decodes that payload
 * in its own bounded reader, with PushValues expanding Push payloads. A payload problem is noted
 * in brackets after its action, and the list goes on.
 */
#include "cli/swfdump_actions.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "cli/swfdump_format.h"

namespace kino::cli::swfdump {

namespace {

// Codes below 0x80, which carry no payload; any code not listed prints as Unknown with its number.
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
    // A Push can carry several typed values; they are read until the payload is used up or a read
    // fails.
    do {
        const uint8_t type = p.U8();
        if (!p.Ok()) break;
        switch (type) {
            case 0: s += " " + Quote(p.Str()); break;
            case 1: {
                const uint32_t bits = p.U32();
                float f;
                // memcpy reinterprets the 32 bits as a float; 9 significant digits are enough to
                // tell any two floats apart, and the 17 used for doubles below do the same for
                // doubles.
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
                // The high half is read first, so it is shifted up before the low half is or-ed
                // in.
                const uint64_t bits = (hi << 32) | lo;
                double d;
                std::memcpy(&d, &bits, sizeof d);
                s += " " + Number(d, 17);
                break;
            }
            case 7: Add(s, " %d", static_cast<int32_t>(p.U32())); break;
            case 8: Add(s, " constant %u", p.U8()); break;
            case 9: Add(s, " constant %u", p.U16()); break;
            // An unknown type marks the reader invalid, which ends the loop, since the size of
            // whatever follows cannot be known.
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
            // Read into a local first because the order in which function arguments are evaluated
            // is unspecified in C++, and the frame must come before the skip count; the GetURL
            // strings are read in the same way.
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
            // Bit 0 of the flags is the play flag, and bit 1 says whether a 16-bit scene bias
            // follows.
            std::string s = Fmt("GoToFrame2 play %u", flags & 1u);
            if (flags & 2u) Add(s, " scene bias %u", p.U16());
            return s;
        }
        // An unknown payload is skipped whole, so it is not also reported as bytes left over.
        default: p.SkipRest(); return Fmt("Unknown action 0x%02X len %u", code, length);
    }
}

}  // namespace

std::string ReadActions(Reader& r) {
    std::vector<std::string> list;
    while (r.Ok()) {
        const uint8_t code = r.U8();
        // A zero code ends the list.
        if (!r.Ok() || code == 0) break;
        if (code < 0x80) {
            const auto* it = std::find_if(std::begin(kShortActions), std::end(kShortActions),
                                          [code](const auto& a) { return a.first == code; });
            list.push_back(it != std::end(kShortActions) ? std::string(it->second)
                                                         : Fmt("Unknown action 0x%02X", code));
            continue;
        }
        const uint16_t len = r.U16();
        // The payload reader is bounded by len, so a bad payload cannot consume the actions after
        // it.
        Reader p = r.Sub(len);
        std::string a = DecodeAction(code, len, p);
        // One note at most per action, in this order: invalid contents, a read past the payload's
        // end, then unread bytes.
        if (!p.Invalid().empty()) {
            a += " [invalid: " + p.Invalid() + "]";
        } else if (p.Truncated()) {
            a += " [truncated]";
        } else if (p.Remaining() > 0) {
            Add(a, " [%zu bytes left over]", p.Remaining());
        }
        list.push_back(a);
    }
    // An empty block, or one that starts with the zero code, prints as "no actions".
    return list.empty() ? "no actions" : Join(list, ", ");
}

}  // namespace kino::cli::swfdump
