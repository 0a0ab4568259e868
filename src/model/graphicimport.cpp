#include <cstdint>
#include <memory>
#include <string>

#include "engine/movie.h"
#include "model/vfbdata.h"
#include "swf/numeric.h"
#include "swfimport/swfreader.h"

namespace kino::model {

namespace {

// The graphic's sprite and the shape that gives its size, from the first two
// placements of the file's first frame; false when the layout is not there.
struct GraphicLayout {
    std::string name;
    int32_t sprite = -1;
    int32_t sizeShape = -1;
};

bool FindLayout(const engine::CMovie& movie, GraphicLayout& layout) {
    if (movie.m_frames.empty() || !movie.m_frames.front()) return false;
    const auto& places = movie.m_frames.front()->m_places;
    if (places.size() < 2 || !places[0] || !places[1]) return false;
    const swf::CPlaceObject& p0 = *places[0];
    const swf::CPlaceObject& p1 = *places[1];
    const bool firstNamed = !p0.m_name.empty();
    const swf::CPlaceObject& graphic = firstNamed ? p0 : p1;
    const swf::CPlaceObject& size = firstNamed ? p1 : p0;
    layout.name = graphic.m_name.str();
    // Character ids are 16-bit fields that the SWF model keeps signed.
    layout.sprite = static_cast<uint16_t>(graphic.m_characterId);
    layout.sizeShape = static_cast<uint16_t>(size.m_characterId);
    return !layout.name.empty();
}

void SizeOfShape(const engine::CMovie& movie, int32_t id, int32_t& width, int32_t& height) {
    width = 0;
    height = 0;
    for (auto it = movie.m_shapes.rbegin(); it != movie.m_shapes.rend(); ++it) {
        if (!*it || static_cast<uint16_t>((*it)->m_id) != id) continue;
        const swf::SwfRect& r = (*it)->m_bounds;
        width = swf::SaturateToInt32(static_cast<int64_t>(r.xMax) - r.xMin);
        height = swf::SaturateToInt32(static_cast<int64_t>(r.yMax) - r.yMin);
        return;
    }
}

}  // namespace

int32_t CVFBData::ImportGraphic(const std::string& path, std::string& outName,
                                int32_t& outWidth, int32_t& outHeight,
                                const MessageSink& report) {
    const int32_t first = m_manager.AllocateCharacterId();
    auto movie = std::make_unique<engine::CMovie>();
    swfimport::CSwfReader reader(*movie, static_cast<uint16_t>(first));
    const bool read = reader.ReadFile(path);
    // The file's ids are taken whether or not it can be used.
    m_manager.SetNextCharacterId(static_cast<int32_t>(reader.NextId()) + 1);

    GraphicLayout layout;
    if (!read || !FindLayout(*movie, layout)) {
        if (report) report(kImportFailedMessage);
        return -1;
    }
    int32_t width = 0;
    int32_t height = 0;
    SizeOfShape(*movie, layout.sizeShape, width, height);

    int32_t result = -1;
    for (const auto& scene : m_scenes) {
        if (!scene) continue;
        for (const auto& object : scene->m_objects) {
            const auto* sprite = dynamic_cast<const CVFBSpriteObject*>(object.get());
            if (sprite != nullptr && sprite->m_charId != -1 && sprite->m_fileName == layout.name) {
                result = sprite->m_charId;
                break;
            }
        }
        if (result != -1) break;
    }
    // A background graphic that was just cleared has no id to lend: the file is then
    // kept like any new one.
    if (result == -1 && layout.name == m_bgGraphicName && m_bgGraphic.m_charId != -1)
        result = m_bgGraphic.m_charId;
    if (result == -1) {
        // Only the definitions matter to later movies; the file's own timeline does not.
        movie->m_frames.clear();
        m_importedMovies.push_back(std::move(movie));
        result = layout.sprite;
    }
    outName = layout.name;
    outWidth = width;
    outHeight = height;
    return result;
}

}  // namespace kino::model
