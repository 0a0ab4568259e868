#pragma once

#include <QTransform>
#include <string_view>

namespace kino::player {

// The clip properties of GetProperty and SetProperty by number, and of members by name.
enum ClipProperty : int {
    kPropX,
    kPropY,
    kPropXScale,
    kPropYScale,
    kPropCurrentFrame,
    kPropTotalFrames,
    kPropAlpha,
    kPropVisible,
    kPropWidth,
    kPropHeight,
    kPropRotation,
    kPropTarget,
    kPropFramesLoaded,
    kPropName,
    kPropDropTarget,
    kPropUrl,
    kPropHighQuality,
    kPropFocusRect,
    kPropSoundBufTime,
    kPropQuality,
    kPropXMouse,
    kPropYMouse,
    kPropCount
};

// The number of a property name ("_x" ... "_ymouse", any case), or -1.
int PropertyIndex(std::string_view name);
// "_x" ... "_ymouse".
std::string_view PropertyName(int index);

// A clip matrix as the scale, rotation and placement properties see it: the length of
// each axis in percent, the angle of the x axis in degrees. Setting one keeps the others
// (and any skew).
double XScaleOf(const QTransform& m);
double YScaleOf(const QTransform& m);
double RotationOf(const QTransform& m);
QTransform WithXScale(const QTransform& m, double percent);
QTransform WithYScale(const QTransform& m, double percent);
QTransform WithRotation(const QTransform& m, double degrees);
// Stretches the matrix along the parent's x (or y) axis by factor.
QTransform StretchedX(const QTransform& m, double factor);
QTransform StretchedY(const QTransform& m, double factor);

}  // namespace kino::player
