#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kino::engine {
class CImageData;
}

namespace kino::model {

class CVFBData;
class CVFBFrame;

// Brings a project read from a file of schema below 12 up to the current model, at the
// point of reading where the newer members would follow: character ids renumbered to
// the two-ids-per-asset scheme, background sound and picture and scene sounds moved
// from their legacy fields into objects, empty trailing scenes dropped, and the legacy
// entrance effects turned into effect tracks. The control panel is recorded by name.
// Sound and picture bytes whose file is not in a library yet stay in the legacy fields,
// for the conversion of ".VFB" files to add.
void UpgradeOldProject(CVFBData& project);

// Old versions kept some sounds as WAV; movies take MP3 only. The MP3 made by the
// encoder at the "BitRate" setting (24 kbit/s when there is none), or empty when wav is
// empty or the encoding failed.
std::string OldWavSoundToMp3(const std::string& wav);

// Where an old project's media go once they are in a library. The background sound:
// m_bgAudio takes the sound's id and file name.
void UseBackgroundSound(CVFBData& project, int32_t id, const std::string& fileName);
// The background picture: m_bgImage takes the picture's id, scaled to the old
// background size when one was measured.
void UseBackgroundImage(CVFBData& project, const engine::CImageData& image);
// A scene sound: a new audio object at the end of the scene's objects.
void AppendSceneSound(CVFBData& project, CVFBFrame& scene, int32_t id, const std::string& fileName);

// The name with its extension (from the last '.') replaced by ext, or ext appended
// when it has none.
std::string ChangeExtension(std::string_view name, std::string_view ext);

}  // namespace kino::model
