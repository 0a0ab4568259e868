#include <cstdint>

#include "engine/movie.h"
#include "model/archivereader.h"
#include "model/archivewriter.h"
#include "model/foreignform.h"
#include "model/foreignforms.h"
#include "model/form_common.h"

// Persistent form of an imported movie kept in the project: the header values, every
// dictionary and the frames, and the shared JPEG tables when there are any. The stage
// colour is not stored; a movie read back has the default white.

namespace kino::model {

namespace {

void WriteMovie(CArchiveWriter& ar, const engine::CMovie& m) {
    WriteFormVersion(ar);
    ar.WriteInt(m.m_reserved);
    ar.WriteInt(m.m_frameCount);
    ar.WriteInt(m.m_frameRate);
    ar.WriteInt(m.m_height);
    ar.WriteInt(m.m_width);
    WriteForeignList<swf::CDefineBits>(ar, m.m_bitmaps);
    WriteForeignList<swf::CDefineFont>(ar, m.m_fonts);
    WriteForeignList<swf::CFrame>(ar, m.m_frames);
    WriteForeignList<swf::CDefineMorphShape>(ar, m.m_morphShapes);
    WriteForeignList<swf::CDefineShape>(ar, m.m_shapes);
    WriteForeignList<swf::CSprite>(ar, m.m_sprites);
    WriteForeignList<swf::CDefineText>(ar, m.m_texts);
    WriteForeignList<swf::CDefineButton>(ar, m.m_buttons);
    WriteForeignList<swf::CDefineSound>(ar, m.m_sounds);
    WriteForeign<swf::CJPEGTables>(ar, m.m_jpegTables.get());
}

void ReadMovie(CArchiveReader& ar, engine::CMovie& m, uint32_t) {
    SkipFormVersion(ar);
    m.m_reserved = ar.ReadInt();
    m.m_frameCount = ar.ReadInt();
    m.m_frameRate = ar.ReadInt();
    m.m_height = ar.ReadInt();
    m.m_width = ar.ReadInt();
    m.m_bitmaps = ReadForeignList<swf::CDefineBits>(ar);
    m.m_fonts = ReadForeignList<swf::CDefineFont>(ar);
    m.m_frames = ReadForeignList<swf::CFrame>(ar);
    m.m_morphShapes = ReadForeignList<swf::CDefineMorphShape>(ar);
    m.m_shapes = ReadForeignList<swf::CDefineShape>(ar);
    m.m_sprites = ReadForeignList<swf::CSprite>(ar);
    m.m_texts = ReadForeignList<swf::CDefineText>(ar);
    m.m_buttons = ReadForeignList<swf::CDefineButton>(ar);
    m.m_sounds = ReadForeignList<swf::CDefineSound>(ar);
    m.m_jpegTables = ReadForeign<swf::CJPEGTables>(ar);
}

}  // namespace

void RegisterMovieForm() {
    RegisterForm<engine::CMovie, engine::CMovie>("CMovie", 1, &WriteMovie, &ReadMovie);
}

}  // namespace kino::model
