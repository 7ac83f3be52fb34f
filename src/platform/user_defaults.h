#pragma once
// The user's defaults domain: typed values under text keys, kept across launches.
//
// Reads tell a missing key apart from one of another kind: boolean("k") is none both when "k" is
// missing and when it holds, say, the text "true"; value("k") shows which. The reads with a
// fallback answer the fallback in both cases. Every set and remove emits changed(key) afterwards,
// also when the value did not change. Main thread only.
#include "platform/defaults_value.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace ovinta {

class UserDefaults : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The stored value, or none when the key is missing.
    virtual std::optional<DefaultsValue> value(const QString& key) const = 0;
    // Stores the value under the key, replacing what was there.
    virtual void set(const QString& key, DefaultsValue value) = 0;
    virtual void remove(const QString& key) = 0;
    // Every key present, sorted.
    virtual QStringList keys() const = 0;

    bool contains(const QString& key) const { return value(key).has_value(); }

    // None when the key is missing or holds another kind.
    std::optional<bool> boolean(const QString& key) const;
    std::optional<qint64> integer(const QString& key) const;
    // A whole or floating-point number.
    std::optional<double> number(const QString& key) const;
    std::optional<QString> text(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;
    std::optional<DefaultsArray> array(const QString& key) const;
    std::optional<DefaultsDictionary> dictionary(const QString& key) const;

    // The same, with the fallback for a missing key or another kind.
    bool boolean(const QString& key, bool fallback) const;
    qint64 integer(const QString& key, qint64 fallback) const;
    double number(const QString& key, double fallback) const;
    QString text(const QString& key, const QString& fallback) const;
    QByteArray data(const QString& key, const QByteArray& fallback) const;

    // Before a value that could not be read is overwritten: keeps it under key + ".unreadable".
    // Nothing when the key is missing.
    void keepUnreadable(const QString& key);

signals:
    void changed(const QString& key);
};

}  // namespace ovinta
