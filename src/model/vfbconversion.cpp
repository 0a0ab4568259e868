#include "model/vfbconversion.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "model/filename.h"
#include "model/projectupgrade.h"
#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbdata.h"
#include "model/vfbtextobject.h"
#include "platform/fileerror.h"
#include "platform/files.h"
#include "platform/imagecodec.h"

namespace kino::model {

namespace {

std::span<const uint8_t> AsBytes(const std::string& bytes) {
    return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

void ReportError(const engine::ReportFn& report, int err, std::string_view path) {
    platform::FileErrorKind kind = platform::FileErrorKindFromErrno(err);
    if (kind == platform::FileErrorKind::None) kind = platform::FileErrorKind::Generic;
    if (report) report(platform::FileErrorMessage(kind, path));
}

// Media bytes of the old file in a file of the name they were stored under: the
// libraries take a sound or picture from a file and key it by that name. The file lies
// in a folder of its own ("emh..." in $TMPDIR, or /tmp), so that no file of the same
// name already in the temporary folder is overwritten; both go with this object.
class CMediaFile {
public:
    CMediaFile() = default;
    ~CMediaFile() {
        if (!m_path.empty()) std::remove(m_path.c_str());
        if (!m_folder.empty()) ::rmdir(m_folder.c_str());
    }
    CMediaFile(const CMediaFile&) = delete;
    CMediaFile& operator=(const CMediaFile&) = delete;

    // False when the bytes could not be written (reported), or when the stored name has
    // no file name to give the file.
    bool Write(const std::string& storedName, const std::string& bytes,
               const engine::ReportFn& report) {
        const std::string name = FileNamePart(storedName);
        if (name.empty() || name == "." || name == "..") return false;
        const char* temp = std::getenv("TMPDIR");
        std::string folder = (temp != nullptr && *temp != '\0') ? temp : "/tmp";
        if (folder.back() != '/') folder += '/';
        folder += "emhXXXXXX";
        const std::string pattern = folder;  // what a failed call leaves in folder is unspecified
        if (::mkdtemp(folder.data()) == nullptr) {
            ReportError(report, errno, pattern);
            return false;
        }
        m_folder = folder;
        const std::string path = folder + '/' + name;
        if (const auto kind = platform::WriteFileAtomically(path, AsBytes(bytes));
            kind != platform::FileErrorKind::None) {
            if (report) report(platform::FileErrorMessage(kind, path));
            return false;
        }
        m_path = path;
        return true;
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_folder;
    std::string m_path;
};

// The id of the library's sound of that file name, else of a new sound made from the
// bytes under a newly allocated id; -1 when it could not be added.
int32_t AddOldSound(engine::CFlashManager& manager, const std::string& fileName,
                    const std::string& bytes, int32_t loop, const engine::ReportFn& report) {
    engine::CAudioLibrary& sounds = manager.m_audioLibrary;
    if (const int32_t id = sounds.FindIdByFile(fileName); id != -1) return id;
    CMediaFile file;
    if (!file.Write(fileName, bytes, report)) return -1;
    return sounds.AddAudio(file.Path(), manager.AllocateCharacterId(), loop, report);
}

// A new picture made from the bytes; -1 when they could not be added.
int32_t AddOldPicture(engine::CFlashManager& manager, const std::string& fileName,
                      const std::string& bytes, const engine::ReportFn& report) {
    CMediaFile file;
    if (!file.Write(fileName, bytes, report)) return -1;
    // A picture takes two ids, the bitmap's below its own.
    manager.AllocateCharacterId();
    return manager.m_imageLibrary.AddImage(file.Path(), manager.AllocateCharacterId());
}

std::optional<platform::ImageSize> MeasurePicture(const std::string& bytes) {
    return platform::ReadImageSize(AsBytes(bytes));
}

void ConvertBackgroundSound(CVFBData& project, const engine::ReportFn& report) {
    if (project.m_legacyText1.empty()) return;
    project.m_legacyName1 = ChangeExtension(project.m_legacyName1, ".mp3");
    project.m_legacyId1 = AddOldSound(project.m_manager, project.m_legacyName1,
                                      project.m_legacyText1, project.m_loopBgAudio, report);
    project.m_legacyText1.clear();
    if (project.m_legacyId1 != -1 && project.m_bgAudio.m_charId == -1)
        UseBackgroundSound(project, project.m_legacyId1, project.m_legacyName1);
}

void ConvertBackgroundImage(CVFBData& project, const engine::ReportFn& report) {
    if (project.m_legacyText3.empty()) return;
    engine::CFlashManager& manager = project.m_manager;
    int32_t id = manager.m_imageLibrary.FindIdByFile(project.m_bgImageName);
    if (id == -1) {
        if (project.m_legacyImageWidth == -1 || project.m_legacyImageHeight == -1) {
            if (const auto size = MeasurePicture(project.m_legacyText3)) {
                project.m_legacyImageWidth = size->width;
                project.m_legacyImageHeight = size->height;
            }
        }
        id = AddOldPicture(manager, project.m_bgImageName, project.m_legacyText3, report);
    }
    project.m_legacyId2 = id;
    project.m_legacyText3.clear();
    const engine::CImageData* image = manager.m_imageLibrary.FindImage(id);
    if (image != nullptr && project.m_bgImage.m_charId == -1) {
        UseBackgroundImage(project, *image);
        project.m_bgKind = 1;  // the picture is what the old movie showed behind its scenes
    }
}

bool HasSound(const CVFBFrame& scene, int32_t id) {
    return std::any_of(scene.m_objects.begin(), scene.m_objects.end(), [id](const auto& object) {
        return object && object->m_type == kObjectAudio && object->m_charId == id;
    });
}

void ConvertSceneSound(CVFBData& project, CVFBFrame& scene, const engine::ReportFn& report) {
    if (scene.m_legacySoundBytes.empty()) return;
    scene.m_legacySoundName = ChangeExtension(scene.m_legacySoundName, ".mp3");
    scene.m_legacySoundId = AddOldSound(project.m_manager, scene.m_legacySoundName,
                                        scene.m_legacySoundBytes, 0, report);
    scene.m_legacySoundBytes.clear();
    if (scene.m_legacySoundId != -1 && !HasSound(scene, scene.m_legacySoundId))
        AppendSceneSound(project, scene, scene.m_legacySoundId, scene.m_legacySoundName);
}

engine::CTextColour ColourOf(uint32_t bgr) {
    engine::CTextColour c;
    c.m_red = static_cast<uint8_t>(bgr);
    c.m_green = static_cast<uint8_t>(bgr >> 8);
    c.m_blue = static_cast<uint8_t>(bgr >> 16);
    c.m_alpha = 255;
    return c;
}

// The id of the text record that looks like this object, added when there is none.
int32_t BindText(engine::CFlashManager& manager, const CVFBTextObject& text) {
    auto record = std::make_unique<engine::CTextObject>(-1, text.m_text, text.m_fontName,
                                                        text.m_fontSize, text.m_bold, text.m_italic);
    const engine::CTextColour colour = ColourOf(text.m_textColor);
    record->SetColour1(colour);
    record->SetColour2(colour);
    record->SetColour3(colour);
    const int32_t existing = manager.m_textLibrary.FindEqualId(*record);
    if (existing != -1) return existing;
    // A text takes two ids, the font's below its own, like every text the editor adds:
    // with one id the next text's font would take this text's id.
    manager.AllocateCharacterId();
    const int32_t id = manager.AllocateCharacterId();
    record->SetId(static_cast<int16_t>(id));
    manager.m_textLibrary.AddText(std::move(record));
    return static_cast<int16_t>(id);
}

// Moves the picture kept inside the object into the image library, or binds the object
// to the library's picture of the same file name. False when the object holds no
// picture at all.
bool BindImage(engine::CFlashManager& manager, CVFBBitmapObject& image,
               const engine::ReportFn& report) {
    if (image.m_imageData.empty() || image.m_fileName.empty()) return false;
    const engine::CImageLibrary& images = manager.m_imageLibrary;
    int32_t id = images.FindIdByFile(image.m_fileName);
    int32_t width = -1;
    int32_t height = -1;
    if (id != -1) {
        width = images.GetPixelWidth(id);
        height = images.GetPixelHeight(id);
    } else {
        id = AddOldPicture(manager, image.m_fileName, image.m_imageData, report);
        if (const auto size = MeasurePicture(image.m_imageData)) {
            width = size->width;
            height = size->height;
        }
    }
    if (image.m_imageWidth == -1) image.m_imageWidth = width;
    if (image.m_imageHeight == -1) image.m_imageHeight = height;
    image.m_charId = id;
    image.m_imageData.clear();
    return true;
}

void ConvertObjects(CVFBFrame& scene, engine::CFlashManager& manager,
                    const engine::ReportFn& report) {
    auto& objects = scene.m_objects;
    for (auto it = objects.begin(); it != objects.end();) {
        if (auto* text = dynamic_cast<CVFBTextObject*>(it->get())) {
            text->m_charId = BindText(manager, *text);
        } else if (auto* image = dynamic_cast<CVFBBitmapObject*>(it->get())) {
            if (!BindImage(manager, *image, report)) {
                it = objects.erase(it);
                continue;
            }
        }
        ++it;
    }
}

}  // namespace

int ConvertVfbProject(CVFBData& project, const engine::ReportFn& report) {
    ConvertBackgroundSound(project, report);
    ConvertBackgroundImage(project, report);
    for (const auto& scene : project.m_scenes) {
        ConvertSceneSound(project, *scene, report);
        ConvertObjects(*scene, project.m_manager, report);
    }
    if (std::string twin = KrmTwinPath(project.m_savePath); !twin.empty())
        project.m_savePath = std::move(twin);
    return 1;
}

std::string KrmTwinPath(const std::string& path) {
    std::string upper = path;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const size_t at = upper.find(".VFB");
    if (at == std::string::npos) return {};
    return path.substr(0, at) + ".krm";
}

}  // namespace kino::model
