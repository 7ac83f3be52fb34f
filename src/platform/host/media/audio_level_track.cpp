/*
 * Turns an audio file into a list of levels and looks one up as decibels. decode() runs a
 * QAudioDecoder inside a local event loop; the signal handlers share the running sum and the flags
 * by reference, and the flags decide afterwards between a track and no result. powerAt() finds a
 * level by index alone, so it relies on decode() having cut windows of the same length.
 */
#include "platform/host/media/audio_level_track.h"

#include <QAudioDecoder>
#include <QAudioFormat>
#include <QEventLoop>
#include <QUrl>

#include <cmath>

namespace ovinta {

double AudioLevelTrack::powerAt(double seconds) const {
    constexpr double silence = -160;
    if (!std::isfinite(seconds) || seconds < 0) return silence;
    // 0.05 s gives floor(2.5) = 2, the third level. The bound is checked as a double, before the
    // cast, so a huge time never becomes an index.
    const double index = std::floor(seconds / window);
    if (index >= double(levels.size())) return silence;
    const float level = levels[std::size_t(index)];
    // A level of 0.1 gives about -20; values below the floor are raised to -160.
    return level > 0 ? std::max(20 * std::log10(double(level)), silence) : silence;
}

std::optional<AudioLevelTrack> AudioLevelTrack::decode(const QString& path, const std::function<bool()>& interrupted) {
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Float);

    QAudioDecoder decoder;
    decoder.setAudioFormat(format);
    decoder.setSource(QUrl::fromLocalFile(path));

    // 0.02 * 8000 = 160 samples per window.
    const int perWindow = int(std::lround(window * sampleRate));
    AudioLevelTrack track;
    double sum = 0;
    // Kept outside the handler, so a window may begin in one buffer and end in the next.
    int count = 0;
    bool failed = false;
    bool stopped = false;
    bool done = false;
    QEventLoop loop;
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, &loop, [&] {
        const QAudioBuffer buffer = decoder.read();
        if (interrupted && interrupted()) {
            stopped = done = true;
            decoder.stop();
            loop.quit();
            return;
        }
        if (!buffer.isValid() || buffer.format().sampleFormat() != QAudioFormat::Float) return;
        const float* samples = buffer.constData<float>();
        const int channels = std::max(buffer.format().channelCount(), 1);
        const qsizetype frames = buffer.frameCount();
        for (qsizetype f = 0; f < frames; ++f) {
            // Several channels (a backend that ignored the format) are mixed down.
            double value = 0;
            for (int c = 0; c < channels; ++c) value += samples[f * channels + c];
            value /= channels;
            sum += value * value;
            if (++count == perWindow) {
                // 160 samples of 0.5 sum to 40; 40 / 160 = 0.25, and the root is 0.5.
                track.levels.push_back(float(std::sqrt(sum / count)));
                sum = 0;
                count = 0;
            }
        }
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &loop, [&] {
        failed = done = true;
        loop.quit();
    });
    decoder.start();
    if (decoder.error() != QAudioDecoder::NoError) return std::nullopt;
    // A failure reported inside start() already ended the work.
    if (!done) loop.exec();
    decoder.stop();
    if (failed || stopped) return std::nullopt;
    // The last, shorter window is averaged over its own count, so it does not read as quieter than
    // it is.
    if (count > 0) track.levels.push_back(float(std::sqrt(sum / count)));
    return track;
}

}  // namespace ovinta
