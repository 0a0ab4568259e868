#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "swf/definefont.h"
#include "swf/definetext.h"
#include "swfimport/idmap.h"
#include "swfimport/swfinput.h"

namespace kino::swfimport {

// Glyph count of each DefineFont by file font id, for the DefineFontInfo tags after it.
class CGlyphCounts {
public:
    CGlyphCounts() : counts_(0x10000, 0) {}
    void Set(uint16_t fileFontId, size_t count) { counts_[fileFontId] = static_cast<uint16_t>(count); }
    uint16_t Get(uint16_t fileFontId) const { return counts_[fileFontId]; }

private:
    std::vector<uint16_t> counts_;
};

// DefineFont: a version-1 font of glyph outlines whose codes come with a DefineFontInfo.
// Until one comes, the font info names the font and gives every glyph the code 0, so
// that the font writes out whole. Records the glyph count under the file's font id.
std::unique_ptr<swf::CDefineFont> ReadDefineFont(CSwfInput& in, CIdMap& ids, CGlyphCounts& counts);

// DefineFontInfo: the font info record, with the new id of its font in m_fontId and one
// code per glyph of the DefineFont that the file gave that font id.
swf::CDefineFontInfo ReadDefineFontInfo(CSwfInput& in, const CIdMap& ids,
                                        const CGlyphCounts& counts);

// DefineFont2: a font of version 2 with its codes and, when the file has it, its layout.
std::unique_ptr<swf::CDefineFont> ReadDefineFont2(CSwfInput& in, CIdMap& ids);

// DefineText (version 1, RGB colours) or DefineText2 (version 2, RGBA): glyph runs and
// style changes, fonts mapped to their new ids.
std::unique_ptr<swf::CDefineText> ReadDefineText(CSwfInput& in, int version, CIdMap& ids);

}  // namespace kino::swfimport
