#pragma once
// The music model behind the music module and the "Musikk" page. So far it holds the user's
// source and progress design; the players' readings, commands and artwork join it later.
#include "model/gallery_music.h"
#include "runtime/enum_text.h"

#include <QObject>
#include <QString>

#include <optional>

namespace ovinta {

class UserDefaults;

enum class MusicSource { automatic, music, spotify, local };
enum class ProgressDesign { line, wave };

template <>
struct EnumText<MusicSource> {
    static constexpr EnumCase<MusicSource> cases[] = {
        {MusicSource::automatic, u"Automatisk"},
        {MusicSource::music, u"Musikk"},
        {MusicSource::spotify, u"Spotify"},
        {MusicSource::local, u"Lokale filer"},
    };
};

template <>
struct EnumText<ProgressDesign> {
    static constexpr EnumCase<ProgressDesign> cases[] = {
        {ProgressDesign::line, u"Fremdrift"},
        {ProgressDesign::wave, u"Reaktiv bølge"},
    };
};

class MusicController final : public QObject, public GalleryMusic {
    Q_OBJECT

public:
    // Reads "music.source" and "music.progress"; writes nothing.
    explicit MusicController(UserDefaults& defaults, QObject* parent = nullptr);

    MusicSource source() const { return source_; }
    // Stores the stored text under "music.source" on every assignment.
    void setSource(MusicSource source);
    // The gallery library plays a local song.
    void useLocalFiles() override { setSource(MusicSource::local); }

    ProgressDesign progress() const { return progress_; }
    // Stores the stored text under "music.progress" on every assignment.
    void setProgress(ProgressDesign progress);

    const std::optional<QString>& commandError() const { return commandError_; }
    // Raised by every refresh pass, every command and clear(): answers in flight with an older
    // number are dropped.
    quint64 refreshID() const { return refreshID_; }

    // Forgets pending work, readings, artwork, the local track and the last player, and clears
    // the command error.
    void clear() override;

signals:
    void sourceChanged();
    void progressChanged();
    void commandErrorChanged();
    void cleared();

private:
    UserDefaults& defaults_;
    MusicSource source_ = MusicSource::automatic;
    ProgressDesign progress_ = ProgressDesign::line;
    std::optional<QString> commandError_;
    quint64 refreshID_ = 0;
};

}  // namespace ovinta
