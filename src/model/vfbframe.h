#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/archivable.h"
#include "model/vfbobject.h"

namespace kino::model {

class CVFBData;

// A scene: a labelled stretch of the movie, m_duration seconds long, with its objects.
// The first object is drawn on top.
class CVFBFrame : public CArchivable {
    KINO_DECLARE_SERIAL(CVFBFrame)

public:
    CVFBFrame() = default;
    CVFBFrame(const CVFBFrame&) = delete;
    CVFBFrame& operator=(const CVFBFrame&) = delete;

    // Frames the scene lasts at the movie's rate: the product in double precision,
    // truncated toward zero (0.2 s at 12 frames per second gives 2).
    int32_t GetFrameCount(uint32_t frameRate) const;

    int GetObjectCount() const { return static_cast<int>(m_objects.size()); }
    // nullptr when index is out of range.
    CVFBObject* GetObject(int index) const;
    // New objects go in front, so they are drawn on top of the others.
    void InsertObjectAtFront(std::unique_ptr<CVFBObject> object);
    // Takes the object out of the scene and hands it to the caller; nullptr when index
    // is out of range.
    std::unique_ptr<CVFBObject> RemoveObject(int index);

    // Copies this scene onto dest ("Copy Scene"): everything but the label, then a copy
    // of every object in front of dest's objects, in this scene's order. With
    // continueFromEnd, objects that fade out (legacy fade 2) are left behind.
    void CopyTo(CVFBFrame& dest, CVFBData* owner, bool copyEffects, bool continueFromEnd) const;

    // Archive: a marker, the legacy sound bytes, sound name and name 2, the reserved
    // text, m_duration, the reserved int, the legacy sound id, m_label, then m_objects
    // as a list of object references. Older schemas lack the later single fields; names
    // lose their folder part on reading.
    void Serialize(CArchiveWriter& ar) const override;
    void Deserialize(CArchiveReader& ar, uint32_t schema) override;

    std::string m_label;        // frame label of the scene and target of scene links
    int32_t m_reservedInt = 0;  // kept and written back
    std::vector<std::unique_ptr<CVFBObject>> m_objects;
    // The scene sound of old files: kept until a library holds it, then played by an audio
    // object appended to the scene.
    std::string m_legacySoundName;
    std::string m_legacySoundBytes;
    std::string m_legacyName2;
    std::string m_reservedText;  // kept and written back
    double m_duration = 5.0;     // seconds
    int32_t m_legacySoundId = -1;
};

}  // namespace kino::model
