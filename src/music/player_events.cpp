/*
 * Reads and controls Music or Spotify through Apple events. The methods ending in Now make their
 * exchanges one after another and block their thread; read(), connect(), send(), playing() and
 * musicArtwork() run them on the player's serial executor and wait for the result. Error codes
 * become a kind of PlayerReading through forError(), while sendNow() hands the code back.
 * connectNow() settles permission before it reads.
 */
#include "music/player_events.h"

#include "platform/workspace.h"
#include "runtime/clock.h"
#include "runtime/main_executor.h"

#include <cmath>

namespace ovinta {

namespace {
const QString core = QStringLiteral("core");

double finiteOrZero(double v) { return std::isfinite(v) && v >= 0 ? v : 0; }
}  // namespace

QString bundleIdentifier(DesktopPlayer player) {
    return player == DesktopPlayer::music ? QStringLiteral("com.apple.Music") : QStringLiteral("com.spotify.client");
}

// The event class of the play, pause, next and previous commands; seeking uses the core class
// instead.
QString commandClass(DesktopPlayer player) {
    return player == DesktopPlayer::music ? QStringLiteral("hook") : QStringLiteral("spfy");
}

std::optional<std::int32_t> runningPlayer(DesktopPlayer player, const Workspace& workspace) {
    for (const auto& app : workspace.runningApplications(bundleIdentifier(player)))
        if (app && !app->isTerminated()) return app->processIdentifier();
    return std::nullopt;
}

PlayerReading PlayerReading::forError(std::int32_t code) {
    switch (code) {
    case appleEventError::wouldRequireConsent: return of(Kind::needsConsent);
    case appleEventError::notPermitted: return of(Kind::denied);
    // The player answered but has no such object, for example no current track, so it counts as
    // idle.
    case appleEventError::noSuchObject: return of(Kind::idle);
    case appleEventError::noSuchProcess: return of(Kind::inactive);
    default: return of(Kind::unavailable);
    }
}

SerialExecutor& PlayerEvents::executor(DesktopPlayer player) {
    // Kept for the life of the process: exchanges may still be under way at exit.
    static SerialExecutor* music = new SerialExecutor(QStringLiteral("Musikk"));
    static SerialExecutor* spotify = new SerialExecutor(QStringLiteral("Spotify"));
    return player == DesktopPlayer::music ? *music : *spotify;
}

AEDescriptor PlayerEvents::currentTrack() const {
    // Only names the current track; the empty container stands for the application itself. If the
    // object cannot be built, an empty descriptor takes its place.
    return object(QStringLiteral("prop"), QStringLiteral("prop"), AEDescriptor::typeCode(code(QStringLiteral("pTrk"))),
                  AEDescriptor())
        .value_or(AEDescriptor());
}

PlayerReading PlayerEvents::readNow(const CancelFlag* cancelled) const {
    auto fail = [](const AppleEventResult& r) {
        return r.cancelled() ? PlayerReading::of(PlayerReading::Kind::unavailable) : PlayerReading::forError(r.code());
    };
    const AppleEventResult state = get(QStringLiteral("pPlS"), AEDescriptor(), cancelled);
    if (!state.ok()) return fail(state);
    const auto stateCode = state.value().code();
    const bool playing = stateCode == code(QStringLiteral("kPSP"));
    // The two codes differ only in the case of the last letter: kPSP is playing, kPSp paused. Any
    // other state, such as stopped, is idle.
    if (!playing && stateCode != code(QStringLiteral("kPSp"))) return PlayerReading::of(PlayerReading::Kind::idle);

    const AEDescriptor track = currentTrack();
    const AppleEventResult name = get(QStringLiteral("pnam"), track, cancelled);
    if (!name.ok()) return fail(name);
    TrackInfo info;
    info.title = name.value().toText().value_or(QString());
    if (info.title.isEmpty()) return PlayerReading::of(PlayerReading::Kind::idle);
    // From here on a failed get leaves its field empty or 0; only the state and the name can end
    // the read early.
    auto text = [&](const char* property) {
        auto r = get(QString::fromLatin1(property), track, cancelled);
        return r.ok() ? r.value().toText().value_or(QString()) : QString();
    };
    info.artist = text("pArt");
    info.album = text("pAlb");
    const AppleEventResult duration = get(QStringLiteral("pDur"), track, cancelled);
    info.duration = duration.ok() ? duration.value().toDouble().value_or(0) : 0;
    // Spotify gives the duration in milliseconds but the position in seconds: 215000 becomes 215.
    if (player_ == DesktopPlayer::spotify) info.duration /= 1000;
    const AppleEventResult position = get(QStringLiteral("pPos"), AEDescriptor(), cancelled);
    info.position = position.ok() ? position.value().toDouble().value_or(0) : 0;
    if (player_ == DesktopPlayer::spotify) {
        const AppleEventResult address = get(QStringLiteral("aUrl"), track, cancelled);
        if (address.ok())
            if (auto value = address.value().toText(); value && QUrl(*value, QUrl::StrictMode).isValid())
                info.artworkURL = *value;
    }
    info.duration = finiteOrZero(info.duration);
    info.position = finiteOrZero(info.position);
    info.playing = playing;
    // PlaybackProgress::current adds the time since this moment to the position while the track
    // plays.
    info.measuredAt = wallClock().now();
    return PlayerReading::track(std::move(info));
}

PlayerReading PlayerEvents::connectNow() const {
    if (!transport() || pid_ <= 0) return PlayerReading::of(PlayerReading::Kind::inactive);
    const FourCharCode any = code(QStringLiteral("****"));
    // The wildcards ask about all event classes and ids. The final true lets the system put the
    // question to the user, so this can block for as long as the answer takes and belongs on the
    // executor.
    const std::int32_t status = transport()->determinePermission(AEDescriptor::processTarget(pid_), any, any, true);
    return status == 0 ? readNow() : PlayerReading::forError(status);
}

std::int32_t PlayerEvents::sendNow(const PlaybackCommand& command, const CancelFlag* cancelled) const {
    AppleEventResult result = AppleEventResult::success(AEDescriptor());
    switch (command.kind) {
    case PlaybackCommand::Kind::setPlaying:
        // Sends an explicit play or pause, not a toggle, so repeating a command does not reverse
        // it.
        result = perform(commandClass(player_), command.playing ? QStringLiteral("Play") : QStringLiteral("Paus"),
                         std::nullopt, std::nullopt, {}, defaultTimeout, cancelled);
        break;
    case PlaybackCommand::Kind::previous:
    case PlaybackCommand::Kind::next:
        result = perform(commandClass(player_),
                         command.kind == PlaybackCommand::Kind::next ? QStringLiteral("Next") : QStringLiteral("Prev"),
                         std::nullopt, std::nullopt, {}, defaultTimeout, cancelled);
        break;
    case PlaybackCommand::Kind::seek: {
        // A NaN or infinite target sends nothing and is reported as success. A negative one, say
        // -3, is held to 0 below.
        if (!std::isfinite(command.seconds)) return 0;
        auto position = object(QStringLiteral("prop"), QStringLiteral("prop"),
                               AEDescriptor::typeCode(code(QStringLiteral("pPos"))), AEDescriptor());
        if (!position) return appleEventError::coercionFailed;
        result = perform(core, QStringLiteral("setd"), *position, AEDescriptor::float64(std::max(command.seconds, 0.0)),
                         {}, defaultTimeout, cancelled);
        break;
    }
    }
    // The caller gets a plain code, so a cancellation is passed on as a time-out.
    if (result.cancelled()) return appleEventError::timedOut;
    return result.ok() ? 0 : result.code();
}

std::optional<bool> PlayerEvents::playingNow(const CancelFlag* cancelled) const {
    const AppleEventResult state = get(QStringLiteral("pPlS"), AEDescriptor(), cancelled);
    if (!state.ok()) return std::nullopt;
    // False covers paused and stopped alike; none means that the state could not be read.
    return state.value().code() == code(QStringLiteral("kPSP"));
}

std::optional<QByteArray> PlayerEvents::musicArtworkNow(const CancelFlag* cancelled) const {
    if (player_ != DesktopPlayer::music) return std::nullopt;
    // Apple events count from 1, so this is the track's first artwork.
    auto artwork = object(QStringLiteral("cArt"), QStringLiteral("indx"), AEDescriptor::int32(1), currentTrack());
    if (!artwork) return std::nullopt;
    const AppleEventResult raw = get(QStringLiteral("pRaw"), *artwork, cancelled);
    if (!raw.ok()) return std::nullopt;
    return raw.value().toData();
}

Task<PlayerReading> PlayerEvents::read() const {
    // A copy of this object goes into the call, so the exchange does not depend on the original
    // once it is queued. The original must live until the body starts, as player_ is read there.
    auto call = callOnActor(executor(player_), [self = *this](const CancelFlag& c) { return self.readNow(&c); });
    auto result = co_await call;
    co_return result;
}

Task<PlayerReading> PlayerEvents::connect() const {
    // The cancel flag is ignored: the permission question and the reading after it run to their
    // end.
    auto call = callOnActor(executor(player_), [self = *this](const CancelFlag&) { return self.connectNow(); });
    auto result = co_await call;
    co_return result;
}

Task<std::int32_t> PlayerEvents::send(PlaybackCommand command) const {
    auto call = callOnActor(executor(player_),
                            [self = *this, command](const CancelFlag& c) { return self.sendNow(command, &c); });
    auto result = co_await call;
    co_return result;
}

Task<std::optional<bool>> PlayerEvents::playing() const {
    auto call = callOnActor(executor(player_), [self = *this](const CancelFlag& c) { return self.playingNow(&c); });
    auto result = co_await call;
    co_return result;
}

Task<std::optional<QByteArray>> PlayerEvents::musicArtwork() const {
    // Spotify is turned away before a call is queued; its cover comes as an address in readNow().
    if (player_ != DesktopPlayer::music) co_return std::nullopt;
    auto call = callOnActor(executor(player_), [self = *this](const CancelFlag& c) { return self.musicArtworkNow(&c); });
    auto result = co_await call;
    co_return result;
}

}  // namespace ovinta
