/*
 * Implements the recorder's sound device with Qt Multimedia. Open only checks the file's bytes and
 * remembers its path and length. A QMediaPlayer, made on the first Play, does the playing. Record
 * replaces the open file with a QAudioSource that feeds a CWaveWriter writing a private temporary
 * WAV. EndRecording finishes that file and makes it what Play plays. Close ends any recording,
 * unloads the player and deletes the private file, so a recording must be saved before Close, Open
 * or Record.
 */
#include "recorder/qtaudiodevice.h"

#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSource>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <system_error>
#include <vector>

#include "platform/soundfile.h"
#include "recorder/core/workingsoundfile.h"

namespace kino::recorder {

namespace {

// Sound files are read whole for their playing time; larger ones are not sounds a page
// would put into a movie.
constexpr std::uintmax_t kMaxSoundFileBytes = 512u * 1024 * 1024;

// The playing time of the sound file at path, or the reason it is not one.
struct CSoundCheck {
    int64_t lengthMs = 0;
    std::string error;
};

CSoundCheck CheckSoundFile(const std::string& path) {
    std::error_code failure;
    // status follows links, so a link to a regular file passes. A missing file fails with the
    // system's message.
    const auto status = std::filesystem::status(path, failure);
    if (failure || !std::filesystem::is_regular_file(status))
        return {0, failure ? failure.message() : "The file is not a regular file."};
    const auto size = std::filesystem::file_size(path, failure);
    if (failure) return {0, failure.message()};
    if (size > kMaxSoundFileBytes) return {0, "The file is too large for a sound."};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {0, std::strerror(errno)};
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // gcount trims the buffer if the file holds fewer bytes than its reported size.
    bytes.resize(static_cast<size_t>(in.gcount()));
    // Wave parsing is tried first. MP3 is tried only when the bytes do not read as a wave, and a
    // length of 0 there means the file is not MP3.
    const auto wave = platform::ReadWaveInfo(bytes);
    if (wave) {
        if (!wave->format) return {0, "The wave file has no format."};
        return {platform::WaveLengthMs(*wave), {}};
    }
    const int32_t mp3 = platform::Mp3LengthMs(bytes);
    if (mp3 > 0) return {mp3, {}};
    return {0, "The file is not a WAV or MP3 sound."};
}

}  // namespace

CQtAudioDevice::CQtAudioDevice() : CQtAudioDevice(QMediaDevices::defaultAudioInput()) {}

CQtAudioDevice::CQtAudioDevice(const QAudioDevice& input) : m_input(input) {}

CQtAudioDevice::~CQtAudioDevice() { Close(); }

std::string CQtAudioDevice::Open(const std::string& path) {
    // Close runs first, so opening a file discards any unsaved recording along with its private
    // file.
    Close();
    const CSoundCheck check = CheckSoundFile(path);
    if (!check.error.empty()) return check.error;
    m_playPath = path;
    m_lengthMs = check.lengthMs;
    return {};
}

void CQtAudioDevice::Close() {
    EndRecording();
    if (m_player) {
        m_player->stop();
        // The player lets go of its source before DropRecording deletes a recording it may be
        // holding.
        m_player->setSource(QUrl());
    }
    DropRecording();
    m_playPath.clear();
    m_lengthMs = 0;
}

void CQtAudioDevice::EnsurePlayer() {
    // The player is made lazily on the first Play. Its output is a member, so it lives as long as
    // the player.
    if (m_player) return;
    m_player = std::make_unique<QMediaPlayer>();
    m_output = std::make_unique<QAudioOutput>();
    m_player->setAudioOutput(m_output.get());
}

void CQtAudioDevice::Play() {
    // Nothing plays during a recording or before a successful Open.
    if (m_source || m_playPath.empty()) return;
    EnsurePlayer();
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(m_playPath));
    // The source is set only when it changes. Playing after Stop therefore resumes the paused
    // player at its position instead of reloading.
    if (m_player->source() != url) m_player->setSource(url);
    m_player->play();
}

void CQtAudioDevice::Stop() {
    if (m_source) {
        EndRecording();
        return;
    }
    // Paused keeps the position; the recorder rewinds when it wants the start.
    if (m_player && m_player->playbackState() == QMediaPlayer::PlayingState) m_player->pause();
}

void CQtAudioDevice::Rewind() {
    if (m_player) m_player->setPosition(0);
}

std::string CQtAudioDevice::Record() {
    // Close discards the open file and any earlier unsaved recording before capture starts.
    Close();
    if (m_input.isNull()) return "There is no sound input device.";
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!m_input.isFormatSupported(format)) {
        // The input's own rate and channels, still as 16-bit samples for the WAV file.
        format = m_input.preferredFormat();
        // Example: an input preferring 48000 Hz stereo floats records as 48000 Hz stereo 16-bit, 4
        // bytes a frame.
        format.setSampleFormat(QAudioFormat::Int16);
        // The limit of 1 to 8 channels matches what CWaveWriter::Begin accepts.
        if (!m_input.isFormatSupported(format) || format.channelCount() < 1 ||
            format.channelCount() > 8 || format.sampleRate() < 1)
            return "The sound input does not record 16-bit samples.";
    }
    // The file is created empty. Begin then truncates it and writes the header.
    const auto path = CreateWorkingSoundFile("wav");
    if (!path) return std::string("Cannot make a file for the recording: ") + std::strerror(errno);
    m_recordingPath = *path;
    if (!m_writer.Begin(m_recordingPath, static_cast<uint16_t>(format.channelCount()),
                        static_cast<uint32_t>(format.sampleRate()), 16)) {
        // DropRecording deletes the private file, so a failed start leaves nothing behind.
        DropRecording();
        return "Cannot write the recording's file.";
    }
    m_source = std::make_unique<QAudioSource>(m_input, format);
    // start() returns the device to read from. m_source owns it, so the pointer is cleared
    // whenever the source is reset.
    m_capture = m_source->start();
    if (m_capture == nullptr || m_source->error() != QAudio::NoError) {
        m_writer.Finish();
        m_capture = nullptr;
        m_source.reset();
        DropRecording();
        return "The sound input could not be started.";
    }
    // Each readyRead signal appends whatever bytes have arrived since the last one.
    connect(m_capture, &QIODevice::readyRead, this, &CQtAudioDevice::TakeInput);
    return {};
}

void CQtAudioDevice::TakeInput() {
    if (m_capture == nullptr) return;
    const QByteArray bytes = m_capture->readAll();
    m_writer.Append(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()),
                              static_cast<size_t>(bytes.size())));
}

void CQtAudioDevice::EndRecording() {
    if (!m_source) return;
    // Bytes still buffered are taken before the source stops.
    TakeInput();
    m_source->stop();
    m_capture = nullptr;
    m_source.reset();
    // Finish runs after the source is gone, so TakeInput cannot add bytes past the sizes it
    // writes.
    m_writer.Finish();
    // The recording is what Play plays now, until it is saved or closed.
    m_playPath = m_recordingPath;
    // The length is read back from the finished file, the same way as for any opened file.
    m_lengthMs = CheckSoundFile(m_recordingPath).lengthMs;
}

void CQtAudioDevice::DropRecording() {
    if (m_recordingPath.empty()) return;
    if (m_player) m_player->setSource(QUrl());
    std::remove(m_recordingPath.c_str());
    m_recordingPath.clear();
}

std::string CQtAudioDevice::Save(const std::string& path) {
    EndRecording();
    // Without a recording, the open file is copied, so Save can also write an opened sound to
    // another path.
    const std::string& from = m_recordingPath.empty() ? m_playPath : m_recordingPath;
    if (from.empty()) return "There is no sound to save.";
    std::error_code failure;
    // equivalent reports an error when path does not exist yet. copy_file then resets failure, so
    // only the copy's own result is returned. Saving onto the same file succeeds without copying.
    if (std::filesystem::equivalent(from, path, failure)) return {};
    std::filesystem::copy_file(from, path, std::filesystem::copy_options::overwrite_existing,
                               failure);
    if (failure) return failure.message();
    return {};
}

DeviceMode CQtAudioDevice::Mode() const {
    if (m_source) return DeviceMode::Recording;
    // A paused player reports Stopped.
    if (m_player && m_player->playbackState() == QMediaPlayer::PlayingState)
        return DeviceMode::Playing;
    return DeviceMode::Stopped;
}

int64_t CQtAudioDevice::LengthMs() const {
    // While recording, length and position both give the time captured so far.
    if (m_source) return m_writer.DurationMs();
    return m_lengthMs;
}

int64_t CQtAudioDevice::PositionMs() const {
    if (m_source) return m_writer.DurationMs();
    // The player's position once a source is loaded, otherwise 0.
    if (m_player && !m_player->source().isEmpty()) return m_player->position();
    return 0;
}

}  // namespace kino::recorder
