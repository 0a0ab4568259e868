#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "swf/definebits.h"
#include "swf/definebutton.h"
#include "swf/defineedittext.h"
#include "swf/definefont.h"
#include "swf/definemorphshape.h"
#include "swf/defineshape.h"
#include "swf/definesound.h"
#include "swf/definetext.h"
#include "swf/frame.h"
#include "swf/jpegtables.h"
#include "swf/sprite.h"
#include "swf/swfmoviewriter.h"
#include "swf/swfrect.h"

namespace kino::engine {

// An in-memory SWF movie: header values, one dictionary per kind of character and
// the frames. Decides the tag order on output: each definition goes out once, after
// the definitions it needs, just before the first frame that uses it.
class CMovie {
public:
    CMovie() = default;
    CMovie(const CMovie&) = delete;
    CMovie& operator=(const CMovie&) = delete;

    // Builds the tag list and writes the SWF file; false when no file was written.
    bool WriteSwf(const std::string& path);
    // The same file as bytes, without touching the file system.
    std::vector<uint8_t> WriteSwfToBytes();

    bool IsDefinitionWritten(int id) const;
    // Appends the tag(s) of the definition with this id, its dependencies first, and
    // marks it written. False when no dictionary holds the id.
    bool EmitDefinition(int id, swf::CSwfMovieWriter& tags);
    // Appends the definitions def refers to that are not yet written; false at the
    // first one that no dictionary holds.
    bool EmitDependencies(const swf::CDefineObject& def, swf::CSwfMovieWriter& tags);
    void ClearWrittenFlags();
    // Appends deep copies of the imported movie's definitions, keeping their ids.
    void MergeDefinitions(const CMovie& imported);

    // Looks a definition up in every dictionary, in emission order; nullptr if unknown.
    swf::CDefineObject* FindDefinition(int id) const;

    int32_t m_width = 400;  // pixels
    int32_t m_height = 300;
    int32_t m_frameRate = 12;
    int32_t m_frameCount = 0;  // from an imported file's header; informational
    int32_t m_reserved = 0;
    uint8_t m_bgRed = 255, m_bgGreen = 255, m_bgBlue = 255;

    std::vector<std::unique_ptr<swf::CFrame>> m_frames;
    std::vector<std::unique_ptr<swf::CDefineShape>> m_shapes;
    std::vector<std::unique_ptr<swf::CSprite>> m_sprites;
    std::vector<std::unique_ptr<swf::CDefineMorphShape>> m_morphShapes;
    std::vector<std::unique_ptr<swf::CDefineFont>> m_fonts;
    std::vector<std::unique_ptr<swf::CDefineText>> m_texts;
    std::vector<std::unique_ptr<swf::CDefineBits>> m_bitmaps;
    std::vector<std::unique_ptr<swf::CDefineButton>> m_buttons;
    std::vector<std::unique_ptr<swf::CDefineSound>> m_sounds;
    std::unique_ptr<swf::CJPEGTables> m_jpegTables;

    // What a file read for playing holds beyond the values above (the SWF reader's Play
    // purpose); 0 and empty otherwise. Never written to SWF, not stored in project files
    // and not merged into other movies.
    int32_t m_swfVersion = 0;
    uint16_t m_frameRate88 = 0;  // frames per second, 8.8 fixed point
    swf::SwfRect m_stage;        // the stage rectangle in twips, its offset included
    std::vector<std::unique_ptr<swf::CDefineEditText>> m_editTexts;

private:
    void BuildTags(swf::CSwfMovieWriter& tags);
};

}  // namespace kino::engine
