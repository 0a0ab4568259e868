#include "model/vfbconversion.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>

#include "model/vfbbitmapobject.h"
#include "model/vfbdata.h"
#include "model/vfbtextobject.h"

namespace kino::model {

namespace {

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
    record->m_colour1 = record->m_colour2 = record->m_colour3 = ColourOf(text.m_textColor);
    const int32_t existing = manager.m_textLibrary.FindEqualId(*record);
    if (existing != -1) return existing;
    // A text takes two ids, the font's below its own, like every text the editor adds:
    // with one id the next text's font would take this text's id.
    manager.AllocateCharacterId();
    const int32_t id = manager.AllocateCharacterId();
    record->m_id = static_cast<int16_t>(id);
    manager.m_textLibrary.AddText(std::move(record));
    return static_cast<int16_t>(id);
}

// Binds the picture to the library entry of its file name. False when the object
// holds no picture at all.
bool BindImage(engine::CFlashManager& manager, CVFBBitmapObject& image) {
    if (image.m_imageData.empty() || image.m_fileName.empty()) return false;
    const engine::CImageLibrary& images = manager.m_imageLibrary;
    const int32_t id = images.FindIdByFile(image.m_fileName);
    if (id == -1) return true;  // the picture stays in the object until it can be added
    if (image.m_imageWidth == -1) image.m_imageWidth = images.GetPixelWidth(id);
    if (image.m_imageHeight == -1) image.m_imageHeight = images.GetPixelHeight(id);
    image.m_charId = id;
    image.m_imageData.clear();
    return true;
}

}  // namespace

int ConvertVfbProject(CVFBData& project) {
    engine::CFlashManager& manager = project.m_manager;
    for (const auto& scene : project.m_scenes) {
        auto& objects = scene->m_objects;
        for (auto it = objects.begin(); it != objects.end();) {
            if (auto* text = dynamic_cast<CVFBTextObject*>(it->get())) {
                text->m_charId = BindText(manager, *text);
            } else if (auto* image = dynamic_cast<CVFBBitmapObject*>(it->get())) {
                if (!BindImage(manager, *image)) {
                    it = objects.erase(it);
                    continue;
                }
            }
            ++it;
        }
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
