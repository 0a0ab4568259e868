/*
 * Takes and puts back snapshots of a project. Capture serialises the scenes and font styles to
 * archive bytes and copies the movie settings, counters and text records. It keeps the image,
 * sound and imported-movie records only as pointers, with the images' export sizes by value.
 * RestoreInto reads the bytes back and rebuilds each media list in snapshot order. Records the
 * snapshot lacks move into a CDetachedAssets store rather than being deleted, and records it needs
 * are taken back from there. CollectRecords and OwnBytes report which records a snapshot names and
 * how much memory it takes itself.
 */
#include "editing/projectstate.h"

#include <stdexcept>

#include "editing/moviestate.h"
#include "model/archivereader.h"
#include "model/archivewriter.h"

namespace kino::editing {

namespace {

// Only the addresses are kept; RestoreRecords uses them as keys to find the same records again.
template <class T>
std::vector<const T*> Identities(const std::vector<std::unique_ptr<T>>& records) {
    std::vector<const T*> out;
    out.reserve(records.size());
    for (const auto& record : records) out.push_back(record.get());
    return out;
}

// Rebuilds records in the order of wanted, from what it holds now and from detached;
// whatever it held but is not wanted goes to detached.
template <class T>
void RestoreRecords(std::vector<std::unique_ptr<T>>& records, const std::vector<const T*>& wanted,
                    std::unordered_map<const T*, std::unique_ptr<T>>& detached) {
    // Every current record goes into detached first, so the loop below takes each wanted record
    // from one place, whether the project or detached held it.
    for (auto& record : records) {
        const T* key = record.get();
        detached.emplace(key, std::move(record));
    }
    records.clear();
    for (const T* key : wanted) {
        auto it = detached.find(key);
        // Every record a step names is kept until the step goes.
        if (it == detached.end()) throw std::logic_error("undo lost a media record");
        records.push_back(std::move(it->second));
        detached.erase(it);
    }
}

// Compares two text records field by field, using IsEqualText for the text itself; operator==
// calls it for each text record.
bool SameText(const engine::CTextObject& a, const engine::CTextObject& b) {
    return a.m_id == b.m_id && a.IsEqualText(b) && a.m_boxLeft == b.m_boxLeft && a.m_boxTop == b.m_boxTop &&
           a.m_boxRight == b.m_boxRight && a.m_boxBottom == b.m_boxBottom && a.m_linkAddress == b.m_linkAddress &&
           a.m_linkTarget == b.m_linkTarget && a.m_reserved == b.m_reserved;
}

}  // namespace

CProjectState CProjectState::Capture(const model::CVFBData& project) {
    CProjectState state;
    model::CArchiveWriter writer;
    // Scenes are kept as archive bytes, so the snapshot does not change with later edits to the
    // live scenes, and two snapshots compare byte for byte.
    writer.WriteList(project.m_scenes);
    state.m_scenes = writer.TakeBytes();
    model::CArchiveWriter styles;
    styles.WriteList(project.m_fontStyles);
    state.m_fontStyles = styles.TakeBytes();
    state.m_movie = CaptureMovieSettings(project);
    state.m_sceneCounter = project.m_sceneCounter;
    state.m_nextCharId = project.m_manager.GetNextCharacterId();
    // Text records are copied by value, so later edits to the text library leave the snapshot as
    // it was.
    for (const auto& text : project.m_manager.m_textLibrary.m_texts) state.m_texts.push_back(*text);
    state.m_images = Identities(project.m_manager.m_imageLibrary.m_images);
    // Export sizes are copied in the order of m_images, because the image records themselves stay
    // shared with the live project.
    for (const auto& image : project.m_manager.m_imageLibrary.m_images)
        state.m_imageSizes.emplace_back(image->m_exportWidth, image->m_exportHeight);
    state.m_sounds = Identities(project.m_manager.m_audioLibrary.m_sounds);
    state.m_movies = Identities(project.m_importedMovies);
    return state;
}

void CProjectState::RestoreInto(model::CVFBData& project, CDetachedAssets& detached) const {
    model::CArchiveReader reader(m_scenes);
    // Scenes and styles are replaced wholesale by fresh objects read from the bytes.
    project.m_scenes = reader.ReadList<model::CVFBFrame>();
    model::CArchiveReader styles(m_fontStyles);
    project.m_fontStyles = styles.ReadList<model::CFontStyle>();
    RestoreMovieSettings(m_movie, project);
    project.m_sceneCounter = m_sceneCounter;
    project.m_manager.SetNextCharacterId(m_nextCharId);
    auto& texts = project.m_manager.m_textLibrary.m_texts;
    texts.clear();
    // Texts get new objects on every restore; unlike the media records, their identity is not
    // kept.
    for (const auto& text : m_texts) texts.push_back(std::make_unique<engine::CTextObject>(text));
    RestoreRecords(project.m_manager.m_imageLibrary.m_images, m_images, detached.m_images);
    auto& images = project.m_manager.m_imageLibrary.m_images;
    // Sizes pair with images by position. This holds because RestoreRecords has just put the
    // images back in the order of m_images.
    for (size_t i = 0; i < images.size() && i < m_imageSizes.size(); ++i) {
        images[i]->m_exportWidth = m_imageSizes[i].first;
        images[i]->m_exportHeight = m_imageSizes[i].second;
    }
    RestoreRecords(project.m_manager.m_audioLibrary.m_sounds, m_sounds, detached.m_sounds);
    RestoreRecords(project.m_importedMovies, m_movies, detached.m_movies);
}

void CProjectState::CollectRecords(std::unordered_set<const void*>& out) const {
    out.insert(m_images.begin(), m_images.end());
    out.insert(m_sounds.begin(), m_sounds.end());
    out.insert(m_movies.begin(), m_movies.end());
}

size_t CProjectState::OwnBytes() const {
    // Capacities count the reserved buffers. The media records behind the pointers are not
    // counted, only the pointer slots below.
    size_t bytes = sizeof(*this) + m_scenes.capacity() + m_fontStyles.capacity() + m_movie.capacity();
    for (const auto& text : m_texts)
        bytes += sizeof(text) + text.m_text.capacity() + text.m_fontName.capacity() +
                 text.m_linkAddress.capacity() + text.m_linkTarget.capacity();
    bytes += m_imageSizes.capacity() * sizeof(m_imageSizes[0]);
    bytes += (m_images.capacity() + m_sounds.capacity() + m_movies.capacity()) * sizeof(void*);
    return bytes;
}

bool CProjectState::operator==(const CProjectState& other) const {
    // The whole-vector comparisons come first. Media lists compare by pointer, so two states are
    // equal only if they name the very same records.
    if (m_scenes != other.m_scenes || m_movie != other.m_movie || m_fontStyles != other.m_fontStyles ||
        m_sceneCounter != other.m_sceneCounter ||
        m_nextCharId != other.m_nextCharId || m_images != other.m_images ||
        m_imageSizes != other.m_imageSizes || m_sounds != other.m_sounds ||
        m_movies != other.m_movies || m_texts.size() != other.m_texts.size())
        return false;
    for (size_t i = 0; i < m_texts.size(); ++i)
        if (!SameText(m_texts[i], other.m_texts[i])) return false;
    return true;
}

}  // namespace kino::editing
