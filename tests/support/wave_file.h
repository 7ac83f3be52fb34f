#pragma once
// Writes a 16-bit mono PCM WAV file of `frames` samples at `rate`, each sample (-1...1) from
// `sample(i)`: the audio files the tests and benchmarks make for themselves.
#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cmath>

namespace ovinta::test {

template <typename Sample>
bool writeWave(const QString& path, int rate, int frames, Sample sample) {
    QByteArray samples;
    samples.reserve(frames * 2);
    QDataStream out(&samples, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < frames; ++i) out << qint16(std::lround(std::clamp(sample(i), -1.0, 1.0) * 32767));
    QByteArray wave;
    QDataStream w(&wave, QIODevice::WriteOnly);
    w.setByteOrder(QDataStream::LittleEndian);
    w.writeRawData("RIFF", 4);
    w << quint32(36 + samples.size());
    w.writeRawData("WAVEfmt ", 8);
    w << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    w.writeRawData("data", 4);
    w << quint32(samples.size());
    wave += samples;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wave) == wave.size();
}

}  // namespace ovinta::test
