#pragma once
// The user defaults as a typed JSON file in the user's configuration folder.
//
// Every value is stored with its kind, so each reads back exactly as it was set:
//     {"switcher.enabled": {"boolean": true}, "switcher.showDelayMS": {"real": 120.0},
//      "shortcutOptions": {"data": "eyJyZXR1cm5FbmFibGVkIjp0cnVlfQ=="}, ...}
// Kinds: "boolean", "integer" (a whole JSON number), "real" (a number, or "nan", "inf", "-inf"),
// "text", "data" (base64), "array" (a list of such objects), "dictionary" (an object of them).
//
// The store answers from memory at once; a writer thread of its own puts the changes on disk.
// It takes the newest file, applies over it the keys this store changed since its last write, and
// replaces the file atomically (a temporary file, synced, renamed over the old one, the folder
// synced), so after a crash or a failed write the file is the last complete write. Changes made
// while a write is under way go together in the next one. Copies of the program on one folder
// take turns through a lock on the folder, so each keeps the keys the others changed; each takes
// in what the others wrote once their file is in place, and emits changed(key) for those keys.
// flush() and the destructor wait for the writer.
//
// A file that cannot be read (or is no regular file) counts as empty; before a write replaces it,
// it is moved aside to "<file>.corrupt-<n>" so its bytes are never lost. A write that fails keeps
// the values in memory, is tried again on the next change, and is told once, in the system log and
// as problem(). Temporary files that a killed write left beside the file are removed at start.
#include "platform/host/file_system_calls.h"
#include "platform/host/host_log.h"
#include "platform/user_defaults.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QSocketNotifier;

namespace ovinta {

class FileWriteWatcher;

class FileDefaults : public UserDefaults {
    Q_OBJECT

public:
    // <configuration folder>/Ovinta/defaults.json
    static QString standardPath();

    // Without a log, messages go to the host's log.
    explicit FileDefaults(QString path = standardPath(), SystemLog* log = nullptr,
                          FileSystemCalls calls = {}, QObject* parent = nullptr);
    // Waits for the write under way and for the changes not yet written.
    ~FileDefaults() override;

    std::optional<DefaultsValue> value(const QString& key) const override;
    void set(const QString& key, DefaultsValue value) override;
    void remove(const QString& key) override;
    QStringList keys() const override;

    // Waits until every change so far is on disk or its write has failed, then takes in what other
    // copies have written meanwhile. The event loop does the same by itself, later.
    void flush();

    QString path() const { return path_; }
    // Where an unreadable file was moved to, once a write moved it; empty otherwise.
    QString keptAsidePath() const { return keptAside_; }
    // Whether the file was found unreadable at start and has not been moved aside yet.
    bool unreadablePending() const { return unreadable_; }
    // Whether the last finished write reached the disk (true before any write). A failed write
    // keeps the values in memory for this run.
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
    // Each key's newest value; none for a removed key.
    using Changes = std::map<QString, std::optional<DefaultsValue>>;
    // What one write did, for the main thread.
    struct Outcome {
        std::optional<int> error;  // errno of the failed step
        bool asideFailed = false;  // an unreadable file could not be moved aside
        QString keptAside;
    };

    void load();
    void change(const QString& key, std::optional<DefaultsValue> value);
    void reload();
    void takeOutcomes();
    void writeFailed(const QString& reason);
    void writeSucceeded();

    // The writer thread.
    void runWriter();
    Outcome write(const Changes& changes);
    bool hasWork() const;

    QString path_;
    HostLog hostLog_;
    SystemLog* log_;
    const FileSystemCalls calls_;
    QString keptAside_;
    bool unreadable_ = false;
    bool lastWriteSucceeded_ = true;
    std::optional<QString> problem_;
    std::unique_ptr<FileWriteWatcher> watcher_;

    // The main thread changes these under the lock and reads them without; the writer reads them
    // under the lock.
    DefaultsDictionary values_;
    Changes pending_;
    // Only the writer changes it, under the lock; the main thread reads it under the lock.
    Changes inFlight_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    quint64 generation_ = 0;
    std::optional<quint64> failedAt_;  // the generation whose write failed last
    bool writing_ = false;
    bool stopping_ = false;
    std::deque<Outcome> outcomes_;
    // The writer tells the main thread of new outcomes through an eventfd rather than Qt's event
    // queue: nothing of Qt is touched from the writer thread.
    int outcomeSignal_ = -1;
    std::unique_ptr<QSocketNotifier> outcomeNotifier_;
    std::thread writer_;
};

}  // namespace ovinta
