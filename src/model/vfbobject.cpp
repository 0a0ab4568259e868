#include "model/vfbobject.h"

namespace kino::model {

namespace {

// Legacy effect fields: first bit and width within the packed word.
struct OldEffectField {
    int32_t CVFBObject::*member;
    unsigned shift;
    unsigned bits;
};

constexpr OldEffectField kOldEffectFields[] = {
    {&CVFBObject::m_oldZoom, 0, 2},     {&CVFBObject::m_oldZoomFrom, 2, 2},
    {&CVFBObject::m_oldSlideDir, 4, 3}, {&CVFBObject::m_oldSlideSpeed, 7, 2},
    {&CVFBObject::m_oldSlideIn, 9, 2},  {&CVFBObject::m_oldSpin, 11, 2},
    {&CVFBObject::m_oldFade, 13, 2},
};

}  // namespace

void CVFBObject::ComputeRects() {}

uint32_t CVFBObject::PackOldEffects() const {
    uint32_t packed = 0;
    for (const OldEffectField& f : kOldEffectFields) {
        const uint32_t mask = (1u << f.bits) - 1u;
        packed |= (static_cast<uint32_t>(this->*f.member) & mask) << f.shift;
    }
    return packed;
}

void CVFBObject::UnpackOldEffects(uint32_t packed) {
    for (const OldEffectField& f : kOldEffectFields) {
        const uint32_t mask = (1u << f.bits) - 1u;
        this->*f.member = static_cast<int32_t>((packed >> f.shift) & mask);
    }
}

void CVFBObject::CopyTo(CVFBObject& dest, CVFBData* owner, bool copyEffects,
                        bool continueFromEnd) const {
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

    if (copyEffects) {
        for (const OldEffectField& f : kOldEffectFields) dest.*f.member = this->*f.member;
        dest.m_posTransition = m_posTransition;
        dest.m_scaleTransition = m_scaleTransition;
        dest.m_skewTransition = m_skewTransition;
        dest.m_alphaTransition = m_alphaTransition;
        dest.m_colorTransition = m_colorTransition;
    }
    if (copyEffects || continueFromEnd) {
        dest.m_sfxDropShadow = m_sfxDropShadow;
        dest.m_sfxPulse = m_sfxPulse;
        dest.m_sfxTrail = m_sfxTrail;
        dest.m_sfxBlur = m_sfxBlur;
        dest.m_sfxStarburst = m_sfxStarburst;
    }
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
    dest.m_width = m_width;
    dest.m_height = m_height;
    if (m_width < 0 || m_height < 0) dest.SetSize();
    dest.m_beginRect = m_beginRect;
    if (m_beginRect.IsEmpty()) dest.ComputeRects();
}

}  // namespace kino::model
