#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/flashmanager.h"
#include "model/archivable.h"
#include "engine/movie.h"
#include "model/fontstyle.h"
#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbframe.h"
#include "model/vfbspriteobject.h"

namespace kino::model {

// Said when a graphic's file is unreadable or not laid out for import.
inline constexpr const char* kImportFailedMessage =
    "This SWF file is not in the proper Vantri structure.  Can not import.";

// The project: canvas and movie options, the scenes in play order, the movie-wide
// objects (background, control panel, preloader, background sound), saved font styles,
// the asset libraries with the character-id counter, and the definitions of imported
// SWF files. A fresh one has no scenes; a new document adds the first.
class CVFBData : public CArchivable {
    KINO_DECLARE_SERIAL(CVFBData)

public:
    // Schema of the class record written; older files are read field by field and, below
    // kFirstModernSchema, upgraded in memory while they are read.
    static constexpr uint16_t kSchema = 15;
    static constexpr uint32_t kFirstModernSchema = 12;

    CVFBData() = default;
    CVFBData(const CVFBData&) = delete;
    CVFBData& operator=(const CVFBData&) = delete;

    int GetSceneCount() const { return static_cast<int>(m_scenes.size()); }
    // nullptr when index is out of range.
    CVFBFrame* GetScene(int index) const;
    // Returns the new scene's index.
    int AppendScene(std::unique_ptr<CVFBFrame> scene);
    // Inserts before the scene at index; an index past the end appends, a negative one
    // inserts in front. Returns the index the scene went to.
    int InsertScene(int index, std::unique_ptr<CVFBFrame> scene);
    // Deletes the scene; false when index is out of range.
    bool RemoveScene(int index);

    void Serialize(CArchiveWriter& ar) const override;
    void Deserialize(CArchiveReader& ar, uint32_t schema) override;

    // Where failures the user must see are reported (the editor shows message boxes).
    using MessageSink = std::function<void(const std::string&)>;

    // Reads a graphic's SWF file (first frame: the graphic's sprite under an instance
    // name and a shape giving its size) and keeps its definitions for every compiled
    // movie. Returns the sprite's character id with its instance name and size in twips,
    // or -1 after reporting kImportFailedMessage. A graphic of an instance name the
    // project shows already is not read in twice: that graphic's id comes back. The id
    // counter moves past the file's ids, also when the import fails.
    int32_t ImportGraphic(const std::string& path, std::string& outName, int32_t& outWidth,
                          int32_t& outHeight, const MessageSink& report = {});

    // Background and asset bindings. Each Set returns false, changing nothing, when no
    // file exists at path. The picture is shared with any scene object that shows the
    // same file; a picture that cannot be added leaves the previous background.
    bool SetBackgroundImage(const std::string& path);
    // Replaces the background graphic; m_bgGraphicName and m_bgKind are the caller's.
    bool SetBackgroundGraphic(const std::string& path, const MessageSink& report = {});
    // The previous sound stays in the audio library; a sound that cannot be read
    // leaves no background sound.
    bool SetBackgroundSound(const std::string& path);
    void SetBackgroundSoundLoop(int32_t loop);
    void ClearBackgroundSound();
    // Removes the asset from the picture, sound and text libraries unless the
    // background or a scene object still uses it (only the low 16 bits of id count
    // there). True when it was not in use.
    bool ReleaseAssetId(int32_t id);
    // Whether the background or a scene object uses the asset (low 16 bits of id): the
    // test ReleaseAssetId makes before it removes anything.
    bool IsAssetIdInUse(int32_t id) const;

    // Background sound and picture bytes of old files: kept until a library holds them (the
    // upgrade finds them there, or the .VFB conversion adds them), then emptied.
    std::string m_legacyText1;
    std::string m_legacyText2;
    std::string m_legacyText3;
    uint32_t m_frameRate = 12;
    int32_t m_width = 300;  // canvas, pixels
    int32_t m_height = 225;
    std::string m_reservedText1;  // reserved members: kept and written back
    int32_t m_reservedInt1 = 1;
    uint32_t m_bgColor = 0x00FFFFFF;  // R, G, B from the low byte up
    int32_t m_bgKind = 0;             // 0 colour, 1 image, 2 graphic
    // Last publication.
    std::string m_pubUrl;
    std::string m_pubId;
    std::string m_pubHtml;
    std::string m_pubRecipients;
    std::string m_pubStatus;
    std::string m_savePath;  // where the project is saved again after a send
    std::string m_reservedText2;
    std::string m_description;
    std::string m_reservedText3;
    int32_t m_loopMovie = 0;
    int32_t m_loopBgAudio = 0;
    std::vector<std::unique_ptr<CVFBFrame>> m_scenes;
    std::string m_legacyName1;  // background sound file name of old files
    std::string m_bgImageName;  // without folder
    std::vector<std::unique_ptr<CFontStyle>> m_fontStyles;
    int32_t m_legacyId1 = -1;          // library id of an old file's background sound
    int32_t m_legacyId2 = -1;          // and of its background image
    int32_t m_legacyControlPanel = 1;  // control panel on, in old files
    int32_t m_reservedInt2 = 0;
    int32_t m_reservedInt3 = 0;
    std::array<uint8_t, 12> m_reservedBytes{};
    int32_t m_legacyControlPanelStyle = 0;  // 0 black, 1 blue, 2 silver buttons
    std::string m_movieUrl;                 // opened when the movie is clicked
    std::string m_movieTarget;
    std::string m_redirectUrl;  // opened when the movie ends
    std::string m_redirectTarget;
    int32_t m_reservedInt4 = 0;
    int32_t m_reservedInt5 = 0;
    engine::CFlashManager m_manager;
    int32_t m_legacyImageHeight = -1;  // background image size of old files, pixels
    int32_t m_legacyImageWidth = -1;
    int32_t m_sceneCounter = 1;  // number of the next default label "Scene %i"
    // Movie-wide objects; m_charId -1 means absent.
    CVFBBitmapObject m_bgImage;
    CVFBSpriteObject m_bgGraphic;
    CVFBSpriteObject m_controlPanel;
    CVFBSpriteObject m_preloader;
    CVFBAudioObject m_bgAudio;
    std::string m_controlPanelName;  // "" none, else e.g. "Black Buttons"
    std::string m_preloaderName;     // "" none
    std::string m_bgGraphicName;
    engine::CMovie* m_pMovie = nullptr;  // the movie under construction while compiling
    std::vector<std::unique_ptr<engine::CMovie>> m_importedMovies;
    int32_t m_fixAspect = 1;   // keep the aspect ratio when resizing the background
    int32_t m_resizeMode = 2;  // background: 0 fit to canvas, 1 defined, 2 original size
};

}  // namespace kino::model
