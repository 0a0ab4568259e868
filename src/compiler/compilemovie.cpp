#include "compiler/compilemovie.h"

#include <algorithm>
#include <memory>

#include "compiler/assetdefinitions.h"
#include "compiler/compilerestorepoint.h"
#include "compiler/expandinstances.h"
#include "compiler/generate.h"
#include "compiler/links.h"
#include "compiler/movieoptions.h"
#include "swf/ctframelabel.h"
#include "swf/ctstartsound.h"

namespace kino::compiler {

namespace {

using engine::CMovie;
using model::CVFBData;
using model::CVFBFrame;

void EnsureFrame(CMovie& movie, int32_t frame) {
    while (static_cast<int64_t>(movie.m_frames.size()) <= frame)
        movie.m_frames.push_back(std::make_unique<swf::CFrame>());
}

void AddStartSound(CMovie& movie, int32_t frame, int32_t soundId, bool loops) {
    auto tag = std::make_unique<swf::CCTStartSound>(static_cast<int16_t>(soundId));
    tag->m_soundInfo.m_syncFlags = swf::kSyncNoMultiple;
    tag->m_soundInfo.m_hasLoops = loops ? 1 : 0;
    EnsureFrame(movie, frame);
    movie.m_frames[static_cast<size_t>(frame)]->m_controlTags.push_back(std::move(tag));
}

// Trailing scenes without objects (and without an old file's scene sound) are not part
// of the movie; the first scene always is.
int LastSceneWithContent(const CVFBData& project) {
    int last = project.GetSceneCount() - 1;
    while (last > 0) {
        const CVFBFrame& scene = *project.m_scenes[static_cast<size_t>(last)];
        if (!scene.m_objects.empty() || !scene.m_legacySoundName.empty()) break;
        --last;
    }
    return last;
}

int32_t SceneFrames(const CVFBData& project, const CVFBFrame& scene) {
    return std::clamp(scene.GetFrameCount(project.m_frameRate), 0, kMaxMovieFrames);
}

}  // namespace

void CompileMovie(CVFBData& project, int firstScene, int lastScene, const CCompileCancel* cancel) {
    CMovie* movie = project.m_pMovie;
    if (movie == nullptr) return;
    engine::CFlashManager& manager = project.m_manager;
    // The instances and tweens of a compile are its own. A project file may bring
    // others along (the libraries are stored with the manager); they belong to no
    // scene of this movie, and their frames and end-instance indices mean nothing here.
    manager.GetInstanceLibrary().Clear();
    manager.GetTweenLibrary().Clear();

    const bool whole = lastScene == kWholeMovie;
    if (whole) {
        firstScene = 0;
        lastScene = LastSceneWithContent(project);
    }
    firstScene = std::max(firstScene, 0);
    lastScene = std::min(lastScene, project.GetSceneCount() - 1);
    const bool hasPreloader = project.m_preloader.m_charId != -1;
    const bool shifted = hasPreloader && whole;

    DefineAssets(project, *movie, whole, firstScene, ReadCompressionSettings(), cancel);

    for (const auto& imported : project.m_importedMovies)
        if (imported) movie->MergeDefinitions(*imported);

    if (project.m_bgAudio.m_charId != -1) {
        if (shifted) movie->m_frames.push_back(std::make_unique<swf::CFrame>());
        AddStartSound(*movie, static_cast<int32_t>(movie->m_frames.size()),
                      project.m_bgAudio.m_charId, project.m_loopBgAudio != 0);
    }

    movie->m_bgRed = static_cast<uint8_t>(project.m_bgColor & 0xFF);
    movie->m_bgGreen = static_cast<uint8_t>((project.m_bgColor >> 8) & 0xFF);
    movie->m_bgBlue = static_cast<uint8_t>((project.m_bgColor >> 16) & 0xFF);

    AddBackgroundInstances(project, manager);
    AddMovieLink(project, manager, *movie);

    int32_t x = 0;
    if (shifted) {
        movie->m_frames.push_back(std::make_unique<swf::CFrame>());
        x = 1;
    }

    int compiledLast = firstScene - 1;
    for (int s = firstScene; s <= lastScene; ++s) {
        CheckCancel(cancel);
        const CVFBFrame& scene = *project.m_scenes[static_cast<size_t>(s)];
        const int32_t frames = SceneFrames(project, scene);
        if (x + frames > kMaxMovieFrames) break;
        const int32_t n = scene.GetObjectCount();
        for (int32_t i = 0; i < n; ++i) {
            CheckCancel(cancel);
            model::CVFBObject& object = *scene.m_objects[static_cast<size_t>(i)];
            if (object.m_type == model::kObjectAudio) {
                AddStartSound(*movie, x, object.m_charId, false);
                continue;
            }
            // Every object keeps its slot, sounds included, so the first object of the
            // list lies on top.
            const int32_t depth = (n + 2 - i) * 10;
            object.m_pOwner = &project;
            GenerateObject(object, manager, x, x + frames - 1, depth, *movie);
        }
        x += frames;
        compiledLast = s;
    }

    ExpandInstances(manager.GetInstanceLibrary(), *movie, project, whole, hasPreloader, cancel);

    // Every compiled scene is labelled, with an empty label too, where its first frame
    // exists: scene links go to these labels.
    int64_t y = shifted ? 2 : 0;
    for (int s = firstScene; s <= compiledLast; ++s) {
        const CVFBFrame& scene = *project.m_scenes[static_cast<size_t>(s)];
        if (y < static_cast<int64_t>(movie->m_frames.size()))
            movie->m_frames[static_cast<size_t>(y)]->m_controlTags.push_back(
                std::make_unique<swf::CCTFrameLabel>(scene.m_label));
        y += SceneFrames(project, scene);
    }

    if (shifted) AddPreloaderPlacement(project, *movie);
    AddEndOfMovieActions(project, *movie, whole);

    manager.GetInstanceLibrary().Clear();
    manager.GetTweenLibrary().Clear();
}

std::unique_ptr<CMovie> BuildMovie(CVFBData& project, int firstScene, int lastScene,
                                   const CCompileCancel* cancel) {
    const int32_t nextId = project.m_manager.GetNextCharacterId();
    CCompileRestorePoint before(project);
    auto movie = std::make_unique<CMovie>();
    project.m_pMovie = movie.get();
    try {
        CompileMovie(project, firstScene, lastScene, cancel);
        CheckCancel(cancel);
    } catch (const CCompileCancelled&) {
        before.Restore(project);
        return nullptr;
    }
    project.m_pMovie = nullptr;
    // The background colour went in with the compile.
    movie->m_width = project.m_width;
    movie->m_height = project.m_height;
    // Ids the compile took for buttons, shapes and effect sprites are not the project's.
    project.m_manager.SetNextCharacterId(nextId);
    return movie;
}

bool WriteMovie(CVFBData& project, const std::string& path, int firstScene, int lastScene,
                const CCompileCancel* cancel) {
    const std::unique_ptr<CMovie> movie = BuildMovie(project, firstScene, lastScene, cancel);
    return movie != nullptr && movie->WriteSwf(path);
}

}  // namespace kino::compiler
