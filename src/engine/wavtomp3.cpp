/*
 * Wraps EncodeToMp3 for WAV bytes held in a string. The request views the string in place, in mono
 * at the given bit rate. result is cleared first, so any failure leaves it empty.
 */
#include "engine/wavtomp3.h"

#include <span>

namespace kino::engine {

bool EncodeWavBlobToMp3(const std::string& source, std::string& result, int32_t bitRate,
                        const ReportFn& report) {
    result.clear();
    CMp3EncodeRequest request;
    request.input = EncoderInput::Wav;
    request.source = std::span(reinterpret_cast<const uint8_t*>(source.data()), source.size());
    request.bitRate = bitRate;
    request.stereo = false;
    const auto mp3 = EncodeToMp3(request, report);
    if (!mp3) return false;
    result.assign(mp3->begin(), mp3->end());
    return true;
}

}  // namespace kino::engine
