/*
 * Maps a fill style to its FILLSTYLE writer by type. Gradient and bitmap fills also carry their
 * matrix writer.
 */
#include "swf/fillstyle.h"

#include "swf/swfshapewriters.h"

namespace kino::swf {

std::unique_ptr<CSwfFillStyle> CFillStyle::MakeWriter() const {
    switch (m_type) {
        case kFillSolid:
            return CSwfFillStyle::Solid(m_color);
        case kFillLinearGradient:
        case kFillRadialGradient:
            return CSwfFillStyle::Gradient(m_type, m_matrix.MakeWriter(), m_gradient);
        case kFillRepeatingBitmap:
        case kFillClippedBitmap:
            // BitmapFillType combines the type with the smoothing flag. The id is cast to 16 bits,
            // so -1 is written as 0xFFFF.
            return CSwfFillStyle::Bitmap(BitmapFillType(m_type, m_smoothed != 0),
                                         static_cast<uint16_t>(m_bitmapId), m_matrix.MakeWriter());
        default:
            return nullptr;
    }
}

}  // namespace kino::swf
