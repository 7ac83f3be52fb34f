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
// renamed over the old one), so after a crash the file is the last complete write. A file that
// cannot be read counts as empty; before the first write replaces it, it is moved aside to
// "<file>.corrupt-<n>" so its bytes are never lost.
#include "platform/user_defaults.h"

namespace ovinta {

class FileDefaults : public UserDefaults {
    Q_OBJECT

public:
    // <configuration folder>/Ovinta/defaults.json
    static QString standardPath();

    explicit FileDefaults(QString path = standardPath(), QObject* parent = nullptr);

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

    // The file's encoding of a whole domain, and back; none for bytes that are not exactly it.
    static QByteArray encode(const DefaultsDictionary& values);
    static std::optional<DefaultsDictionary> decode(const QByteArray& bytes);

private:
    void load();
    void save();
    bool moveUnreadableAside();

    QString path_;
    DefaultsDictionary values_;
    QString keptAside_;
    bool unreadable_ = false;
    bool lastWriteSucceeded_ = true;
};

}  // namespace ovinta
