#pragma once
// Replacing one value deep inside a stored JSON value, for the tables of stored extremes.
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

namespace ovinta::test {

// `path` names object keys and array indexes, separated by "/": "finish/tint/red", "overrides/1".
inline QJsonValue replacedAt(const QJsonValue& in, const QStringList& path, const QJsonValue& value) {
    if (path.isEmpty()) return value;
    const QStringList rest = path.mid(1);
    bool isIndex = false;
    const int index = path.front().toInt(&isIndex);
    if (isIndex) {
        QJsonArray a = in.toArray();
        a[index] = replacedAt(a.at(index), rest, value);
        return a;
    }
    QJsonObject o = in.toObject();
    o[path.front()] = replacedAt(o.value(path.front()), rest, value);
    return o;
}

inline QJsonObject replacedAt(const QJsonObject& in, const QString& path, const QJsonValue& value) {
    return replacedAt(QJsonValue(in), path.split(u'/'), value).toObject();
}

}  // namespace ovinta::test
