#pragma once
// The simulated Music application and Spotify: each a player of a scenario's application,
// answering the Apple Events of its scripting dictionary through SimAppleEvents.
//   application: "pPlS" (enumerated "kPSP" playing, "kPSp" paused, "kPSS" stopped), "pPos"
//                (seconds, settable with "core"/"setd"), "pTrk" (the current track)
//   track:       "pnam", "pArt", "pAlb", "pDur" (Music: seconds; Spotify: milliseconds as an
//                integer), "aUrl" (Spotify: the cover's address); Music's "cArt" elements with
//                "pRaw" (the cover's bytes)
//   commands:    "Play", "Paus", "Prev", "Next" in "hook" (Music) or "spfy" (Spotify)
// The position advances on the continuous clock while playing and runs on into the next track.
// Without a current track every track property fails with -1728.
#include "platform/sim/sim_apple_events.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace ovinta {

class SimPlayers {
public:
    enum class State { playing, paused, stopped };
    struct Track {
        QString name, artist, album;
        double duration = 0;  // seconds
        QColor cover;         // drawn when valid; none otherwise
        QString artworkURL;   // Spotify: where its cover is served; empty: none
    };
    struct Setup {
        QString bundleIdentifier;  // "com.apple.Music" or "com.spotify.client"
        State state = State::paused;
        double position = 0;
        int track = 0;             // index into tracks; -1: no current track
        std::vector<Track> tracks;
        SimAppleEvents::Consent consent = SimAppleEvents::Consent::granted;
        SimAppleEvents::Consent promptAnswer = SimAppleEvents::Consent::granted;
        double responseDelay = 0;  // seconds; SimDesktop::never
        float loudness = 0.3f;     // the root-mean-square level it plays at
    };

    explicit SimPlayers(SimAppleEvents& events);

    // Replaces every player with these and registers their responders, consent and delays.
    void load(const std::vector<Setup>& players);

    // Any thread.
    std::optional<State> state(const QString& bundleIdentifier) const;
    std::optional<double> position(const QString& bundleIdentifier) const;
    int currentTrack(const QString& bundleIdentifier) const;  // -1: none
    void setState(const QString& bundleIdentifier, State state);
    // The level the listed processes play at together: the loudest playing one, 0 when none.
    float level(const QStringList& bundleIdentifiers) const;
    // The bytes served at a Spotify track's cover address.
    std::optional<QByteArray> coverAt(const QUrl& url) const;
    // The commands each player took ("Play", "Paus", "Prev", "Next", "setd 12.5"), in order.
    QStringList commands(const QString& bundleIdentifier) const;

    // A square cover drawn in that colour, as JPEG bytes.
    static QByteArray drawCover(const QColor& colour, int side = 600);

private:
    struct Player {
        Setup setup;
        Instant since{};  // when `setup.position` was measured
        // Each track's cover, drawn when first asked for (drawing them all held up the start).
        mutable std::vector<std::optional<QByteArray>> covers;
        QStringList commands;
    };
    AEDescriptor answer(const QString& bundle, const AppleEvent& event);
    static void settle(Player& p, Instant now);
    // Under the lock.
    static const QByteArray& coverOf(const Player& p, std::size_t track);

    SimAppleEvents& events_;
    mutable std::mutex mutex_;
    std::map<QString, Player> players_;
};

}  // namespace ovinta
