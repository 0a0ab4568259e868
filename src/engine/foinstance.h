#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace kino::engine {

// The look of an instance at one moment: position in pixels, scales as plain factors,
// the two skew-or-rotate angles in degrees (equal angles rotate), opacity and the colour
// terms in percent. Rotation and the uniform scale are carried along but the expansion
// into frames reads the separate angles and scales.
class CFOState {
public:
    CFOState() = default;
    // Uniform scale and a single angle: both scales, both angles and the rotation follow.
    CFOState(int32_t x, int32_t y, float scale, float angle, int32_t alpha);
    // Separate scales and a single angle; the uniform scale stays as it is.
    CFOState(int32_t x, int32_t y, float scaleX, float scaleY, float angle, int32_t alpha);
    // Separate scales and angles; only these fields are set.
    CFOState(int32_t x, int32_t y, float scaleX, float scaleY, float angleHorz, float angleVert,
             int32_t alpha);

    int32_t m_colorAddRed = 0;
    int32_t m_colorAddGreen = 0;
    int32_t m_colorAddBlue = 0;
    int32_t m_colorMulRed = 100;
    int32_t m_colorMulGreen = 100;
    int32_t m_colorMulBlue = 100;
    int32_t m_reserved = 0;  // stored only
    int32_t m_alpha = 100;
    float m_rotation = 0.0f;
    float m_scale = 1.0f;  // uniform scale
    float m_angleHorz = 0.0f;
    float m_angleVert = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    int32_t m_x = 0;
    int32_t m_y = 0;
};

// The link from a begin instance to the instance holding its end state, with the
// transition style of each effect track (codes 0 None ... 4 Zig-Zag).
class CTweenData {
public:
    int32_t m_endInstance = -1;  // index in the instance library; -1 = no tween
    int32_t m_tweenObject = -1;  // index in the tween library
    uint16_t m_posStyle = 0;
    uint16_t m_scaleStyle = 0;
    uint16_t m_angleStyle = 0;
    uint16_t m_colorStyle = 0;
    uint16_t m_alphaStyle = 0;
};

// One character shown at one depth from its start frame, in its state, until its end
// frame (-1, or any frame not after the start, keeps it to the end of the movie). The
// low 16 bits of the depth and the character id go into the SWF.
class CFOInstance {
public:
    int32_t m_endFrame = -1;
    int32_t m_depth = -1;
    int32_t m_startFrame = -1;
    int32_t m_charId = -1;
    CFOState m_state;
    CTweenData m_tween;
};

// The record appended once per tween. Nothing reads its values; they are kept so that
// project files keep their layout.
class CTweenObject {
public:
    int32_t m_value1 = 1;
    int32_t m_value2 = 1;
    int32_t m_value3 = 0;
};

// The instances of one compile, in creation order; an instance's index names it in the
// tween data of others and stays valid until the library is cleared.
class CFOInstanceLibrary {
public:
    // Takes ownership; returns the new index, or -1 for a null instance (not stored).
    int32_t Append(std::unique_ptr<CFOInstance> instance);
    int32_t GetCount() const { return static_cast<int32_t>(m_instances.size()); }
    // nullptr when index is outside the library.
    CFOInstance* GetAt(int32_t index) const;
    void Clear() { m_instances.clear(); }

    std::vector<std::unique_ptr<CFOInstance>> m_instances;
};

// The tween records of one compile, indexed like the instances.
class CTweenLibrary {
public:
    // Takes ownership; returns the new index, or -1 for a null record (not stored).
    int32_t Append(std::unique_ptr<CTweenObject> tween);
    int32_t GetCount() const { return static_cast<int32_t>(m_tweens.size()); }
    // nullptr when index is outside the library.
    CTweenObject* GetAt(int32_t index) const;
    void Clear() { m_tweens.clear(); }

    std::vector<std::unique_ptr<CTweenObject>> m_tweens;
};

}  // namespace kino::engine
