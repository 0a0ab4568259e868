/*
 * Converts BGRA frames into one reused YUV 4:2:0 AVFrame with even sides. Create must run first:
 * it records the real and even sizes, builds a scaler with BT.709 coefficients, allocates the
 * frame, and allocates a padding buffer only when a side is odd. Convert then copies each frame
 * into that buffer when needed, repeating the last column and row, and converts the result into
 * the frame. TagColours gives the encoder context the tags that match this conversion.
 */
#include "player/videopicture.h"

#include <cstring>

namespace kino::player {

bool CVideoPicture::Create(int width, int height, std::string& error) {
    m_width = width;
    m_height = height;
    m_evenWidth = EvenSide(width);
    m_evenHeight = EvenSide(height);
    // Same size in and out: only the colour conversion and chroma subsampling remain,
    // for which the bicubic filter with accurate rounding keeps edges of flat colours clean.
    m_scaler.reset(sws_getContext(m_evenWidth, m_evenHeight, AV_PIX_FMT_BGRA, m_evenWidth,
                                  m_evenHeight, AV_PIX_FMT_YUV420P,
                                  SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP, nullptr,
                                  nullptr, nullptr));
    if (!m_scaler) {
        error = "Cannot convert frames of " + std::to_string(width) + "x" +
                std::to_string(height) + " pixels";
        return false;
    }
    // Source range full (RGB), destination limited range with the BT.709 matrix.
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    // Source range 1 is full and destination range 0 is limited; 1 << 16 stands for 1.0 in 16.16
    // fixed point, so brightness, contrast and saturation stay unchanged.
    sws_setColorspaceDetails(m_scaler.get(), bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);

    m_frame.reset(av_frame_alloc());
    if (!m_frame) {
        error = "Out of memory for a video frame";
        return false;
    }
    m_frame->format = AV_PIX_FMT_YUV420P;
    m_frame->width = m_evenWidth;
    m_frame->height = m_evenHeight;
    const int result = av_frame_get_buffer(m_frame.get(), 0);
    if (result < 0) {
        error = "Out of memory for a video frame: " + AvErrorText(result);
        return false;
    }
    if (m_evenWidth != m_width || m_evenHeight != m_height)
        m_padded.resize(static_cast<size_t>(m_evenWidth) * 4 * static_cast<size_t>(m_evenHeight));
    return true;
}

AVFrame* CVideoPicture::Convert(const uint8_t* pixels, int stride, std::string& error) {
    // Copies the buffer only when the encoder still holds a reference to the previous frame.
    const int result = av_frame_make_writable(m_frame.get());
    if (result < 0) {
        error = "Out of memory for a video frame: " + AvErrorText(result);
        return nullptr;
    }
    const uint8_t* source = pixels;
    int sourceStride = stride;
    if (!m_padded.empty()) {
        const size_t rowBytes = static_cast<size_t>(m_width) * 4;
        const size_t paddedStride = static_cast<size_t>(m_evenWidth) * 4;
        for (int y = 0; y < m_evenHeight; ++y) {
            // Rows past the source height reuse the last source row; with a height of 481, row 481
            // copies row 480.
            const uint8_t* from =
                pixels + static_cast<size_t>(y < m_height ? y : m_height - 1) *
                             static_cast<size_t>(stride);
            uint8_t* to = m_padded.data() + static_cast<size_t>(y) * paddedStride;
            std::memcpy(to, from, rowBytes);
            // Reads from the row just copied, so the added column repeats the last 4-byte pixel of
            // this same row.
            if (m_evenWidth != m_width) std::memcpy(to + rowBytes, to + rowBytes - 4, 4);
        }
        source = m_padded.data();
        sourceStride = static_cast<int>(paddedStride);
    }
    const uint8_t* const planes[4] = {source, nullptr, nullptr, nullptr};
    const int strides[4] = {sourceStride, 0, 0, 0};
    sws_scale(m_scaler.get(), planes, strides, 0, m_evenHeight, m_frame->data,
              m_frame->linesize);
    return m_frame.get();
}

void CVideoPicture::TagColours(AVCodecContext* context) {
    // Limited (MPEG) range and BT.709 throughout, matching the coefficients set in Create.
    context->color_range = AVCOL_RANGE_MPEG;
    context->colorspace = AVCOL_SPC_BT709;
    context->color_primaries = AVCOL_PRI_BT709;
    context->color_trc = AVCOL_TRC_BT709;
}

}  // namespace kino::player
