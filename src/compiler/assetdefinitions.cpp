#include "compiler/assetdefinitions.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/encodecache.h"
#include "engine/platformfonts.h"
#include "platform/appsettings.h"
#include "platform/imagecodec.h"
#include "platform/parallel.h"
#include "swf/definebits.h"
#include "swf/defineshape.h"
#include "swf/definesound.h"
#include "swf/fillstyle.h"
#include "swf/shaperecord.h"

namespace kino::compiler {

namespace {

using engine::CEncodeCache;
using engine::EncodeKey;
using engine::MakeEncodeKey;

// Kinds of encode in the cache.
constexpr uint32_t kPictureEncode = 1;
constexpr uint32_t kSoundEncode = 2;

// One picture or sound to encode, and what came of it.
struct EncodeJob {
    int32_t id = -1;
    bool picture = true;
    bool encodes = true;  // false for a sound of no known format, which encodes to nothing
    EncodeKey key;
    CEncodeCache::Bytes result;  // null when the encode failed
};

// The ids that a scene preview needs: the scene's objects and the background picture.
std::unordered_set<int32_t> IdsUsedBy(const model::CVFBData& project, int scene,
                                      bool withBackground) {
    std::unordered_set<int32_t> ids;
    if (const model::CVFBFrame* frame = project.GetScene(scene))
        for (const auto& object : frame->m_objects) ids.insert(object->m_charId);
    if (withBackground) ids.insert(project.m_bgImage.m_charId);
    return ids;
}

std::vector<EncodeJob> PictureJobs(const engine::CImageLibrary& images, bool wholeMovie,
                                   const std::unordered_set<int32_t>& used) {
    std::vector<EncodeJob> jobs;
    for (const auto& image : images.m_images) {
        if (!image || (!wholeMovie && used.count(image->m_id) == 0)) continue;
        EncodeJob job;
        job.id = image->m_id;
        // The key holds everything the JPEG of the movie is made from.
        job.key = MakeEncodeKey(kPictureEncode, image->m_jpegData,
                                images.GetExportWidth(image->m_id),
                                images.GetExportHeight(image->m_id),
                                engine::ResolveExportQuality(image->m_quality));
        jobs.push_back(job);
    }
    return jobs;
}

std::vector<EncodeJob> SoundJobs(const engine::CAudioLibrary& sounds, bool wholeMovie,
                                 const std::unordered_set<int32_t>& used) {
    std::vector<EncodeJob> jobs;
    for (const auto& sound : sounds.m_sounds) {
        if (!sound || (!wholeMovie && used.count(sound->m_id) == 0)) continue;
        EncodeJob job;
        job.id = sound->m_id;
        job.picture = false;
        const auto request = engine::EncodeRequestFor(*sound, -1, 0);
        job.encodes = request.has_value();
        if (request) {
            job.key = MakeEncodeKey(kSoundEncode, request->source, request->bitRate,
                                    request->stereo ? 1 : 0,
                                    request->input == engine::EncoderInput::Mp3 ? 1 : 0);
        }
        jobs.push_back(job);
    }
    return jobs;
}

// Runs one encode, or takes its result from an earlier compile.
void RunJob(EncodeJob& job, const model::CVFBData& project) {
    if (!job.encodes) return;
    CEncodeCache& cache = CEncodeCache::Shared();
    if ((job.result = cache.Find(job.key))) return;
    std::vector<uint8_t> bytes;
    const auto& manager = project.m_manager;
    const bool made = job.picture
                          ? manager.m_imageLibrary.GetImageJpeg(job.id, bytes) == 0
                          : manager.m_audioLibrary.GetEncodedAudio(job.id, bytes, -1, -1, 0) == 1;
    // Failures are not kept: the encoder may be installed by the next compile.
    if (made && !bytes.empty()) job.result = cache.Store(job.key, std::move(bytes));
}

// The shape that shows a picture: a rectangle of its export size filled with the bitmap,
// which is drawn at one twip per pixel and so is scaled by 20.
std::unique_ptr<swf::CDefineShape> PictureShape(int32_t id, int32_t w, int32_t h) {
    // A damaged project may hold any export size; the edges saturate instead of wrapping.
    const auto twips = [](int32_t pixels) {
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{pixels} * 20, -(INT32_MAX / 2),
                                                        INT32_MAX / 2));
    };
    const int32_t tw = twips(w);
    const int32_t th = twips(h);
    auto shape = std::make_unique<swf::CDefineShape>();
    shape->m_id = static_cast<int16_t>(id);
    shape->m_bounds = {0, tw, 0, th};
    auto fill = std::make_unique<swf::CFillStyle>();
    fill->m_type = swf::kFillClippedBitmap;
    fill->m_bitmapId = static_cast<int16_t>(id - 1);
    fill->m_matrix.m_hasScale = 1;
    fill->m_matrix.m_scaleX = 20 * 65536;
    fill->m_matrix.m_scaleY = 20 * 65536;
    shape->m_styles.m_fillStyles.push_back(std::move(fill));
    auto start = std::make_unique<swf::CStyleChangeRecord>();
    start->m_hasFillStyle0 = 1;
    start->m_fillStyle0 = 1;
    shape->m_styles.m_records.push_back(std::move(start));
    for (auto [dx, dy] : {std::pair{tw, 0}, {0, th}, {-tw, 0}, {0, -th}})
        shape->m_styles.m_records.push_back(std::make_unique<swf::CStraightEdgeRecord>(dx, dy));
    shape->m_styles.m_records.push_back(std::make_unique<swf::CShapeRecord>());
    return shape;
}

void AddPicture(engine::CMovie& movie, const engine::CImageLibrary& images, const EncodeJob& job) {
    // A picture whose JPEG cannot be made still gets its (empty) bitmap and its shape.
    auto bitmap = std::make_unique<swf::CDefineBits>(uint8_t{2}, 0);
    bitmap->m_id = static_cast<int16_t>(job.id - 1);
    if (job.result) bitmap->m_data = *job.result;
    movie.m_bitmaps.push_back(std::move(bitmap));
    movie.m_shapes.push_back(
        PictureShape(job.id, images.GetExportWidth(job.id), images.GetExportHeight(job.id)));
}

void AddSound(engine::CMovie& movie, const EncodeJob& job) {
    // A sound that cannot be encoded becomes a definition without data.
    auto sound = job.result ? std::make_unique<swf::CDefineSound>(
                                  swf::kSoundFormatMp3, job.result->data(), job.result->size())
                            : std::make_unique<swf::CDefineSound>();
    sound->m_id = static_cast<int16_t>(job.id);
    movie.m_sounds.push_back(std::move(sound));
}

// KINORAMA_ENCODE_THREADS limits the encodes running at once (on a shared machine, say);
// without it every core is used.
size_t EncodeThreads() {
    const char* value = std::getenv("KINORAMA_ENCODE_THREADS");
    if (value == nullptr) return 0;
    const long n = std::strtol(value, nullptr, 10);
    return n > 0 && n < 1024 ? static_cast<size_t>(n) : 0;
}

}  // namespace

CompressionSettings ReadCompressionSettings() {
    const platform::CAppSettings settings;
    return {settings.ReadNumber("JpgQuality"), settings.ReadNumber("BitRate")};
}

void DefineAssets(model::CVFBData& project, engine::CMovie& movie, bool wholeMovie, int scene,
                  const CompressionSettings& settings, const CCompileCancel* cancel) {
    auto& images = project.m_manager.m_imageLibrary;
    auto& sounds = project.m_manager.m_audioLibrary;
    if (wholeMovie) {
        for (const auto& image : images.m_images)
            if (image) image->m_quality = settings.jpegQuality;
        // A store without a bit rate leaves each sound's own: lame cannot encode at -1.
        if (settings.bitRate != -1)
            for (const auto& sound : sounds.m_sounds)
                if (sound) sound->m_bitRate = settings.bitRate;
    }

    std::vector<EncodeJob> jobs =
        PictureJobs(images, wholeMovie, IdsUsedBy(project, scene, true));
    const size_t pictureCount = jobs.size();
    for (EncodeJob& job : SoundJobs(sounds, wholeMovie, IdsUsedBy(project, scene, false)))
        jobs.push_back(job);
    // The encoders' environment is settled before threads start encoders of both kinds.
    platform::PrepareJpegEncoder();
    // The largest inputs start first (the sounds, as a rule), so that no long encode is
    // left running alone at the end while the other cores are idle.
    std::vector<size_t> order(jobs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&jobs](size_t a, size_t b) { return jobs[a].key.size > jobs[b].key.size; });
    platform::RunInParallel(
        order.size(),
        [&](size_t i) {
            CheckCancel(cancel);
            RunJob(jobs[order[i]], project);
        },
        EncodeThreads());

    for (size_t i = 0; i < pictureCount; ++i) AddPicture(movie, images, jobs[i]);
    // Every text, also in a scene preview: a text is cheap, and a scene may show another's.
    for (const auto& text : project.m_manager.m_textLibrary.m_texts) {
        if (!text) continue;
        engine::CTextDefinitions definitions = text->MakeDefinitions(engine::PlatformFonts());
        if (definitions.font) movie.m_fonts.push_back(std::move(definitions.font));
        if (definitions.text) movie.m_texts.push_back(std::move(definitions.text));
    }
    for (size_t i = pictureCount; i < jobs.size(); ++i) AddSound(movie, jobs[i]);
}

}  // namespace kino::compiler
