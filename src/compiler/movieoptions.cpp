#include "compiler/movieoptions.h"

#include <cstdint>
#include <memory>

#include "compiler/transforms.h"
#include "swf/action.h"
#include "swf/ctdoaction.h"
#include "swf/numeric.h"

namespace kino::compiler {

namespace {

using engine::CFOInstance;
using engine::CFOState;

// Frames 0 and 1 belong to the preloader; the content starts behind them.
constexpr int32_t kFirstContentFrame = 2;

// Where a thing of the given size sits centred on a canvas side, in pixels; computed
// wide, since a damaged project may hold any sizes.
int32_t Centred(int32_t canvas, int32_t size) {
    return swf::SaturateToInt32((int64_t{canvas} - size) / 2);
}

void AddStill(engine::CFlashManager& manager, int32_t charId, int32_t x, int32_t y,
              float scaleX, float scaleY, int32_t depth, int32_t startFrame) {
    auto instance = std::make_unique<CFOInstance>();
    instance->m_charId = charId;
    instance->m_state = CFOState(x, y, scaleX, scaleY, 0.0f, 0.0f, 100);
    instance->m_depth = depth;
    instance->m_startFrame = startFrame;
    instance->m_endFrame = -1;
    manager.GetInstanceLibrary().Append(std::move(instance));
}

swf::CFrame& LastFrame(engine::CMovie& movie) { return *movie.m_frames.back(); }

}  // namespace

void AddBackgroundInstances(const model::CVFBData& project, engine::CFlashManager& manager) {
    // Behind a preloader the movie-wide characters start one frame later, in both modes.
    const int32_t start = project.m_preloader.m_charId != -1 ? 1 : 0;

    const auto& image = project.m_bgImage;
    if (project.m_bgKind == 1 && image.m_charId != -1) {
        const auto& library = manager.GetImageLibrary();
        const int32_t iw = library.GetExportWidth(image.m_charId);
        const int32_t ih = library.GetExportHeight(image.m_charId);
        AddStill(manager, image.m_charId, Centred(project.m_width, iw), Centred(project.m_height, ih),
                 image.m_scaleHorzB, image.m_scaleVertB, kBackgroundDepth, start);
    }
    const auto& graphic = project.m_bgGraphic;
    if (project.m_bgKind == 2 && graphic.m_charId != -1) {
        AddStill(manager, graphic.m_charId, Centred(project.m_width, graphic.m_width / 20),
                 Centred(project.m_height, graphic.m_height / 20), graphic.m_scaleHorzB,
                 graphic.m_scaleVertB, kBackgroundDepth, start);
    }
    const auto& panel = project.m_controlPanel;
    if (panel.m_charId != -1) {
        AddStill(manager, panel.m_charId, 5, 5, panel.m_scaleHorzB, panel.m_scaleVertB,
                 kControlPanelDepth, start);
    }
}

void AddPreloaderPlacement(const model::CVFBData& project, engine::CMovie& movie) {
    const auto& preloader = project.m_preloader;
    if (preloader.m_charId == -1 || movie.m_frames.size() <= 3) return;
    // The preloader is centred vertically on the canvas at its left edge: the shipped
    // preloaders are bars as wide as a small canvas.
    const float ty = static_cast<float>(Centred(project.m_height, preloader.m_height / 20)) * 20.0f;
    auto place = std::make_unique<swf::CPlaceObject>();
    place->m_version = 2;
    place->m_depth = static_cast<int16_t>(kPreloaderDepth);
    place->m_hasCharacter = 1;
    place->m_characterId = static_cast<int16_t>(preloader.m_charId);
    place->m_hasMatrix = 1;
    place->m_matrix = BuildMatrix(1.0f, 1.0f, 0.0f, 0.0f, 0.0f, ty, true,
                                  static_cast<float>(preloader.m_width / 2),
                                  static_cast<float>(preloader.m_height / 2));
    place->m_matrix.m_hasScale = 1;
    movie.m_frames[0]->m_places.push_back(std::move(place));
    movie.m_frames[kFirstContentFrame]->m_removes.push_back(
        std::make_unique<swf::CRemoveObject>(static_cast<int16_t>(kPreloaderDepth), 2,
                                             int16_t{0}));
}

void AddEndOfMovieActions(const model::CVFBData& project, engine::CMovie& movie,
                          bool wholeMovie) {
    if (movie.m_frames.empty()) return;
    const bool shifted = wholeMovie && project.m_preloader.m_charId != -1;
    if (wholeMovie && !project.m_redirectUrl.empty()) {
        swf::ActionList actions;
        actions.push_back(
            std::make_unique<swf::CActionGetUrl>(project.m_redirectUrl, project.m_redirectTarget));
        LastFrame(movie).m_controlTags.push_back(std::make_unique<swf::CCTDoAction>(std::move(actions)));
    }
    swf::ActionList actions;
    if (project.m_loopMovie != 0) {
        // Without a preloader the player loops by itself; with one, the loop must skip
        // the preloader's frames.
        if (!shifted) return;
        actions.push_back(std::make_unique<swf::CActionGoToFrame>(kFirstContentFrame));
        actions.push_back(std::make_unique<swf::CActionPlay>());
    } else {
        actions.push_back(std::make_unique<swf::CActionStop>());
    }
    LastFrame(movie).m_controlTags.push_back(std::make_unique<swf::CCTDoAction>(std::move(actions)));
}

}  // namespace kino::compiler
