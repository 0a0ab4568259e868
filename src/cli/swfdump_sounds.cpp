/*
 * Turns the bodies of the sound tags into fields of a TagOut, reading each tag's bytes in their
 * stored order. SoundFormat renders a format byte as text, and ReadSoundInfo consumes one
 * SOUNDINFO record for the start and button decoders. Sound data is never parsed: DefineSound and
 * SoundStreamBlock report the bytes left and skip them, so the loop finds nothing unread.
 */
#include "cli/swfdump_sounds.h"

#include <cstdint>
#include <string>
#include <vector>

#include "cli/swfdump_format.h"

namespace kino::cli::swfdump {

namespace {

std::string SoundFormat(uint8_t flags) {
    static const char* const kFormats[16] = {"uncompressed", "ADPCM",       "MP3",
                                             "uncompressed little-endian", "Nellymoser 16 kHz",
                                             "Nellymoser 8 kHz",           "Nellymoser"};
    static const char* const kRates[4] = {"5512", "11025", "22050", "44100"};
    // The high nibble selects the format, bits 2-3 the rate, bit 1 the sample size and bit 0 the
    // channels; 0x2F gives MP3, 44100 Hz, 16-bit, stereo.
    const char* format = kFormats[flags >> 4];
    return Fmt("%s, %s Hz, %s %s", format ? format : Fmt("format %u", flags >> 4).c_str(),
               kRates[(flags >> 2) & 3],
               (flags & 2) ? "16-bit" : "8-bit", (flags & 1) ? "stereo" : "mono");
}

std::string ReadSoundInfo(Reader& r) {
    const uint8_t flags = r.U8();
    std::string s = "(" + FlagNames(flags, {{0x20, "stop"}, {0x10, "no multiple"}});
    // The optional fields follow in flag order (in, out, loops, envelope), so these reads must
    // keep this order.
    if (flags & 0x01) Add(s, " in %u", r.U32());
    if (flags & 0x02) Add(s, " out %u", r.U32());
    if (flags & 0x04) Add(s, " loops %u", r.U16());
    if (flags & 0x08) {
        const uint8_t points = r.U8();
        // Each envelope point takes eight bytes and is skipped, only counted.
        r.Skip(points * 8u);
        Add(s, " envelope %u", points);
    }
    return s + ")";
}

}  // namespace

void DecodeDefineSound(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("id %u", r.U16()));
    const uint8_t flags = r.U8();
    const uint32_t samples = r.U32();
    if (!r.Ok()) return;
    t.Field(SoundFormat(flags));
    t.Field(Fmt("%u samples, %zu bytes", samples, r.Remaining()));
    r.SkipRest();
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
        // An id of 0 has no SOUNDINFO after it, so nothing more is read for that slot.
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

}  // namespace kino::cli::swfdump
