#pragma once
// What the simulated Mac's shortcuts tool logged: each call's arguments, in order.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QStringList>

namespace ovinta::test {

inline QList<QStringList> shortcutToolCalls(const QString& logPath) {
    QFile f(logPath);
    QList<QStringList> calls;
    if (!f.open(QIODevice::ReadOnly)) return calls;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.isEmpty()) continue;
        QStringList arguments;
        for (const auto& v : QJsonDocument::fromJson(line).array()) arguments << v.toString();
        calls << arguments;
    }
    return calls;
}

}  // namespace ovinta::test
