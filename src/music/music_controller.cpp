#include "music/music_controller.h"

#include "platform/user_defaults.h"

namespace ovinta {

MusicController::MusicController(UserDefaults& defaults, QObject* parent) : QObject(parent), defaults_(defaults) {
    if (auto text = defaults_.text(QStringLiteral("music.source")))
        source_ = fromRaw<MusicSource>(*text).value_or(MusicSource::automatic);
    if (defaults_.text(QStringLiteral("music.progress")) == rawValue(ProgressDesign::wave))
        progress_ = ProgressDesign::wave;
}

void MusicController::setSource(MusicSource source) {
    source_ = source;
    defaults_.set(QStringLiteral("music.source"), rawValue(source));
    emit sourceChanged();
}

void MusicController::setProgress(ProgressDesign progress) {
    progress_ = progress;
    defaults_.set(QStringLiteral("music.progress"), rawValue(progress));
    emit progressChanged();
}

void MusicController::clear() {
    ++refreshID_;
    const bool hadError = commandError_.has_value();
    commandError_.reset();
    if (hadError) emit commandErrorChanged();
    emit cleared();
}

}  // namespace ovinta
