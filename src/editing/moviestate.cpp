/*
 * Writes the project's movie-wide settings into a byte buffer and reads them back in the same
 * field order, so a history step can restore them.
 */
#include "editing/moviestate.h"

#include "model/archivereader.h"
#include "model/archivewriter.h"
#include "model/vfbdata.h"

namespace kino::editing {

std::vector<uint8_t> CaptureMovieSettings(const model::CVFBData& project) {
    model::CArchiveWriter ar;
    // The reader has no tags, so this order must match RestoreMovieSettings exactly: the numbers,
    // then the eight texts, then the five embedded objects.
    ar.WriteInt(project.m_width);
    ar.WriteInt(project.m_height);
    ar.WriteDWord(project.m_bgColor);
    ar.WriteInt(project.m_bgKind);
    ar.WriteInt(project.m_loopMovie);
    ar.WriteInt(project.m_loopBgAudio);
    ar.WriteInt(project.m_fixAspect);
    ar.WriteInt(project.m_resizeMode);
    // This list's order is shared with the restore loop; a new text must go at the same position
    // in both.
    for (const std::string* text :
         {&project.m_bgImageName, &project.m_bgGraphicName, &project.m_controlPanelName, &project.m_preloaderName,
          &project.m_movieUrl, &project.m_movieTarget, &project.m_redirectUrl, &project.m_redirectTarget})
        ar.WriteString(*text);
    ar.WriteEmbedded(project.m_bgImage);
    ar.WriteEmbedded(project.m_bgGraphic);
    ar.WriteEmbedded(project.m_controlPanel);
    ar.WriteEmbedded(project.m_preloader);
    ar.WriteEmbedded(project.m_bgAudio);
    return ar.TakeBytes();
}

// Only the fields written by CaptureMovieSettings are assigned; every other member of the project
// is left as it was.
void RestoreMovieSettings(const std::vector<uint8_t>& bytes, model::CVFBData& project) {
    model::CArchiveReader ar(bytes);
    project.m_width = ar.ReadInt();
    project.m_height = ar.ReadInt();
    project.m_bgColor = ar.ReadDWord();
    project.m_bgKind = ar.ReadInt();
    project.m_loopMovie = ar.ReadInt();
    project.m_loopBgAudio = ar.ReadInt();
    project.m_fixAspect = ar.ReadInt();
    project.m_resizeMode = ar.ReadInt();
    for (std::string* text :
         {&project.m_bgImageName, &project.m_bgGraphicName, &project.m_controlPanelName, &project.m_preloaderName,
          &project.m_movieUrl, &project.m_movieTarget, &project.m_redirectUrl, &project.m_redirectTarget})
        *text = ar.ReadString();
    ar.ReadEmbedded(project.m_bgImage);
    ar.ReadEmbedded(project.m_bgGraphic);
    ar.ReadEmbedded(project.m_controlPanel);
    ar.ReadEmbedded(project.m_preloader);
    ar.ReadEmbedded(project.m_bgAudio);
}

}  // namespace kino::editing
