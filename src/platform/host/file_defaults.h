#pragma once
// The user defaults as a typed JSON file in the user's configuration folder.
//
// Every value is stored with its kind, so each reads back exactly as it was set:
//     {"switcher.enabled": {"boolean": true}, "switcher.showDelayMS": {"real": 120.0},
//      "shortcutOptions": {"data": "eyJyZXR1cm5FbmFibGVkIjp0cnVlfQ=="}, ...}
// Kinds: "boolean", "integer" (a whole JSON number), "real" (a number, or "nan", "inf", "-inf"),
// "text", "data" (base64), "array" (a list of such objects), "dictionary" (an object of them).
//
// The whole file is written again after every change, atomically (a temporary file, synced, then
// renamed over the old one), so after a crash or a failed write the file is the last complete
// write. A file that cannot be read counts as empty; before the first write replaces it, it is
// moved aside to "<file>.corrupt-<n>" so its bytes are never lost. A write that fails keeps the
// values in memory, is tried again on the next change, and is told once, in the system log and
// as problem(). Temporary files that a killed write left beside the file are removed at start.
#include "platform/host/file_system_calls.h"
#include "platform/host/host_log.h"
#include "platform/user_defaults.h"

#include <optional>

namespace ovinta {

class FileDefaults : public UserDefaults {
    Q_OBJECT

public:
    // <configuration folder>/Ovinta/defaults.json
    static QString standardPath();

    // Without a log, messages go to the host's log.
    explicit FileDefaults(QString path = standardPath(), SystemLog* log = nullptr,
                          FileSystemCalls calls = {}, QObject* parent = nullptr);

    std::optional<DefaultsValue> value(const QString& key) const override;
    void set(const QString& key, DefaultsValue value) override;
    void remove(const QString& key) override;
    QStringList keys() const override;

    QString path() const { return path_; }
    // Where an unreadable file was moved to, once a write moved it; empty otherwise.
    QString keptAsidePath() const { return keptAside_; }
    // Whether the file was found unreadable at start and has not been moved aside yet.
    bool unreadablePending() const { return unreadable_; }
    // Whether the last write reached the disk (true before any write). A failed write keeps the
    // value in memory for this run.
    bool lastWriteSucceeded() const { return lastWriteSucceeded_; }
    // "Kunne ikke lagre innstillingene: <reason>" while the changes are not on disk; none once a
    // write succeeds again.
    const std::optional<QString>& problem() const { return problem_; }

    // The file's encoding of a whole domain, and back; none for bytes that are not exactly it.
    static QByteArray encode(const DefaultsDictionary& values);
    static std::optional<DefaultsDictionary> decode(const QByteArray& bytes);

signals:
    void problemChanged();

private:
    void load();
    void save();
    bool moveUnreadableAside();
    void writeFailed(const QString& reason);
    void writeSucceeded();

    QString path_;
    HostLog hostLog_;
    SystemLog* log_;
    FileSystemCalls calls_;
    DefaultsDictionary values_;
    QString keptAside_;
    bool unreadable_ = false;
    bool lastWriteSucceeded_ = true;
    std::optional<QString> problem_;
};

}  // namespace ovinta
