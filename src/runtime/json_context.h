#pragma once
// The shared state of one JSON encoding or decoding: the first failure, with the path to the
// field that caused it ("tiles[3].card.layout"). Once failed, every further read or write of the
// same value is skipped: stored values are coded all or nothing.
#include <QString>
#include <QStringView>

namespace ovinta {

struct JsonError {
    QString path;     // empty for the value itself
    QString message;  // what was wrong, in English (for logs and tests, never shown to the user)

    QString text() const { return path.isEmpty() ? message : path + QStringLiteral(": ") + message; }
};

class JsonContext {
public:
    bool failed() const { return failed_; }
    const JsonError& error() const { return error_; }

    // Records a failure; only the first one counts.
    void fail(QString message);
    // Called on the way out of a field or element that failed, innermost first.
    void prefixKey(QStringView key);
    void prefixIndex(qsizetype index);

private:
    bool failed_ = false;
    JsonError error_;
};

// How values of T are written and read. json_coding.h specialises it for Booleans, numbers, texts, UUIDs,
// addresses, data, text-stored enumerations, optionals, sequences, maps and structs;
// a type with its own single-value form specialises it with
//     static QJsonValue encode(const T&, JsonContext&);          // calls fail() when it cannot
//     static bool decode(const QJsonValue&, T& out, JsonContext&); // false after fail()
template <typename T>
struct JsonCoding;

}  // namespace ovinta
