#include "recorder/core/waverecorder.h"

#include <sys/stat.h>

#include <utility>

#include "recorder/core/emptywavefile.h"
#include "recorder/core/recordermessages.h"

namespace kino::recorder {

CWaveRecorder::CWaveRecorder(IAudioDevice& device, const std::string& path,
                             FailureSink showFailure)
    : m_device(device), m_showFailure(std::move(showFailure)) {
    SetFile(path);
    Open();
}

CWaveRecorder::~CWaveRecorder() {
    Stop();
    Close();
}

void CWaveRecorder::SetFile(const std::string& path) {
    struct stat info {};
    // lstat: a dangling link counts as a file, so the empty file is never written through it.
    if (::lstat(path.c_str(), &info) != 0) WriteEmptyWaveFile(path);
    m_path = path;
}

bool CWaveRecorder::Open() { return TookDevice(m_device.Open(m_path)); }

bool CWaveRecorder::TookDevice(const std::string& error) {
    m_opened = error.empty();
    if (!m_opened && m_showFailure) m_showFailure(OpenFailedMessage(m_path, error));
    return m_opened;
}

void CWaveRecorder::Play() {
    switch (m_device.Mode()) {
    case DeviceMode::Playing:
        return;
    case DeviceMode::Recording:
        Stop();
        break;
    case DeviceMode::Stopped:
        break;
    }
    m_device.Play();
}

void CWaveRecorder::Stop() {
    if (m_device.Mode() == DeviceMode::Stopped) return;
    m_device.Stop();
    m_device.Rewind();
}

bool CWaveRecorder::Record() {
    switch (m_device.Mode()) {
    case DeviceMode::Recording:
        return true;
    case DeviceMode::Playing:
        Stop();
        break;
    case DeviceMode::Stopped:
        break;
    }
    // The device closes what it had open and records on a new, untitled device: the
    // working file is only the target of a later Save.
    return TookDevice(m_device.Record());
}

bool CWaveRecorder::Save() {
    const std::string error = m_device.Save(m_path);
    if (error.empty()) return true;
    if (m_showFailure) m_showFailure(SaveFailedMessage(m_path, error));
    return false;
}

void CWaveRecorder::Rewind() { m_device.Rewind(); }

void CWaveRecorder::Close() {
    m_device.Close();
    m_opened = false;
}

int64_t CWaveRecorder::Length() const {
    if (m_device.Mode() == DeviceMode::Recording) return m_device.PositionMs();
    return m_device.LengthMs();
}

int64_t CWaveRecorder::Position() const { return m_device.PositionMs(); }

DeviceMode CWaveRecorder::Mode() const { return m_device.Mode(); }

}  // namespace kino::recorder
