/*
 * Implements the part that every scene object shares: reading and writing its archive fields,
 * turning legacy entrance effects into seven small fields and packing them into one word, placing
 * the object's begin and end states on the canvas, and copying settings from one object to
 * another. One table of member pointers gives the order of the seven legacy fields, and
 * serializing, packing, unpacking and copying all loop over it. ComputeRects needs an owner, and
 * it must run before BeginPixelPosition or EndPixelPosition return anything useful. CopyTo
 * finishes with the subclass's members, then the size and the rectangles, and measures or
 * recomputes these only when they are missing.
 */
#include "model/vfbobject.h"

#include <algorithm>
#include <climits>

#include "model/archiveexception.h"
#include "model/archivereader.h"
#include "model/archivewriter.h"
#include "model/vfbdata.h"
#include "swf/numeric.h"

namespace kino::model {

namespace {

// Legacy effect fields: first bit and width within the packed word.
struct OldEffectField {
    // A pointer to a member, so one loop can read or write this field on any object.
    int32_t CVFBObject::*member;
    unsigned shift;
    unsigned bits;
};

// The order of the rows is the archive order of the seven legacy ints. The bit ranges run 0-1,
// 2-3, 4-6, 7-8, 9-10, 11-12 and 13-14; they do not overlap and use 15 bits in all.
constexpr OldEffectField kOldEffectFields[] = {
    {&CVFBObject::m_oldZoom, 0, 2},     {&CVFBObject::m_oldZoomFrom, 2, 2},
    {&CVFBObject::m_oldSlideDir, 4, 3}, {&CVFBObject::m_oldSlideSpeed, 7, 2},
    {&CVFBObject::m_oldSlideIn, 9, 2},  {&CVFBObject::m_oldSpin, 11, 2},
    {&CVFBObject::m_oldFade, 13, 2},
};

// The one entrance effect of own version 0, as a kind number, onto the legacy fields.
// Zoom and slide also set zoom-from and slide-in, which are 1 by default anyway.
void ApplyLegacyEffectKind(CVFBObject& o, uint32_t kind) {
    // Kinds 1-2 become zoom 1-2, kinds 3-6 become slide directions 1-4, kinds 7-8 become spin 1-2,
    // and kinds 9-10 become fade 1-2. For example, kind 5 gives m_oldSlideDir 3. Kind 0, or any
    // kind above 10, leaves every field at its current value.
    switch (kind) {
    case 1:
    case 2:
        o.m_oldZoom = static_cast<int32_t>(kind);
        o.m_oldZoomFrom = 1;
        break;
    case 3:
    case 4:
    case 5:
    case 6:
        o.m_oldSlideDir = static_cast<int32_t>(kind - 2);
        o.m_oldSlideSpeed = 1;
        o.m_oldSlideIn = 1;
        break;
    case 7:
    case 8:
        o.m_oldSpin = static_cast<int32_t>(kind - 6);
        break;
    case 9:
    case 10:
        o.m_oldFade = static_cast<int32_t>(kind - 8);
        break;
    default:
        break;  // no entrance effect
    }
}

// Anchors of the position track.
constexpr int32_t kAnchorNear = 0;  // Left, Top
constexpr int32_t kAnchorCenter = 1;
constexpr int32_t kAnchorFar = 2;  // Right, Bottom
constexpr int32_t kAnchorDefined = 3;
// At 20 twips per pixel, this margin is 5 pixels.
constexpr int32_t kAnchorMargin = 100;  // twips kept free at a near or far edge

// Returns the near edge on one axis in twips. For example, with a canvas of 11000 twips and a size
// of 2000: Near gives 100, Center gives 4500, Far gives 11000 - 2000 - 100 = 8900, and Defined
// with 10 pixels gives 200. An unknown anchor gives 0.
int32_t AnchorCoordinate(int32_t anchor, int64_t canvas, int64_t size, int32_t pixels) {
    int64_t c = 0;
    switch (anchor) {
    case kAnchorNear: c = kAnchorMargin; break;
    case kAnchorCenter: c = (canvas - size) / 2; break;
    case kAnchorFar: c = canvas - size - kAnchorMargin; break;
    case kAnchorDefined: c = int64_t{pixels} * 20; break;
    default: break;
    }
    // The work is done in 64 bits and clamped, so a large canvas or pixel value saturates instead
    // of wrapping when narrowed to 32 bits.
    return static_cast<int32_t>(std::clamp<int64_t>(c, INT32_MIN, INT32_MAX));
}

// Right and bottom are the near edge plus the size, clamped the same way. An unknown size of -1
// makes right smaller than left, so the rectangle is empty.
ObjectRect StateRect(int32_t horz, int32_t vert, int32_t x, int32_t y, int64_t canvasW,
                     int64_t canvasH, int32_t w, int32_t h) {
    ObjectRect r;
    r.left = AnchorCoordinate(horz, canvasW, w, x);
    r.top = AnchorCoordinate(vert, canvasH, h, y);
    r.right = static_cast<int32_t>(std::clamp<int64_t>(int64_t{r.left} + w, INT32_MIN, INT32_MAX));
    r.bottom = static_cast<int32_t>(std::clamp<int64_t>(int64_t{r.top} + h, INT32_MIN, INT32_MAX));
    return r;
}

// Offset that keeps the anchored edge in place when the state is scaled by factor
// about its centre, in twips.
int32_t PivotOffset(int32_t anchor, float factor, int64_t extent) {
    // Scaling about the centre leaves the centre where it is, so a centred anchor, or an unchanged
    // scale, needs no shift.
    if (factor == 1.0f || anchor == kAnchorCenter) return 0;
    // Half of the growth in size. For example, an extent of 2000 at factor 2 gives half = 1000: a
    // near anchor shifts by +1000 to pull its edge back, and a far anchor shifts by -1000.
    const double half = static_cast<double>(static_cast<float>(extent) * (factor - 1.0f)) * 0.5;
    return anchor == kAnchorFar ? swf::TruncToInt32(-half) : swf::TruncToInt32(half);
}

CVFBObject::PixelPoint PixelsOf(const ObjectRect& r, int32_t horz, int32_t vert, float sx,
                                float sy, bool withOffsets) {
    const int32_t dx = withOffsets ? PivotOffset(horz, sx, int64_t{r.right} - r.left) : 0;
    const int32_t dy = withOffsets ? PivotOffset(vert, sy, int64_t{r.bottom} - r.top) : 0;
    // Each term is divided by 20 on its own, with integer truncation. For example, a left edge of
    // 4510 and dx of 1010 give 225 + 50 = 275, where (4510 + 1010) / 20 would give 276.
    return {r.left / 20 + dx / 20, r.top / 20 + dy / 20};
}

}  // namespace

void CVFBObject::ComputeRects() {
    // Without an owner there is no canvas, so both rectangles keep whatever they held.
    if (m_pOwner == nullptr) return;
    // The owner's size in pixels, times 20, gives twips; 64 bits keep the product from
    // overflowing.
    const int64_t canvasW = int64_t{m_pOwner->m_width} * 20;
    const int64_t canvasH = int64_t{m_pOwner->m_height} * 20;
    m_beginRect = StateRect(m_posHorzB, m_posVertB, m_posXB, m_posYB, canvasW, canvasH, m_width,
                            m_height);
    // When the position does not move, the end rectangle is the begin rectangle, whatever the end
    // anchors say.
    m_endRect = m_posTransition == kTransitionNone
                    ? m_beginRect
                    : StateRect(m_posHorzE, m_posVertE, m_posXE, m_posYE, canvasW, canvasH,
                                m_width, m_height);
}

CVFBObject::PixelPoint CVFBObject::BeginPixelPosition() const {
    return PixelsOf(m_beginRect, m_posHorzB, m_posVertB, m_scaleHorzB, m_scaleVertB, true);
}

CVFBObject::PixelPoint CVFBObject::EndPixelPosition() const {
    // With a scale transition, the end factors and the end pivot offsets apply.
    if (m_scaleTransition != kTransitionNone)
        return PixelsOf(m_endRect, m_posHorzE, m_posVertE, m_scaleHorzE, m_scaleVertE, true);
    // An unscaled end keeps the begin factors, about the end anchors.
    return PixelsOf(m_endRect, m_posHorzE, m_posVertE, m_scaleHorzB, m_scaleVertB,
                    m_posTransition != kTransitionNone);
}

void CVFBObject::SerializeObjectPart(CArchiveWriter& ar) const {
    // The own version is written first, so DeserializeObjectPart knows which fields follow.
    ar.WriteDWord(kObjectVersion);
    ar.WriteInt(m_posHorzB);
    ar.WriteInt(m_posVertB);
    ar.WriteInt(m_posXB);
    ar.WriteInt(m_posYB);
    // The seven legacy ints, in table order.
    for (const OldEffectField& f : kOldEffectFields) ar.WriteInt(this->*f.member);
    ar.WriteInt(m_type);
    ar.WriteFloat(m_scaleHorzB);
    ar.WriteFloat(m_scaleVertB);
    ar.WriteInt(m_charId);
    ar.WriteInt(m_width);
    ar.WriteInt(m_height);
    ar.WriteFloat(m_scaleHorzE);
    ar.WriteFloat(m_scaleVertE);
    ar.WriteWord(m_posTransition);
    ar.WriteWord(m_scaleTransition);
    ar.WriteWord(m_skewTransition);
    ar.WriteWord(m_alphaTransition);
    ar.WriteWord(m_skewSorR);
    ar.WriteFloat(m_skewVertB);
    ar.WriteFloat(m_skewHorzB);
    ar.WriteFloat(m_skewVertE);
    ar.WriteFloat(m_skewHorzE);
    ar.WriteInt(m_alphaB);
    ar.WriteInt(m_alphaE);
    ar.WriteWord(m_colorTransition);
    // Twelve ints, in this order: add-begin, add-end, multiply-begin, multiply-end, three channels
    // each. The read loop must use the same order.
    for (const auto* terms : {&m_colorAddB, &m_colorAddE, &m_colorMulB, &m_colorMulE}) {
        for (int32_t v : *terms) ar.WriteInt(v);
    }
    ar.WriteInt(m_sfxBlur);
    ar.WriteInt(m_sfxDropShadow);
    ar.WriteInt(m_sfxPulse);
    ar.WriteInt(m_sfxStarburst);
    ar.WriteInt(m_sfxTrail);
    ar.WriteWord(m_linkType);
    ar.WriteString(m_link);
    ar.WriteString(m_linkTarget);
    ar.WriteInt(m_posHorzE);
    ar.WriteInt(m_posVertE);
    ar.WriteInt(m_posXE);
    ar.WriteInt(m_posYE);
    ar.WriteString(m_quickEffectName);
    ar.WriteDWord(m_colorPickB);
    ar.WriteDWord(m_colorPickE);
}

void CVFBObject::DeserializeObjectPart(CArchiveReader& ar) {
    const uint32_t version = ar.ReadDWord();
    // The check runs before any member is changed.
    if (version > kObjectVersion) throw CArchiveException(CArchiveException::Cause::BadFormat);

    m_posHorzB = ar.ReadInt();
    m_posVertB = ar.ReadInt();
    m_posXB = ar.ReadInt();
    m_posYB = ar.ReadInt();
    // Own version 0 stored one effect kind where later versions store seven fields.
    if (version == 0) {
        ApplyLegacyEffectKind(*this, ar.ReadDWord());
    } else {
        for (const OldEffectField& f : kOldEffectFields) this->*f.member = ar.ReadInt();
    }
    // The thresholds add fields in this order: 2 adds the begin scale, 3 adds m_charId, 4 adds the
    // size, 5 adds the track block from the end scale to the end position, 6 adds the quick-effect
    // name, and 7 adds the picked colours. A member that is not read keeps its current value.
    m_type = ar.ReadInt();
    if (version > 1) {
        m_scaleHorzB = ar.ReadFloat();
        m_scaleVertB = ar.ReadFloat();
    }
    if (version > 2) m_charId = ar.ReadInt();
    if (version > 3) {
        m_width = ar.ReadInt();
        m_height = ar.ReadInt();
    }
    if (version >= 5) {
        m_scaleHorzE = ar.ReadFloat();
        m_scaleVertE = ar.ReadFloat();
        m_posTransition = ar.ReadWord();
        m_scaleTransition = ar.ReadWord();
        m_skewTransition = ar.ReadWord();
        m_alphaTransition = ar.ReadWord();
        m_skewSorR = ar.ReadWord();
        m_skewVertB = ar.ReadFloat();
        m_skewHorzB = ar.ReadFloat();
        m_skewVertE = ar.ReadFloat();
        m_skewHorzE = ar.ReadFloat();
        m_alphaB = ar.ReadInt();
        m_alphaE = ar.ReadInt();
        m_colorTransition = ar.ReadWord();
        for (auto* terms : {&m_colorAddB, &m_colorAddE, &m_colorMulB, &m_colorMulE}) {
            for (int32_t& v : *terms) v = ar.ReadInt();
        }
        m_sfxBlur = ar.ReadInt();
        m_sfxDropShadow = ar.ReadInt();
        m_sfxPulse = ar.ReadInt();
        m_sfxStarburst = ar.ReadInt();
        m_sfxTrail = ar.ReadInt();
        m_linkType = ar.ReadWord();
        m_link = ar.ReadString();
        m_linkTarget = ar.ReadString();
        m_posHorzE = ar.ReadInt();
        m_posVertE = ar.ReadInt();
        m_posXE = ar.ReadInt();
        m_posYE = ar.ReadInt();
    }
    if (version > 5) m_quickEffectName = ar.ReadString();
    if (version >= 7) {
        m_colorPickB = ar.ReadDWord();
        m_colorPickE = ar.ReadDWord();
    }
}

// Each value is cast to unsigned, masked to its width and shifted into place, so -1 fills its
// whole field. For example, the defaults with slide direction 3 and fade 2 give 4 + 48 + 512 +
// 16384 = 16948.
uint32_t CVFBObject::PackOldEffects() const {
    uint32_t packed = 0;
    for (const OldEffectField& f : kOldEffectFields) {
        const uint32_t mask = (1u << f.bits) - 1u;
        packed |= (static_cast<uint32_t>(this->*f.member) & mask) << f.shift;
    }
    return packed;
}

// All seven fields are overwritten, and bits above 14 are ignored.
void CVFBObject::UnpackOldEffects(uint32_t packed) {
    for (const OldEffectField& f : kOldEffectFields) {
        const uint32_t mask = (1u << f.bits) - 1u;
        this->*f.member = static_cast<int32_t>((packed >> f.shift) & mask);
    }
}

void CVFBObject::CopyTo(CVFBObject& dest, CVFBData* owner, bool copyEffects,
                        bool continueFromEnd) const {
    // The owner is set first, because SetSize and ComputeRects at the end read dest's project.
    dest.m_pOwner = owner;

    dest.m_posHorzB = m_posHorzB;
    dest.m_posVertB = m_posVertB;
    dest.m_posXB = m_posXB;
    dest.m_posYB = m_posYB;
    dest.m_posHorzE = m_posHorzE;
    dest.m_posVertE = m_posVertE;
    dest.m_posXE = m_posXE;
    dest.m_posYE = m_posYE;
    dest.m_scaleVertB = m_scaleVertB;
    dest.m_scaleHorzB = m_scaleHorzB;
    dest.m_scaleVertE = m_scaleVertE;
    dest.m_scaleHorzE = m_scaleHorzE;
    dest.m_skewSorR = m_skewSorR;
    dest.m_skewVertB = m_skewVertB;
    dest.m_skewHorzB = m_skewHorzB;
    dest.m_skewVertE = m_skewVertE;
    dest.m_skewHorzE = m_skewHorzE;
    dest.m_alphaB = m_alphaB;
    dest.m_alphaE = m_alphaE;
    dest.m_colorAddB = m_colorAddB;
    dest.m_colorAddE = m_colorAddE;
    dest.m_colorMulB = m_colorMulB;
    dest.m_colorMulE = m_colorMulE;
    dest.m_colorPickB = m_colorPickB;
    dest.m_colorPickE = m_colorPickE;
    dest.m_linkType = m_linkType;
    dest.m_link = m_link;
    dest.m_linkTarget = m_linkTarget;
    dest.m_quickEffectName = m_quickEffectName;
    dest.m_charId = m_charId;

    // Without copyEffects, dest keeps its own legacy effects and transition styles. On an object
    // fresh from CreateSameKind these are the constructor defaults.
    if (copyEffects) {
        for (const OldEffectField& f : kOldEffectFields) dest.*f.member = this->*f.member;
        dest.m_posTransition = m_posTransition;
        dest.m_scaleTransition = m_scaleTransition;
        dest.m_skewTransition = m_skewTransition;
        dest.m_alphaTransition = m_alphaTransition;
        dest.m_colorTransition = m_colorTransition;
    }
    // Special effects are carried into the next scene when it continues from the end, even if
    // copyEffects is false.
    if (copyEffects || continueFromEnd) {
        dest.m_sfxDropShadow = m_sfxDropShadow;
        dest.m_sfxPulse = m_sfxPulse;
        dest.m_sfxTrail = m_sfxTrail;
        dest.m_sfxBlur = m_sfxBlur;
        dest.m_sfxStarburst = m_sfxStarburst;
    }
    // Only tracks that have a transition are moved. For example, opacity that fades linearly from
    // 100 to 0 gives dest m_alphaB 0. Moving the position copies the end anchors as well as the
    // end pixels.
    if (continueFromEnd) {
        // The next scene picks each moving track up where this one leaves it.
        if (m_posTransition != kTransitionNone) {
            dest.m_posHorzB = m_posHorzE;
            dest.m_posVertB = m_posVertE;
            dest.m_posXB = m_posXE;
            dest.m_posYB = m_posYE;
        }
        if (m_scaleTransition != kTransitionNone) {
            dest.m_scaleVertB = m_scaleVertE;
            dest.m_scaleHorzB = m_scaleHorzE;
        }
        if (m_skewTransition != kTransitionNone) {
            dest.m_skewVertB = m_skewVertE;
            dest.m_skewHorzB = m_skewHorzE;
        }
        if (m_alphaTransition != kTransitionNone) dest.m_alphaB = m_alphaE;
        if (m_colorTransition != kTransitionNone) {
            dest.m_colorAddB = m_colorAddE;
            dest.m_colorMulB = m_colorMulE;
            dest.m_colorPickB = m_colorPickE;
        }
    }

    // The subclass's members first: measuring the size needs them (an image's pixel size).
    CopyOwnMembersTo(dest);
    // The size is copied after the subclass's members. A negative size means it is still unknown,
    // and the subclass's SetSize then tries to measure it.
    dest.m_width = m_width;
    dest.m_height = m_height;
    if (m_width < 0 || m_height < 0) dest.SetSize();
    // Only an empty begin rectangle makes ComputeRects fill both rectangles from the owner's
    // canvas.
    dest.m_beginRect = m_beginRect;
    if (m_beginRect.IsEmpty()) dest.ComputeRects();
}

}  // namespace kino::model
