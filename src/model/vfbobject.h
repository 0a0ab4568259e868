#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/archivable.h"

namespace kino::model {

class CVFBData;

// Kinds of scene object, as stored in m_type.
inline constexpr int32_t kObjectImage = 0;
inline constexpr int32_t kObjectText = 1;
inline constexpr int32_t kObjectGraphic = 2;
inline constexpr int32_t kObjectAudio = 3;

// Transition styles of the five effect tracks. A track whose style is None has no end
// state of its own: it stays at its begin value.
inline constexpr uint16_t kTransitionNone = 0;
inline constexpr uint16_t kTransitionLinear = 1;
inline constexpr uint16_t kTransitionWaves = 2;
inline constexpr uint16_t kTransitionWobble = 3;
inline constexpr uint16_t kTransitionZigZag = 4;

// Bounds of an object's state on the canvas, in twips.
struct ObjectRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    // Empty when it has no extent in either direction.
    bool IsEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const ObjectRect&, const ObjectRect&) = default;
};

// A scene object: its asset size, its begin and end states on the five effect tracks
// (position, scale, skew or rotation, opacity, colour), special effects and link.
// The asset itself lives in the project's libraries, named by m_charId. Abstract:
// every object is an image, text, graphic or audio object, and the archive stores each
// under its subclass's name.
class CVFBObject : public CArchivable {
public:
    // Own version of the scene-object part of the archive, written first in that part.
    // Readers go by this number, not by the class record's schema.
    static constexpr uint32_t kObjectVersion = 7;

    virtual ~CVFBObject() = default;
    CVFBObject(const CVFBObject&) = delete;
    CVFBObject& operator=(const CVFBObject&) = delete;

    // An empty object of the same subclass, for copies of scenes.
    virtual std::unique_ptr<CVFBObject> CreateSameKind() const = 0;
    // Fills m_width/m_height in twips from the asset; base: nothing to measure.
    virtual void SetSize() {}

    // Fills m_beginRect and m_endRect from the anchors, the asset size and the canvas of
    // m_pOwner (nothing without an owner). Without a position transition the end
    // rectangle is the begin rectangle.
    void ComputeRects();
    // Pixel position of each state once ComputeRects has run: the rectangle's corner
    // moved by the scale-pivot offsets, since instances scale about their centre and
    // an anchored edge would otherwise move.
    struct PixelPoint {
        int32_t x = 0, y = 0;
        friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
    };
    PixelPoint BeginPixelPosition() const;
    PixelPoint EndPixelPosition() const;

    // Copies this object's settings onto dest, an object of the same kind, and makes
    // owner its project. copyEffects adds the legacy effects, transition styles and
    // special effects; continueFromEnd starts every animated track of dest where this
    // object's track ends (scene copy "continue from end of scene").
    void CopyTo(CVFBObject& dest, CVFBData* owner, bool copyEffects, bool continueFromEnd) const;

    // The seven legacy entrance effects in one word: bits 0-1 zoom, 2-3 zoom-from,
    // 4-6 slide direction, 7-8 slide speed, 9-10 slide in/out, 11-12 spin, 13-14 fade.
    // Values wider than their field are cut to it.
    uint32_t PackOldEffects() const;
    void UnpackOldEffects(uint32_t packed);

    int32_t m_width = -1;  // asset size in twips; -1 until known
    int32_t m_height = -1;
    CVFBData* m_pOwner = nullptr;  // not owned; set by the compiler and by CopyTo

    // Legacy entrance effects of old files, kept only to upgrade them.
    int32_t m_oldZoom = 0;
    int32_t m_oldZoomFrom = 1;
    int32_t m_oldSlideDir = 0;
    int32_t m_oldSlideSpeed = 0;
    int32_t m_oldSlideIn = 1;
    int32_t m_oldSpin = 0;
    int32_t m_oldFade = 0;

    int32_t m_type;  // kObjectImage ... kObjectAudio, fixed by the subclass

    // Derived, never stored: recomputed whenever needed.
    ObjectRect m_beginRect;
    ObjectRect m_endRect;

    // Position: anchors horizontal 0 Left, 1 Center, 2 Right, 3 Defined; vertical
    // 0 Top, 1 Middle, 2 Bottom, 3 Defined. Pixels count when the anchor is Defined.
    uint16_t m_posTransition = kTransitionNone;
    int32_t m_posHorzB = 1;
    int32_t m_posVertB = 1;
    int32_t m_posXB = 0;
    int32_t m_posYB = 0;
    int32_t m_posHorzE = 2;
    int32_t m_posVertE = 2;
    int32_t m_posXE = 0;
    int32_t m_posYE = 0;

    // Scale as plain factors (1.0 = 100 %).
    uint16_t m_scaleTransition = kTransitionNone;
    float m_scaleVertB = 1.0f;
    float m_scaleHorzB = 1.0f;
    float m_scaleVertE = 2.0f;
    float m_scaleHorzE = 2.0f;

    // 0 skew by two angles, 1 rotate by one angle held in both fields; degrees.
    uint16_t m_skewSorR = 1;
    uint16_t m_skewTransition = kTransitionNone;
    float m_skewVertB = 0.0f;
    float m_skewHorzB = 0.0f;
    float m_skewVertE = 360.0f;
    float m_skewHorzE = 360.0f;

    // Opacity, percent.
    uint16_t m_alphaTransition = kTransitionNone;
    int32_t m_alphaB = 100;
    int32_t m_alphaE = 0;

    // Colour transform per state, R, G, B: channel * mul / 100 + add. The picked
    // colours only redisplay the colour page.
    uint16_t m_colorTransition = kTransitionNone;
    std::array<int32_t, 3> m_colorAddB{};
    std::array<int32_t, 3> m_colorAddE{};
    std::array<int32_t, 3> m_colorMulB{100, 100, 100};
    std::array<int32_t, 3> m_colorMulE{100, 100, 100};
    uint32_t m_colorPickB = 0;
    uint32_t m_colorPickE = 0;

    // 0 none, 1 URL, 2 scene (m_link then holds the target scene's label).
    uint16_t m_linkType = 0;
    std::string m_link;
    std::string m_linkTarget;  // "_blank", "_parent", "_self", "_top" or ""

    int32_t m_sfxDropShadow = 0;
    int32_t m_sfxPulse = 0;
    int32_t m_sfxTrail = 0;
    int32_t m_sfxBlur = 0;
    int32_t m_sfxStarburst = 0;

    std::string m_quickEffectName = "<Customized>";
    int32_t m_charId = -1;  // asset in the project's libraries; -1 none

protected:
    explicit CVFBObject(int32_t type) : m_type(type) {}

    // The scene-object part of a subclass's payload, which precedes the subclass's own
    // part. Reading accepts own versions 0 to kObjectVersion; members that an older
    // version lacks keep their constructor defaults. A later version is refused, since
    // its unknown fields would misalign the subclass part.
    void SerializeObjectPart(CArchiveWriter& ar) const;
    void DeserializeObjectPart(CArchiveReader& ar);

    // Copies the subclass's own members onto dest when dest is of the same subclass.
    virtual void CopyOwnMembersTo(CVFBObject& dest) const = 0;
};

}  // namespace kino::model
