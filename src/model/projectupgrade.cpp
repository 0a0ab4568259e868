/*
 * Runs the conversion of an old project in a fixed order: library ids and the next free id are
 * renumbered first, so every later lookup by object or library id sees the new numbers. Background
 * sound and picture move from the legacy fields into objects when their file is in a library, the
 * control panel is chosen by name, and empty scenes after the first are dropped. Objects are then
 * renumbered and get their links and effect tracks. Scene sounds come last, so the audio objects
 * they append already carry new ids and are not renumbered a second time.
 */
#include "model/projectupgrade.h"

#include <memory>

#include "engine/wavtomp3.h"
#include "model/filename.h"
#include "model/movieassets.h"
#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbdata.h"
#include "model/vfbtextobject.h"
#include "platform/appsettings.h"

namespace kino::model {

namespace {

// kbit/s of the compression options' default.
constexpr int32_t kDefaultBitRate = 24;

// Old files numbered assets one id each; now an image or a text takes two (the
// bitmap or font below its own id). Computed without signed overflow: a forged id
// wraps like the stored 32-bit value would.
int32_t RenumberedId(int32_t id) {
    // Old ids 4 and 5 become 10 and 12, leaving 11 free below 12.
    return static_cast<int32_t>(static_cast<uint32_t>(id) * 2u + 2u);
}
int16_t RenumberedId16(int16_t id) {
    // Same mapping within 16 bits: id 100 becomes 202.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(id) * 2u + 2u));
}

// -1 is "none" for the file lookups, not an id to look up.
const engine::CAudioObject* FindSoundByFile(const engine::CAudioLibrary& sounds, std::string_view name) {
    // Without this check -1 would be looked up as an id.
    const int32_t id = sounds.FindIdByFile(name);
    return id == -1 ? nullptr : sounds.FindAudio(id);
}
const engine::CImageData* FindImageByFile(const engine::CImageLibrary& images, std::string_view name) {
    const int32_t id = images.FindIdByFile(name);
    return id == -1 ? nullptr : images.FindImage(id);
}

void RenumberLibraries(engine::CFlashManager& manager) {
    // Sounds and texts hold 16-bit ids, pictures 32-bit ones.
    for (int i = 0; i < manager.m_audioLibrary.GetCount(); ++i) {
        engine::CAudioObject* sound = manager.m_audioLibrary.GetAt(i);
        sound->m_id = RenumberedId16(sound->m_id);
    }
    for (int i = 0; i < manager.m_textLibrary.GetCount(); ++i) {
        engine::CTextObject* text = manager.m_textLibrary.GetAt(i);
        text->m_id = RenumberedId16(text->m_id);
    }
    for (int i = 0; i < manager.m_imageLibrary.GetCount(); ++i) {
        engine::CImageData* image = manager.m_imageLibrary.GetAt(i);
        image->m_id = RenumberedId(image->m_id);
    }
    // The next free id follows the same mapping, so new ids stay above all renumbered ones: next 7
    // becomes 16, above the 14 of old id 6.
    manager.SetNextCharacterId(RenumberedId(manager.GetNextCharacterId()));
}

// The bytes kept in the legacy fields are dropped only once their sound or picture is in
// a library: until then they are all there is of it, and converting a ".VFB" file adds
// them from there.
void UpgradeBackgroundSound(CVFBData& project) {
    // Only when no background audio object exists yet and the legacy sound is set; the name keeps
    // its ".mp3" extension even when no sound of that name is found.
    if (project.m_bgAudio.m_charId == -1 && project.m_legacyId1 != -1) {
        project.m_legacyName1 = ChangeExtension(project.m_legacyName1, ".mp3");
        const engine::CAudioLibrary& sounds = project.m_manager.m_audioLibrary;
        if (const engine::CAudioObject* sound =
                FindSoundByFile(sounds, project.m_legacyName1)) {
            UseBackgroundSound(project, sound->m_id, project.m_legacyName1);
            project.m_legacyText1.clear();
        }
    }
}

void UpgradeBackgroundImage(CVFBData& project) {
    if (project.m_bgImage.m_charId == -1 && project.m_legacyId2 != -1) {
        const engine::CImageLibrary& images = project.m_manager.m_imageLibrary;
        // The picture is looked up by the current background image name, not by a legacy name.
        if (const engine::CImageData* image =
                FindImageByFile(images, project.m_bgImageName)) {
            UseBackgroundImage(project, *image);
            project.m_legacyText3.clear();
        }
    }
}

// Styles 0 to 2 name the three button sets; any other value falls back to "Control Panel".
const char* ControlPanelName(int32_t style) {
    switch (style) {
    case 0: return "Black Buttons";
    case 1: return "Blue Buttons";
    case 2: return "Silver Buttons";
    default: return "Control Panel";
    }
}

void DropEmptyScenes(CVFBData& project) {
    // Walks backwards so removing scene i does not shift scenes not yet visited; scene 0 is never
    // removed, and a scene keeping legacy sound bytes stays for the sound to be appended later.
    for (int i = project.GetSceneCount() - 1; i >= 1; --i) {
        const CVFBFrame* scene = project.GetScene(i);
        if (scene->m_legacySoundBytes.empty() && scene->m_objects.empty())
            project.RemoveScene(i);
    }
}

// The link that old versions kept with the asset belongs to the object now.
template <class Entry>
void TakeLink(CVFBObject& object, Entry* entry) {
    // Clearing the entry's address gives the link to the first object using that asset only.
    if (entry == nullptr || entry->m_linkAddress.empty()) return;
    object.m_link = entry->m_linkAddress;
    object.m_linkTarget = entry->m_linkTarget;
    object.m_linkType = 1;
    entry->m_linkAddress.clear();
}

// Slide distance in pixels by old speed; an unknown speed slides 80.
int32_t SlideDistance(int32_t speed) {
    switch (speed) {
    case 0: return 75;
    case 1: return 200;
    case 2: return 400;
    default: return 80;
    }
}

constexpr int32_t kDefined = 3;

void ApplyLegacyEffects(CVFBObject& o, CVFBObject::PixelPoint begin) {
    if (o.m_oldZoom != 0) {
        o.m_scaleTransition = kTransitionLinear;
        o.m_scaleHorzB = o.m_scaleVertB = o.m_scaleHorzE = o.m_scaleVertE = 1.0f;
        // Example: zoom 1 with m_oldZoomFrom set scales from 0 to 1; without it, from 1 to 3. Any
        // other zoom value swaps 0 and 3.
        const float from = o.m_oldZoom == 1 ? 0.0f : 3.0f;
        const float to = o.m_oldZoom == 1 ? 3.0f : 0.0f;
        if (o.m_oldZoomFrom != 0) {
            o.m_scaleHorzB = o.m_scaleVertB = from;
        } else {
            o.m_scaleHorzE = o.m_scaleVertE = to;
        }
    }
    if (o.m_oldSlideDir != 0) {
        o.m_posTransition = kTransitionLinear;
        const int32_t d = SlideDistance(o.m_oldSlideSpeed);
        const int32_t x = begin.x;
        const int32_t y = begin.y;
        // Both ways the still end of the slide is the object's own place: without this
        // a slide out would also drift towards the end anchors' default corner.
        o.m_posHorzE = o.m_posHorzB;
        o.m_posVertE = o.m_posVertB;
        o.m_posXE = o.m_posXB;
        o.m_posYE = o.m_posYB;
        // A slide out moves the end away by d; a slide in starts d away and ends at the place.
        // Each direction moves the same way both times: direction 1 at x 100 and speed 1 goes out
        // from 100 to 300, or in from -100 to 100.
        if (o.m_oldSlideIn == 0) {
            switch (o.m_oldSlideDir) {
            case 1: o.m_posHorzE = kDefined; o.m_posXE = x + d; break;
            case 2: o.m_posHorzE = kDefined; o.m_posXE = x - d; break;
            case 3: o.m_posVertE = kDefined; o.m_posYE = y - d; break;
            case 4: o.m_posVertE = kDefined; o.m_posYE = y + d; break;
            default: break;
            }
        } else {
            switch (o.m_oldSlideDir) {
            case 1: o.m_posHorzB = kDefined; o.m_posXB = x - d; break;
            case 2: o.m_posHorzB = kDefined; o.m_posXB = x + d; break;
            case 3: o.m_posVertB = kDefined; o.m_posYB = y + d; break;
            case 4: o.m_posVertB = kDefined; o.m_posYB = y - d; break;
            default: break;
            }
        }
    }
    if (o.m_oldSpin != 0) {
        o.m_skewTransition = kTransitionLinear;
        o.m_skewHorzB = o.m_skewVertB = 0.0f;
        // Spin 1 turns one full turn forwards, any other nonzero value one turn backwards, both
        // starting from 0.
        o.m_skewHorzE = o.m_skewVertE = o.m_oldSpin == 1 ? 360.0f : -360.0f;
    }
    if (o.m_oldFade != 0) {
        o.m_alphaTransition = kTransitionLinear;
        // Fade 1 fades in from 0 to 100; any other nonzero value fades out.
        o.m_alphaB = o.m_oldFade == 1 ? 0 : 100;
        o.m_alphaE = o.m_oldFade == 1 ? 100 : 0;
    }
}

void UpgradeObjects(CVFBData& project) {
    engine::CFlashManager& manager = project.m_manager;
    for (int s = 0; s < project.GetSceneCount(); ++s) {
        for (const std::unique_ptr<CVFBObject>& object : project.GetScene(s)->m_objects) {
            CVFBObject& o = *object;
            // Renumbered before the library lookups below, which hold the already renumbered ids.
            o.m_charId = RenumberedId(o.m_charId);
            if (o.m_type == kObjectImage) {
                TakeLink(o, manager.m_imageLibrary.FindImage(o.m_charId));
            } else if (o.m_type == kObjectText) {
                TakeLink(o, manager.m_textLibrary.FindText(o.m_charId));
            }
            o.m_pOwner = &project;
            o.SetSize();
            o.ComputeRects();
            // The start position is taken before the effects overwrite the begin anchors, and
            // serves as the still end of a slide.
            ApplyLegacyEffects(o, o.BeginPixelPosition());
        }
    }
}

void UpgradeSceneSounds(CVFBData& project) {
    for (int s = 0; s < project.GetSceneCount(); ++s) {
        CVFBFrame& scene = *project.GetScene(s);
        if (scene.m_legacySoundId != -1) {
            // As for the background sound, the library holds the sound under its ".mp3" name.
            scene.m_legacySoundName = ChangeExtension(scene.m_legacySoundName, ".mp3");
            const engine::CAudioLibrary& sounds = project.m_manager.m_audioLibrary;
            if (const engine::CAudioObject* sound =
                    FindSoundByFile(sounds, scene.m_legacySoundName)) {
                AppendSceneSound(project, scene, sound->m_id, scene.m_legacySoundName);
                // The bytes are cleared only once the sound is an object of the scene.
                scene.m_legacySoundBytes.clear();
            }
        }
    }
}

}  // namespace

std::string OldWavSoundToMp3(const std::string& wav) {
    if (wav.empty()) return {};
    // A store the compression options never saw has no bit rate; they would set 24.
    int32_t bitRate = platform::CAppSettings().ReadNumber("BitRate");
    // A zero or negative stored rate counts as no setting.
    if (bitRate <= 0) bitRate = kDefaultBitRate;
    std::string mp3;
    engine::EncodeWavBlobToMp3(wav, mp3, bitRate);
    return mp3;
}

void UseBackgroundSound(CVFBData& project, int32_t id, const std::string& fileName) {
    project.m_bgAudio.m_charId = id;
    // Only the file name part is kept, without its folder.
    project.m_bgAudio.m_fileName = FileNamePart(fileName);
}

void UseBackgroundImage(CVFBData& project, const engine::CImageData& image) {
    project.m_bgImage.m_charId = image.m_id;
    // Only a measured size scales the background: files that never measured their
    // picture hold -1 here, which would turn it upside down.
    if (project.m_legacyImageWidth > 0 && project.m_legacyImageHeight > 0 &&
        image.m_pixelWidth > 0 && image.m_pixelHeight > 0) {
        // Example: a measured 400 by 300 background and an 800 by 600 picture give scales of 0.5
        // and 0.5; otherwise the scales stay as they were.
        project.m_bgImage.m_scaleVertB = static_cast<float>(project.m_legacyImageHeight) /
                                         static_cast<float>(image.m_pixelHeight);
        project.m_bgImage.m_scaleHorzB = static_cast<float>(project.m_legacyImageWidth) /
                                         static_cast<float>(image.m_pixelWidth);
    }
}

void AppendSceneSound(CVFBData& project, CVFBFrame& scene, int32_t id, const std::string& fileName) {
    auto audio = std::make_unique<CVFBAudioObject>();
    audio->m_charId = id;
    audio->m_fileName = FileNamePart(fileName);
    audio->m_pOwner = &project;
    // The sound object goes after all of the scene's existing objects.
    scene.m_objects.push_back(std::move(audio));
}

std::string ChangeExtension(std::string_view name, std::string_view ext) {
    const size_t dot = name.rfind('.');
    // Example: "a.b.wav" gives "a.b.mp3" and "song" gives "song.mp3".
    std::string result(name.substr(0, dot == std::string_view::npos ? name.size() : dot));
    result += ext;
    return result;
}

void UpgradeOldProject(CVFBData& project) {
    engine::CFlashManager& manager = project.m_manager;
    manager.m_instanceLibrary.Clear();
    manager.m_tweenLibrary.Clear();
    RenumberLibraries(manager);
    UpgradeBackgroundSound(project);
    UpgradeBackgroundImage(project);
    // The old control panel becomes one of the shipped panels, chosen by name.
    if (project.m_legacyControlPanel != 0) {
        project.m_controlPanelName = ControlPanelName(project.m_legacyControlPanelStyle);
        ImportControlPanel(project);
    }
    DropEmptyScenes(project);
    UpgradeObjects(project);
    UpgradeSceneSounds(project);
}

}  // namespace kino::model
