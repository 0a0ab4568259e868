/*
 * Constructors that spread one, two or three transform arguments over a state's fields, plus the
 * append and index lookups of the instance and tween libraries, which pass their vectors to the
 * shared owned-list helpers.
 */
#include "engine/foinstance.h"

#include <utility>

#include "engine/ownedlist.h"

namespace kino::engine {

// CFOState(10, 20, 2.0f, 45.0f, 50) gives scale, scaleX and scaleY of 2, and rotation and both
// angles of 45; the colour terms keep their defaults.
CFOState::CFOState(int32_t x, int32_t y, float scale, float angle, int32_t alpha)
    : m_alpha(alpha),
      m_rotation(angle),
      m_scale(scale),
      m_angleHorz(angle),
      m_angleVert(angle),
      m_scaleX(scale),
      m_scaleY(scale),
      m_x(x),
      m_y(y) {}

CFOState::CFOState(int32_t x, int32_t y, float scaleX, float scaleY, float angle, int32_t alpha)
    : m_alpha(alpha),
      m_rotation(angle),
      m_angleHorz(angle),
      m_angleVert(angle),
      m_scaleX(scaleX),
      m_scaleY(scaleY),
      m_x(x),
      m_y(y) {}

// Rotation stays 0 and the uniform scale stays 1, from their defaults.
CFOState::CFOState(int32_t x, int32_t y, float scaleX, float scaleY, float angleHorz,
                   float angleVert, int32_t alpha)
    : m_alpha(alpha),
      m_angleHorz(angleHorz),
      m_angleVert(angleVert),
      m_scaleX(scaleX),
      m_scaleY(scaleY),
      m_x(x),
      m_y(y) {}

int32_t CFOInstanceLibrary::Append(std::unique_ptr<CFOInstance> instance) {
    return detail::AppendOwned(m_instances, std::move(instance));
}

CFOInstance* CFOInstanceLibrary::GetAt(int32_t index) const {
    return detail::OwnedAt(m_instances, index);
}

int32_t CTweenLibrary::Append(std::unique_ptr<CTweenObject> tween) {
    return detail::AppendOwned(m_tweens, std::move(tween));
}

CTweenObject* CTweenLibrary::GetAt(int32_t index) const { return detail::OwnedAt(m_tweens, index); }

}  // namespace kino::engine
