/*
 * Works out what the music page shows from the library and the music controller each time it is
 * asked, so no row or text is kept between calls. Signals from both objects end in one handler,
 * which brings the polling in line first and then emits changed(), after which the getters give
 * the new state. Both objects are held through guarded pointers that turn null when the object is
 * destroyed, so getters and actions test them, directly or through inUse(), before use.
 */
#include "settings/music_settings.h"

#include "model/gallery_library.h"
#include "runtime/localization.h"

#include <QFileInfo>

namespace ovinta {

namespace {
// The guarded pointers are taken by value, so the coroutine keeps its own copies and sees them
// turn null if the page or the controller is destroyed before the body runs.
Task<void> poll(QPointer<MusicSettings> page, QPointer<MusicController> music) {
    // Checked again when the task runs: the page may have changed meanwhile.
    if (!page || !music || !page->inUse() || !page->active()) co_return;
    co_await music->observe();
}
Task<void> connectTo(QPointer<MusicController> music, DesktopPlayer player) {
    if (music) co_await music->connect(player);
}
Task<void> retry(QPointer<MusicController> music) {
    if (music) co_await music->refresh();
}
}  // namespace

MusicSettings::MusicSettings(GalleryLibrary& library, MusicController& music, Services services, QObject* parent)
    : QObject(parent), library_(&library), music_(&music), services_(std::move(services)) {
    // The braced list deduces a single type, so the signals in it must share one member pointer
    // type; a signal with other parameters needs a connect call of its own. No polling starts
    // here, because active_ is false until setActive(true).
    for (auto signal : {&GalleryLibrary::configChanged, &GalleryLibrary::playingChanged, &GalleryLibrary::songIndexChanged,
                        &GalleryLibrary::noticeChanged, &GalleryLibrary::layoutProblemChanged})
        connect(&library, signal, this, &MusicSettings::follow);
    for (auto signal : {&MusicController::sourceChanged, &MusicController::progressChanged,
                        &MusicController::readingsChanged, &MusicController::connectingChanged,
                        &MusicController::commandErrorChanged, &MusicController::cleared})
        connect(&music, signal, this, &MusicSettings::follow);
}

bool MusicSettings::inUse(const GalleryConfiguration& config) {
    if (config.modules.contains(GalleryModule::music)) return true;
    // Without an arrangement of its own, "Fokus" takes the board's modules, so the second test
    // then gives the same answer as the first. Example: a board without music but a focus
    // arrangement with it gives true; the same board with no focus arrangement gives false.
    const GalleryModuleSet focus = config.focusArrangement ? config.focusArrangement->modules() : config.modules;
    return focus.contains(GalleryModule::music);
}

bool MusicSettings::inUse() const { return library_ && inUse(library_->config()); }

// Overlaps with showsPlaylist() for the automatic source, where both sections show. The local
// source hides the players, and a source naming one player hides the playlist.
bool MusicSettings::showsPlayers() const { return inUse() && music_ && music_->source() != MusicSource::local; }

bool MusicSettings::showsPlaylist() const {
    if (!inUse() || !music_) return false;
    return music_->source() == MusicSource::automatic || music_->source() == MusicSource::local;
}

std::vector<MusicSettings::PlayerRow> MusicSettings::players() const {
    std::vector<PlayerRow> rows;
    if (!showsPlayers()) return rows;
    for (DesktopPlayer player : desktopPlayers) {
        const MusicSource source = music_->source();
        // A source that names one player leaves just that player's row; the automatic source
        // passes both tests and keeps the whole list.
        if (source == MusicSource::music && player != DesktopPlayer::music) continue;
        if (source == MusicSource::spotify && player != DesktopPlayer::spotify) continue;
        PlayerRow row;
        row.player = player;
        row.name = displayTitle(player);
        // Without the applicationURL service there is no address, so a row that is not connecting
        // reads as not installed.
        row.application = services_.applicationURL ? services_.applicationURL(bundleIdentifier(player)) : std::nullopt;
        const auto it = music_->readings().find(player);
        // A player without a reading yet counts as inactive, so an installed one offers "Åpne"
        // rather than an empty row.
        const PlayerReading reading = it != music_->readings().end() ? it->second : PlayerReading::of(PlayerReading::Kind::inactive);
        // The order of these tests sets the precedence: a pending connection hides everything
        // else, a missing application hides the reading, and only then does the reading decide. A
        // connecting row keeps its text empty.
        if (music_->connecting() == player) {
            row.state = State::connecting;
        } else if (!row.application) {
            row.state = State::notInstalled;
            row.text = L(QStringLiteral("Ikke installert"));
        } else {
            switch (reading.kind) {
            case PlayerReading::Kind::track:
                row.state = reading.info.playing ? State::playing : State::paused;
                row.text = reading.info.playing ? L(QStringLiteral("Spiller")) : L(QStringLiteral("På pause"));
                row.symbol = reading.info.playing ? QStringLiteral("speaker.wave.2.fill") : QStringLiteral("pause.fill");
                break;
            case PlayerReading::Kind::inactive:
                row.state = State::open;
                row.text = L(QStringLiteral("Åpne ")) + row.name;
                break;
            case PlayerReading::Kind::needsConsent:
                row.state = State::connect;
                row.text = L(QStringLiteral("Koble til …"));
                row.accessibilityLabel = L(QStringLiteral("Koble til ")) + row.name;
                // This player is not the one connecting, or the first branch would have taken it,
                // so a pending connection here belongs to another player and blocks this button
                // until it is over.
                row.enabled = !music_->connecting();
                break;
            case PlayerReading::Kind::denied:
                row.state = State::denied;
                row.text = L(QStringLiteral("Gi Ovinta tilgang under Personvern og sikkerhet → Automatisering."));
                break;
            case PlayerReading::Kind::unavailable:
                row.state = State::unavailable;
                row.text = L(QStringLiteral("Spilleren svarer ikke"));
                break;
            case PlayerReading::Kind::idle:
                row.state = State::idle;
                row.text = L(QStringLiteral("Tilkoblet · Ingen avspilling"));
                break;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<MusicSettings::SongRow> MusicSettings::songs() const {
    std::vector<SongRow> rows;
    if (!showsPlaylist()) return rows;
    const auto current = library_->currentSong();
    const auto& list = library_->config().songs;
    for (int i = 0; i < list.size(); ++i) {
        SongRow row;
        // The position is what toggleSong() expects back, so it holds only as long as the song
        // list is unchanged; rows have to be read again after changed().
        row.index = i;
        row.url = list[i];
        row.name = list[i].fileName();
        row.path = list[i].isLocalFile() ? list[i].toLocalFile() : list[i].toString();
        // Songs are matched by address, and the library must also be playing: a paused current
        // song gets the "Spill av" button like the others.
        row.playing = current == list[i] && library_->playing();
        row.buttonLabel = row.playing ? L(QStringLiteral("Pause")) : L(QStringLiteral("Spill av"));
        row.buttonSymbol = row.playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
        rows.push_back(row);
    }
    return rows;
}

std::optional<QString> MusicSettings::message() const {
    if (music_ && music_->commandError()) return music_->commandError();
    if (library_ && library_->notice()) return library_->notice();
    return std::nullopt;
}

QString MusicSettings::previewFooter() const {
    if (music_ && music_->progress() == ProgressDesign::wave)
        return L(QStringLiteral("Bølgen reagerer på lydstyrken. For Musikk og Spotify krever dette systemlydtilgang. "
                                "Lyden lagres ikke. Ved manglende lydsignal vises fremdriften."));
    return L(QStringLiteral("Klikk eller dra for å spole. Fremdriftslinjen krever ingen tilgang til systemlyd."));
}

void MusicSettings::act(DesktopPlayer player) {
    // The rows are built anew, so the press is judged by the state now and not by the one last
    // drawn. A player that the source hides, or a module out of use, has no row and the call does
    // nothing.
    for (const PlayerRow& row : players()) {
        if (row.player != player) continue;
        switch (row.state) {
        case State::open:
            if (row.application && services_.openURL) services_.openURL(*row.application);
            break;
        // Not tied to the page: they run to their end even if it closes.
        case State::connect:
            // Once the controller reports this player as connecting, its row has the connecting
            // state, and a further press falls through to the default case.
            if (row.enabled) spawn(connectTo(music_, player));
            break;
        case State::unavailable: spawn(retry(music_)); break;
        default: break;
        }
    }
}

void MusicSettings::toggleSong(int index) {
    if (library_) library_->selectSong(index);
}

void MusicSettings::remove(const QUrl& url) {
    if (library_) library_->remove(url, GalleryModule::music);
}

void MusicSettings::add() {
    if (library_) library_->add(GalleryModule::music);
}

bool MusicSettings::alertShown() const { return library_ && library_->layoutProblem(); }

void MusicSettings::dismissAlert() {
    if (library_) library_->setLayoutProblem(false);
}

void MusicSettings::setActive(bool active) {
    // Compared before active_ is overwritten. Polling is brought in line on each call, even
    // without a change, and before the signal, so a listener that reads polling() finds it up to
    // date.
    const bool changed = active != active_;
    active_ = active;
    followPolling();
    if (changed) emit activeChanged();
}

void MusicSettings::follow() {
    followPolling();
    emit changed();
}

void MusicSettings::followPolling() {
    const bool polls = active_ && inUse() && music_;
    QPointer<MusicSettings> self(this);
    QPointer<MusicController> music(music_);
    // The key is the current source, or nothing when the page is inactive, the module is out of
    // use or the controller is gone. The lambda captures guarded pointers instead of this, so it
    // can outlive the page.
    polling_.run(polls ? std::optional<MusicSource>(music_->source()) : std::nullopt,
                 [self, music](MusicSource) { return poll(self, music); });
}

}  // namespace ovinta
