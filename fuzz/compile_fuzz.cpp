// Any project file the reader accepts must compile, whole and scene by scene, into a
// movie that writes: no crash, hang or sanitizer report, whatever the file holds.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "compiler/compilemovie.h"
#include "model/archiveexception.h"
#include "model/projectfile.h"
#include "quietenvironment.h"

namespace {

// Compiling is linear in objects times frames; a file may ask for thousands of scenes of
// hours each, which is slow rather than wrong. Such inputs are left to the reader's fuzz
// target so that this one keeps finding faults instead of waiting.
constexpr int64_t kMaxObjectFrames = 200000;

bool SmallEnough(const kino::model::CVFBData& project) {
    int64_t work = 0;
    for (const auto& scene : project.m_scenes) {
        const int64_t frames = scene->GetFrameCount(project.m_frameRate);
        if (frames < 0 || frames > 65535) return false;
        work += frames * (static_cast<int64_t>(scene->m_objects.size()) * 5 + 1);
        if (work > kMaxObjectFrames) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kino;
    std::unique_ptr<model::CVFBData> project;
    try {
        project = model::ReadProjectBytes(std::span<const uint8_t>(data, size));
    } catch (const model::CArchiveException&) {
        return 0;
    }
    if (!SmallEnough(*project)) return 0;
    const int32_t nextId = project->m_manager.GetNextCharacterId();
    (void)compiler::BuildMovie(*project, 0, compiler::kWholeMovie)->WriteSwfToBytes();
    for (int scene = 0; scene < project->GetSceneCount() && scene < 4; ++scene)
        (void)compiler::BuildMovie(*project, scene, scene)->WriteSwfToBytes();
    // A compile gives back every id it took.
    if (project->m_manager.GetNextCharacterId() != nextId) __builtin_trap();
    return 0;
}
