/*
 * Plays the part of scriptable music players: load() sets them up and registers a responder for
 * each, and answer() turns an incoming Apple Event into a change of the player or a reply. No
 * timer runs; settle() works out the position from the time passed whenever a player is asked or
 * changed. The players are shared between the responders and the query methods, so each of these
 * takes mutex_ first. Covers are drawn on first use and kept with their player.
 */
#include "platform/sim/sim_players.h"

#include "runtime/main_executor.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {

constexpr FourCharCode code(const char* text) { return fourCharCode(text); }

const QString spotifyID = QStringLiteral("com.spotify.client");

// A successful reply carries its result as the direct object, under "----".
AEDescriptor value(AEDescriptor v) {
    AEDescriptor reply = AEDescriptor::record();
    reply.setParameter(code("----"), std::move(v));
    return reply;
}

// A failed reply carries only the error number, under "errn".
AEDescriptor failure(std::int32_t error) {
    AEDescriptor reply = AEDescriptor::record();
    reply.setParameter(code("errn"), AEDescriptor::int32(error));
    return reply;
}

// The property an object specifier names, and its container.
struct Property {
    FourCharCode name = 0;
    AEDescriptor container;
};

// Reads one level of a specifier. For the name of the current track, the first call gives "pnam"
// with the track's specifier as container, and a second call on that container gives "pTrk" with
// the application as its container. Other forms, such as an element by index, give nullopt.
std::optional<Property> propertyOf(const AEDescriptor& specifier) {
    if (specifier.type() != descType::objectSpecifier) return std::nullopt;
    auto form = specifier.parameter(code("form"));
    auto key = specifier.parameter(code("seld"));
    if (!form || form->code() != code("prop") || !key || !key->code()) return std::nullopt;
    return Property{*key->code(), specifier.parameter(code("from")).value_or(AEDescriptor())};
}

}  // namespace

SimPlayers::SimPlayers(SimAppleEvents& events) : events_(events) {}

void SimPlayers::load(const std::vector<Setup>& players) {
    // All players start counting from the same instant; with an empty list the main executor is
    // not touched.
    const Instant now = players.empty() ? Instant{} : mainExecutor().now();
    std::vector<QString> bundles;
    {
        std::lock_guard lock(mutex_);
        // Takes the responders of the old players away, so that a bundle missing from the new list
        // no longer answers.
        for (auto& [bundle, player] : players_) events_.setResponder(bundle, {});
        players_.clear();
        for (const auto& setup : players) {
            Player p;
            p.setup = setup;
            p.since = now;
            p.covers.resize(setup.tracks.size());
            // A bundle listed twice keeps its later setup.
            players_[setup.bundleIdentifier] = std::move(p);
            bundles.push_back(setup.bundleIdentifier);
        }
    }
    for (const auto& setup : players) {
        events_.setConsent(setup.bundleIdentifier, setup.consent, setup.promptAnswer);
        events_.setResponseDelay(setup.bundleIdentifier, setup.responseDelay);
    }
    // Registered last, when the players, consent and delays are in place. The responder captures
    // `this`, so this object has to outlive its registrations, and it looks the player up by
    // bundle on each event.
    for (const auto& bundle : bundles)
        events_.setResponder(bundle, [this, bundle](const AppleEvent& event) { return answer(bundle, event); });
}

// Brings track and position up to `now`. With tracks of 180 and 240 seconds, a position of 170 on
// the first and 30 seconds played, 200 passes 180 and leaves 20 seconds into the second. A player
// that is not playing only has `since` moved, so its idle time is never added later.
void SimPlayers::settle(Player& p, Instant now) {
    auto& s = p.setup;
    if (s.state == State::playing && s.track >= 0 && s.track < int(s.tracks.size())) {
        s.position += std::chrono::duration<double>(now - p.since).count();
        // Runs on into the next track, round the list; tracks without a length stop it.
        while (s.tracks[std::size_t(s.track)].duration > 0 && s.position >= s.tracks[std::size_t(s.track)].duration) {
            s.position -= s.tracks[std::size_t(s.track)].duration;
            s.track = (s.track + 1) % int(s.tracks.size());
        }
    }
    p.since = now;
}

AEDescriptor SimPlayers::answer(const QString& bundle, const AppleEvent& event) {
    std::lock_guard lock(mutex_);
    auto it = players_.find(bundle);
    if (it == players_.end()) return failure(appleEventError::eventNotHandled);
    Player& p = it->second;
    // Settled before the event is looked at: a pause must keep the time played so far, and a play
    // must not count the time spent paused.
    settle(p, mainExecutor().now());
    auto& s = p.setup;
    const bool spotify = bundle == spotifyID;
    const bool hasTrack = s.track >= 0 && s.track < int(s.tracks.size());
    const FourCharCode commandClass = spotify ? code("spfy") : code("hook");

    if (event.eventClass == commandClass) {
        const auto id = event.eventID;
        if (id == code("Play")) {
            if (hasTrack) s.state = State::playing;
            // Commands are logged even when they change nothing, as here without a current track.
            p.commands << QStringLiteral("Play");
        } else if (id == code("Paus")) {
            if (s.state == State::playing) s.state = State::paused;
            p.commands << QStringLiteral("Paus");
        } else if (id == code("Prev") || id == code("Next")) {
            if (hasTrack) {
                const int n = int(s.tracks.size());
                // Adding n - 1 steps back without going negative: with three tracks, Prev on track
                // 0 gives (0 + 2) % 3 = 2. Whether it plays or is paused stays as it was.
                s.track = (s.track + (id == code("Next") ? 1 : n - 1)) % n;
                s.position = 0;
            }
            p.commands << (id == code("Next") ? QStringLiteral("Next") : QStringLiteral("Prev"));
        } else {
            return failure(appleEventError::eventNotHandled);
        }
        // An empty record is success without a result.
        return AEDescriptor::record();
    }
    if (event.eventClass != code("core")) return failure(appleEventError::eventNotHandled);
    const auto direct = event.parameters.parameter(code("----"));
    const auto property = direct ? propertyOf(*direct) : std::nullopt;
    if (!property) return failure(appleEventError::noSuchObject);

    if (event.eventID == code("setd")) {
        const auto data = event.parameters.parameter(code("data"));
        const auto seconds = data ? data->toDouble() : std::nullopt;
        if (property->name != code("pPos") || !property->container.isNull() || !seconds)
            return failure(appleEventError::noSuchObject);
        double limit = hasTrack ? s.tracks[std::size_t(s.track)].duration : 0;
        // A track with a length holds the position between 0 and its end: 500 asked of a 180
        // second track gives 180, from where a playing one runs on into the next at the next
        // settle(). Without a length or a current track only negative values are raised, to 0.
        s.position = std::clamp(*seconds, 0.0, limit > 0 ? limit : std::max(0.0, *seconds));
        // Logs the seconds asked for, not the clamped position.
        p.commands << QStringLiteral("setd %1").arg(*seconds);
        return AEDescriptor::record();
    }
    if (event.eventID != code("getd")) return failure(appleEventError::eventNotHandled);

    const AEDescriptor& container = property->container;
    // A null container means the property belongs to the application itself.
    if (container.isNull()) {
        if (property->name == code("pPlS"))
            return value(AEDescriptor::enumerated(s.state == State::playing  ? code("kPSP")
                                                  : s.state == State::paused ? code("kPSp")
                                                                             : code("kPSS")));
        if (property->name == code("pPos")) return value(AEDescriptor::float64(s.position));
        return failure(appleEventError::noSuchObject);
    }
    // The current track, or its first artwork.
    const auto outer = propertyOf(container);
    bool artwork = false;
    // The container is not a property, so it can only be the artwork: element 1 of "cArt" inside
    // the "pTrk" property. Spotify has no such elements and gives its cover's address through
    // "aUrl" instead.
    if (!outer) {
        auto form = container.parameter(code("form"));
        auto want = container.parameter(code("want"));
        auto key = container.parameter(code("seld"));
        auto from = container.parameter(code("from"));
        const auto track = from ? propertyOf(*from) : std::nullopt;
        if (spotify || !want || want->code() != code("cArt") || !form || form->code() != code("indx") || !key ||
            key->toInt32() != 1 || !track || track->name != code("pTrk"))
            return failure(appleEventError::noSuchObject);
        artwork = true;
    } else if (outer->name != code("pTrk") || !outer->container.isNull()) {
        return failure(appleEventError::noSuchObject);
    }
    if (!hasTrack) return failure(appleEventError::noSuchObject);
    const Track& t = s.tracks[std::size_t(s.track)];
    if (artwork) {
        // The reference points into the player's cache and holds only while the lock is held.
        const QByteArray& bytes = coverOf(p, std::size_t(s.track));
        if (property->name != code("pRaw") || bytes.isEmpty()) return failure(appleEventError::noSuchObject);
        return value(AEDescriptor::data(bytes, code("JPEG")));
    }
    const auto name = property->name;
    if (name == code("pnam")) return value(AEDescriptor::text(t.name));
    if (name == code("pArt")) return value(AEDescriptor::text(t.artist));
    if (name == code("pAlb")) return value(AEDescriptor::text(t.album));
    // Rounded rather than cut off, since a product such as 215.3 * 1000 may fall just below the
    // whole number.
    if (name == code("pDur"))
        return value(spotify ? AEDescriptor::int32(std::int32_t(std::llround(t.duration * 1000)))
                             : AEDescriptor::float64(t.duration));
    if (name == code("aUrl") && spotify && !t.artworkURL.isEmpty()) return value(AEDescriptor::text(t.artworkURL));
    return failure(appleEventError::noSuchObject);
}

std::optional<SimPlayers::State> SimPlayers::state(const QString& bundleIdentifier) const {
    std::lock_guard lock(mutex_);
    auto it = players_.find(bundleIdentifier);
    if (it == players_.end()) return std::nullopt;
    return it->second.setup.state;
}

std::optional<double> SimPlayers::position(const QString& bundleIdentifier) const {
    std::lock_guard lock(mutex_);
    auto it = players_.find(bundleIdentifier);
    if (it == players_.end()) return std::nullopt;
    // Settles a copy, which lets the method stay const. The stored player keeps its older `since`,
    // and settling it later covers the same time once, not twice.
    Player p = it->second;
    settle(p, mainExecutor().now());
    return p.setup.position;
}

int SimPlayers::currentTrack(const QString& bundleIdentifier) const {
    std::lock_guard lock(mutex_);
    auto it = players_.find(bundleIdentifier);
    if (it == players_.end()) return -1;
    Player p = it->second;
    settle(p, mainExecutor().now());
    return p.setup.track;
}

void SimPlayers::setState(const QString& bundleIdentifier, State state) {
    std::lock_guard lock(mutex_);
    auto it = players_.find(bundleIdentifier);
    if (it == players_.end()) return;
    // The time played in the old state has to be added before the state changes.
    settle(it->second, mainExecutor().now());
    it->second.setup.state = state;
}

float SimPlayers::level(const QStringList& bundleIdentifiers) const {
    std::lock_guard lock(mutex_);
    // Levels are not summed: players at 0.3 and 0.5 give 0.5.
    float loudest = 0;
    for (const auto& id : bundleIdentifiers)
        if (auto it = players_.find(id); it != players_.end() && it->second.setup.state == State::playing)
            loudest = std::max(loudest, it->second.setup.loudness);
    return loudest;
}

std::optional<QByteArray> SimPlayers::coverAt(const QUrl& url) const {
    std::lock_guard lock(mutex_);
    // Searches every player's tracks, not only the current ones. A match without a cover does not
    // end the search, as another track may have the same address.
    for (const auto& [bundle, p] : players_)
        for (std::size_t i = 0; i < p.setup.tracks.size(); ++i)
            if (!p.setup.tracks[i].artworkURL.isEmpty() && QUrl(p.setup.tracks[i].artworkURL) == url)
                if (const QByteArray& cover = coverOf(p, i); !cover.isEmpty()) return cover;
    return std::nullopt;
}

QStringList SimPlayers::commands(const QString& bundleIdentifier) const {
    std::lock_guard lock(mutex_);
    auto it = players_.find(bundleIdentifier);
    return it == players_.end() ? QStringList() : it->second.commands;
}

// The index must lie within the tracks; load() gave `covers` the same size. A track without a
// valid colour stays undrawn and yields the shared empty array.
const QByteArray& SimPlayers::coverOf(const Player& p, std::size_t track) {
    auto& cover = p.covers[track];
    if (!cover && p.setup.tracks[track].cover.isValid()) cover = drawCover(p.setup.tracks[track].cover);
    static const QByteArray none;
    return cover ? *cover : none;
}

QByteArray SimPlayers::drawCover(const QColor& colour, int side) {
    QImage image(side, side, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, side, side);
    ground.setColorAt(0, colour.lighter(130));
    ground.setColorAt(1, colour.darker(220));
    // A new QImage has undefined pixels, so the background is painted over all of it first.
    painter.fillRect(image.rect(), ground);
    // A low sun over a horizon: enough for a cover to be told apart from a flat fill.
    QRadialGradient sun(side * 0.5, side * 0.62, side * 0.3);
    sun.setColorAt(0, QColor(255, 236, 200));
    sun.setColorAt(1, QColor(255, 236, 200, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sun);
    painter.drawEllipse(QPointF(side * 0.5, side * 0.62), side * 0.3, side * 0.3);
    // Painted after the sun to cover its lower part: at side 600 the sun is centred at 372 with
    // radius 180, and the ground begins at 396.
    painter.fillRect(QRectF(0, side * 0.66, side, side * 0.34), colour.darker(300));
    // The painter has to let go of the image before it is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

}  // namespace ovinta
