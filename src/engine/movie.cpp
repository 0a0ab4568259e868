#include "engine/movie.h"

#include <algorithm>
#include <cstdint>

#include "swf/ctsetbgcolor.h"
#include "swf/ctstartsound.h"
#include "swf/swfcontrolwriters.h"

namespace kino::engine {

using swf::CDefineObject;
using swf::CSwfMovieWriter;

namespace {

template <typename T>
T* FindIn(const std::vector<std::unique_ptr<T>>& dictionary, int id) {
    for (const auto& def : dictionary)
        if (static_cast<uint16_t>(def->m_id) == static_cast<uint16_t>(id)) return def.get();
    return nullptr;
}

// The stage side in twips as the header's 17-bit fields can hold it; a project limits its
// canvas well below that, so only a damaged one is cut to fit.
int32_t StageTwips(int32_t pixels) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{pixels} * 20, 0, 0xFFFF));
}

template <typename T>
void ClearIn(const std::vector<std::unique_ptr<T>>& dictionary) {
    for (const auto& def : dictionary) def->m_written = 0;
}

template <typename T>
void CopyInto(std::vector<std::unique_ptr<T>>& to, const std::vector<std::unique_ptr<T>>& from) {
    to.reserve(to.size() + from.size());
    for (const auto& def : from) to.push_back(std::make_unique<T>(*def));
}

}  // namespace

CDefineObject* CMovie::FindDefinition(int id) const {
    // The fixed search order decides which definition wins should two kinds share an id.
    if (auto* d = FindIn(m_bitmaps, id)) return d;
    if (auto* d = FindIn(m_shapes, id)) return d;
    if (auto* d = FindIn(m_sprites, id)) return d;
    if (auto* d = FindIn(m_morphShapes, id)) return d;
    if (auto* d = FindIn(m_fonts, id)) return d;
    if (auto* d = FindIn(m_texts, id)) return d;
    if (auto* d = FindIn(m_buttons, id)) return d;
    if (auto* d = FindIn(m_sounds, id)) return d;
    if (auto* d = FindIn(m_editTexts, id)) return d;
    return nullptr;
}

bool CMovie::IsDefinitionWritten(int id) const {
    const CDefineObject* def = FindDefinition(id);
    return def != nullptr && def->IsWritten() != 0;
}

bool CMovie::EmitDefinition(int id, CSwfMovieWriter& tags) {
    CDefineObject* def = FindDefinition(id);
    if (def == nullptr) return false;
    // Marked written whatever its kind, and before its dependencies are walked, so that
    // a definition that refers to itself, directly or through others (possible in an
    // imported file), ends the walk.
    def->m_written = 1;
    EmitDependencies(*def, tags);
    def->AddToWriter(tags);
    return true;
}

bool CMovie::EmitDependencies(const CDefineObject& def, CSwfMovieWriter& tags) {
    std::vector<uint16_t> ids;
    def.CollectDependencies(ids);
    for (uint16_t id : ids) {
        if (id == swf::kNoCharacter || IsDefinitionWritten(id)) continue;
        if (!EmitDefinition(id, tags)) return false;
    }
    return true;
}

void CMovie::ClearWrittenFlags() {
    ClearIn(m_bitmaps);
    ClearIn(m_shapes);
    ClearIn(m_sprites);
    ClearIn(m_morphShapes);
    ClearIn(m_fonts);
    ClearIn(m_texts);
    ClearIn(m_buttons);
    ClearIn(m_sounds);
    ClearIn(m_editTexts);
}

void CMovie::BuildTags(CSwfMovieWriter& tags) {
    swf::CCTSetBgColor background(m_bgRed, m_bgGreen, m_bgBlue);
    tags.Add(background.CreateWriter());
    if (m_jpegTables) tags.Add(m_jpegTables->MakeWriter());
    for (const auto& frame : m_frames) {
        for (const auto& remove : frame->m_removes) tags.Add(remove->MakeWriter());
        for (const auto& control : frame->m_controlTags) {
            // A sound goes out just before the first tag that starts it.
            const auto* start = dynamic_cast<const swf::CCTStartSound*>(control.get());
            if (start != nullptr && !IsDefinitionWritten(start->m_soundId))
                EmitDefinition(start->m_soundId, tags);
            tags.Add(control->CreateWriter());
        }
        for (const auto& place : frame->m_places) {
            if (place->m_hasCharacter && !IsDefinitionWritten(place->m_characterId))
                EmitDefinition(place->m_characterId, tags);
            tags.Add(place->MakeWriter());
        }
        tags.Add(std::make_unique<swf::CSwfShowFrame>());
    }
}

bool CMovie::WriteSwf(const std::string& path) {
    CSwfMovieWriter tags;
    // Opened first, so that the bytes go to the file while the tags are built. When it
    // cannot be created the tags are still built, to leave the written flags as always.
    tags.Open(path);
    BuildTags(tags);
    const bool written = tags.Write(path, StageTwips(m_width), StageTwips(m_height), m_frameRate);
    ClearWrittenFlags();
    return written;
}

std::vector<uint8_t> CMovie::WriteSwfToBytes() {
    CSwfMovieWriter tags;
    BuildTags(tags);
    std::vector<uint8_t> bytes = tags.WriteToBytes(StageTwips(m_width), StageTwips(m_height), m_frameRate);
    ClearWrittenFlags();
    return bytes;
}

void CMovie::MergeDefinitions(const CMovie& imported) {
    const size_t firstBitmap = m_bitmaps.size();
    CopyInto(m_bitmaps, imported.m_bitmaps);
    // Version-1 JPEG bitmaps lean on their movie's shared tables, which are not
    // copied: each one takes the tables along as its own.
    const swf::CJPEGTables noTables;
    const swf::CJPEGTables& tables = imported.m_jpegTables ? *imported.m_jpegTables : noTables;
    for (size_t i = firstBitmap; i < m_bitmaps.size(); ++i) m_bitmaps[i]->ConvertToVersion2(tables);
    CopyInto(m_fonts, imported.m_fonts);
    CopyInto(m_morphShapes, imported.m_morphShapes);
    CopyInto(m_shapes, imported.m_shapes);
    CopyInto(m_sprites, imported.m_sprites);
    CopyInto(m_texts, imported.m_texts);
    CopyInto(m_buttons, imported.m_buttons);
}

}  // namespace kino::engine
