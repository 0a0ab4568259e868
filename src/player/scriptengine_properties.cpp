// Clip properties by number, for GetProperty and SetProperty and for members by name.
#include <algorithm>
#include <cmath>

#include "player/clip.h"
#include "player/scriptengine.h"
#include "player/scriptpath.h"
#include "player/scriptproperties.h"

namespace kino::player {

namespace {

constexpr double kTwipsPerPixel = 20.0;
// Placements and scales a script may set: far beyond any stage, short of overflowing
// the drawing's arithmetic.
constexpr double kMaxTwips = 1 << 30;
// This caps the scale and alpha values a script sets, in percent, before they are applied.
constexpr double kMaxPercent = 1e6;

// 2 and above reads as BEST, from 1 up to 2 as HIGH, and below 1 as LOW; MEDIUM is never given
// back.
const char* QualityName(double quality) {
    return quality >= 2 ? "BEST" : quality >= 1 ? "HIGH" : "LOW";
}

}  // namespace

// Positions are stored in twips and returned in pixels: a dx of 200 reads as 10. An unknown index
// gives undefined.
CScriptValue CScriptEngine::GetProperty(CClip& clip, int index) {
    IScriptHost& host = *host_;
    switch (index) {
        case kPropX:
            return CScriptValue::Number(clip.matrix.dx() / kTwipsPerPixel);
        case kPropY:
            return CScriptValue::Number(clip.matrix.dy() / kTwipsPerPixel);
        case kPropXScale:
            return CScriptValue::Number(XScaleOf(clip.matrix));
        case kPropYScale:
            return CScriptValue::Number(YScaleOf(clip.matrix));
        case kPropCurrentFrame:
            // currentFrame counts from 0 and can be negative; any negative value reads as frame 1.
            return CScriptValue::Number(std::max(clip.currentFrame, 0) + 1);
        case kPropTotalFrames:
            return CScriptValue::Number(clip.TotalFrames());
        case kPropAlpha:
            // The alpha multiplier is shown as a percent: 0.5 reads as 50.
            return CScriptValue::Number(clip.cxform.mult[3] * 100.0);
        case kPropVisible:
            return Truth(clip.visible);
        case kPropWidth:
            return CScriptValue::Number(host.BoundsInParent(clip).width());
        case kPropHeight:
            return CScriptValue::Number(host.BoundsInParent(clip).height());
        case kPropRotation:
            return CScriptValue::Number(RotationOf(clip.matrix));
        case kPropTarget:
            return Str(SlashPath(clip));
        case kPropFramesLoaded:
            return CScriptValue::Number(host.FramesLoaded(clip));
        case kPropName:
            return Str(clip.name);
        case kPropDropTarget: {
            const CClip* drop = host.DropTarget();
            return Str(drop != nullptr ? SlashPath(*drop) : std::string());
        }
        case kPropUrl:
            return Str("");
        case kPropHighQuality:
            return CScriptValue::Number(quality_);
        case kPropFocusRect:
            return CScriptValue::Number(focusRect_);
        case kPropSoundBufTime:
            return CScriptValue::Number(soundBufTime_);
        case kPropQuality:
            return Str(QualityName(quality_));
        case kPropXMouse:
            return CScriptValue::Number(host.MouseIn(clip).x());
        case kPropYMouse:
            return CScriptValue::Number(host.MouseIn(clip).y());
        default:
            return {};
    }
}

// Name, quality and visibility are set without converting to a number. Every other index needs a
// finite number, and NaN or an infinity is ignored.
void CScriptEngine::SetProperty(CClip& clip, int index, const CScriptValue& value) {
    switch (index) {
        case kPropName:
            clip.name = std::string(ToString(value).View());
            return;
        case kPropQuality: {
            const CScriptString text = ToString(value);
            // An unknown name leaves quality_ as it was. MEDIUM and HIGH both store 1, so a later
            // read gives HIGH.
            if (SameName(text.View(), "LOW", 0)) quality_ = 0;
            if (SameName(text.View(), "MEDIUM", 0) || SameName(text.View(), "HIGH", 0))
                quality_ = 1;
            if (SameName(text.View(), "BEST", 0)) quality_ = 2;
            return;
        }
        case kPropVisible:
            // A boolean, or a number (a string read as one) other than 0.
            clip.visible = value.GetType() == CScriptValue::Type::Boolean ? value.AsBoolean()
                                                                          : ToNumber(value) != 0;
            return;
        default:
            break;
    }
    const double number = ToNumber(value);
    if (!std::isfinite(number)) return;
    // Pixels are turned into whole twips: 10.37 gives 207.4, which is cut to 207, then clamped to
    // plus or minus 2^30.
    const double twips = std::clamp(std::trunc(number * kTwipsPerPixel), -kMaxTwips, kMaxTwips);
    const double percent = std::clamp(number, -kMaxPercent, kMaxPercent);
    switch (index) {
        case kPropX:
            clip.matrix = QTransform(clip.matrix.m11(), clip.matrix.m12(), clip.matrix.m21(),
                                     clip.matrix.m22(), twips, clip.matrix.dy());
            // matrixByScript is set each time a script replaces the matrix, and it is set here as
            // well.
            clip.matrixByScript = true;
            break;
        case kPropY:
            clip.matrix = QTransform(clip.matrix.m11(), clip.matrix.m12(), clip.matrix.m21(),
                                     clip.matrix.m22(), clip.matrix.dx(), twips);
            clip.matrixByScript = true;
            break;
        case kPropXScale:
            clip.matrix = WithXScale(clip.matrix, percent);
            clip.matrixByScript = true;
            break;
        case kPropYScale:
            clip.matrix = WithYScale(clip.matrix, percent);
            clip.matrixByScript = true;
            break;
        case kPropRotation:
            // The angle is reduced modulo 360 with its sign kept: 370 gives 10, and -370 gives
            // -10.
            clip.matrix = WithRotation(clip.matrix, std::fmod(number, 360.0));
            clip.matrixByScript = true;
            break;
        case kPropWidth:
        case kPropHeight: {
            const QRectF bounds = host_->BoundsInParent(clip);
            const double size = index == kPropWidth ? bounds.width() : bounds.height();
            // A zero or negative current size, or a negative request, leaves the matrix alone. The
            // factor is the requested size over the current one: a width of 50 set to 100 gives 2,
            // capped at 10000.
            if (size <= 0 || number < 0) break;
            const double factor = std::min(number / size, kMaxPercent / 100.0);
            clip.matrix = index == kPropWidth ? StretchedX(clip.matrix, factor)
                                              : StretchedY(clip.matrix, factor);
            clip.matrixByScript = true;
            break;
        }
        case kPropAlpha:
            // Alpha is clamped as a percent and then turned into a multiplier: 50 gives 0.5.
            clip.cxform.mult[3] = percent / 100.0;
            break;
        case kPropHighQuality:
            // The value is cut toward zero and clamped to the range 0 to 2: 1.7 gives 1.
            quality_ = std::clamp(std::trunc(number), 0.0, 2.0);
            break;
        case kPropFocusRect:
            focusRect_ = number;
            break;
        case kPropSoundBufTime:
            soundBufTime_ = number;
            break;
        default:
            break;  // read only
    }
}

}  // namespace kino::player
