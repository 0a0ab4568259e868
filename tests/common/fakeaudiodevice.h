#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "recorder/core/audiodevice.h"
#include "recorder/core/wavewriter.h"

namespace kino::test {

// A sound device without a sound card: it logs the calls it gets and moves between modes
// as a card would. A saved recording is a real WAV file of recordedMs of silence (16-bit
// mono, 8 kHz), so that the library can read it.
class CFakeAudioDevice : public recorder::IAudioDevice {
public:
    std::string Open(const std::string& path) override {
        log.push_back("open " + path);
        return openError;
    }
    void Close() override {
        log.push_back("close");
        mode = recorder::DeviceMode::Stopped;
    }
    void Play() override {
        log.push_back("play");
        mode = recorder::DeviceMode::Playing;
    }
    void Stop() override {
        log.push_back("stop");
        mode = recorder::DeviceMode::Stopped;
    }
    void Rewind() override {
        log.push_back("rewind");
        position = 0;
    }
    std::string Record() override {
        log.push_back("record");
        if (recordError.empty()) mode = recorder::DeviceMode::Recording;
        return recordError;
    }
    std::string Save(const std::string& path) override {
        log.push_back("save " + path);
        if (!saveError.empty()) return saveError;
        recorder::CWaveWriter writer;
        if (!writer.Begin(path, 1, 8000, 16)) return "cannot write";
        const std::vector<uint8_t> silence(static_cast<size_t>(recordedMs) * 16, 0);
        writer.Append(silence);
        return writer.Finish() ? std::string() : "cannot write";
    }
    recorder::DeviceMode Mode() const override { return mode; }
    int64_t LengthMs() const override { return length; }
    int64_t PositionMs() const override { return position; }

    std::vector<std::string> log;
    recorder::DeviceMode mode = recorder::DeviceMode::Stopped;
    std::string openError, recordError, saveError;
    int64_t length = 0, position = 0;
    int64_t recordedMs = 500;
};

}  // namespace kino::test
