/*
 * Maps clip property names to their ClipProperty numbers and back. It also reads and writes scale
 * and rotation on the 2×2 part of a QTransform. The getters measure the x axis (m11, m12) and the
 * y axis (m21, m22) as vectors. The setters build new axis values and pass them to WithAxes, which
 * keeps the translation.
 */
#include "player/scriptproperties.h"

#include <array>
#include <cmath>
#include <numbers>

#include "player/scriptpath.h"

namespace kino::player {

namespace {

// Entries follow the order of the ClipProperty enum, since one index serves both PropertyIndex and
// PropertyName.
constexpr std::array<std::string_view, kPropCount> kNames = {
    "_x",           "_y",           "_xscale",       "_yscale",       "_currentframe",
    "_totalframes", "_alpha",       "_visible",      "_width",        "_height",
    "_rotation",    "_target",      "_framesloaded", "_name",         "_droptarget",
    "_url",         "_highquality", "_focusrect",    "_soundbuftime", "_quality",
    "_xmouse",      "_ymouse"};

// Multiplying radians by this gives degrees, and dividing degrees by it gives radians.
constexpr double kDegrees = 180.0 / std::numbers::pi;

QTransform WithAxes(const QTransform& m, double m11, double m12, double m21, double m22) {
    return QTransform(m11, m12, m21, m22, m.dx(), m.dy());
}

}  // namespace

int PropertyIndex(std::string_view name) {
    // Every property name starts with '_' and is at least two bytes long, so anything else is
    // rejected without a search.
    if (name.size() < 2 || name.front() != '_') return -1;
    for (size_t i = 0; i < kNames.size(); ++i)
        if (SameName(name, kNames[i], 0)) return static_cast<int>(i);
    return -1;
}

std::string_view PropertyName(int index) {
    // An index out of range yields an empty view.
    return index >= 0 && index < kPropCount ? kNames[static_cast<size_t>(index)]
                                            : std::string_view();
}

// The length of the axis in percent. Example: m11 = 0.6 and m12 = 0.8 give a length of 1, so the
// result is 100.
double XScaleOf(const QTransform& m) { return std::hypot(m.m11(), m.m12()) * 100.0; }
double YScaleOf(const QTransform& m) { return std::hypot(m.m21(), m.m22()) * 100.0; }
double RotationOf(const QTransform& m) {
    // A zero-length x axis reports a rotation of 0.
    if (m.m11() == 0 && m.m12() == 0) return 0;
    return std::atan2(m.m12(), m.m11()) * kDegrees;
}

QTransform WithXScale(const QTransform& m, double percent) {
    const double length = std::hypot(m.m11(), m.m12());
    const double scale = percent / 100.0;
    // With no x direction to keep, the new axis is laid along the unrotated x direction.
    if (length == 0) return WithAxes(m, scale, 0, m.m21(), m.m22());
    // The axis is normalised and then scaled, which keeps its direction. Example: m11 = 2, m12 = 0
    // and percent 50 give m11 = 0.5.
    return WithAxes(m, m.m11() * scale / length, m.m12() * scale / length, m.m21(), m.m22());
}

QTransform WithYScale(const QTransform& m, double percent) {
    const double length = std::hypot(m.m21(), m.m22());
    const double scale = percent / 100.0;
    if (length == 0) {
        // No y axis left to keep: it stands square to the x axis.
        const double angle = RotationOf(m) / kDegrees;
        return WithAxes(m, m.m11(), m.m12(), -std::sin(angle) * scale, std::cos(angle) * scale);
    }
    return WithAxes(m, m.m11(), m.m12(), m.m21() * scale / length, m.m22() * scale / length);
}

QTransform WithRotation(const QTransform& m, double degrees) {
    // The turn is the requested angle minus the current one, in radians. Example: current 30° and
    // requested 90° give a turn of 60°.
    const double turn = degrees / kDegrees - RotationOf(m) / kDegrees;
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    // An all-zero matrix has no axis to turn and is returned unchanged.
    if (m.m11() == 0 && m.m12() == 0 && m.m21() == 0 && m.m22() == 0) return m;
    // Both axes turn by the same angle, so their lengths and the skew between them are kept.
    return WithAxes(m, m.m11() * c - m.m12() * s, m.m11() * s + m.m12() * c,
                    m.m21() * c - m.m22() * s, m.m21() * s + m.m22() * c);
}

QTransform StretchedX(const QTransform& m, double factor) {
    // Scales the x component of both axes, so the stretch lies along the parent's x axis, not the
    // clip's own.
    return WithAxes(m, m.m11() * factor, m.m12(), m.m21() * factor, m.m22());
}

QTransform StretchedY(const QTransform& m, double factor) {
    return WithAxes(m, m.m11(), m.m12() * factor, m.m21(), m.m22() * factor);
}

}  // namespace kino::player
