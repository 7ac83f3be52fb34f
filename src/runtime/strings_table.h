#pragma once
// The bundle's strings table: Norwegian text as key, translation as value. One process-wide table
// is installed at start-up (empty until then, so every look-up falls back to its key).
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

namespace ovinta {

class StringsTable {
public:
    StringsTable() = default;
    explicit StringsTable(QHash<QString, QString> entries) : entries_(std::move(entries)) {}

    // Parses the text of a ".strings" file: `"key" = "value";` entries, `"key";` (value = key),
    // /* */ and // comments, backslash escapes (\" \\ \n \t \r, \Uxxxx, octal). A malformed file
    // gives none (and, when asked, a message with the line number): half a table is worse than
    // falling back to the keys.
    static std::optional<StringsTable> parse(QStringView text, QString* error = nullptr);
    // Decodes the file's bytes first: UTF-16 with a byte-order mark, else UTF-8.
    static std::optional<StringsTable> fromData(const QByteArray& data, QString* error = nullptr);

    // The translation of `key`, or nullptr when the table has none.
    const QString* find(const QString& key) const;
    const QHash<QString, QString>& entries() const { return entries_; }
    bool isEmpty() const { return entries_.isEmpty(); }

    // The process-wide table. install() may run at any time; readers keep the table they got.
    static void install(StringsTable table);
    static std::shared_ptr<const StringsTable> installed();

    friend bool operator==(const StringsTable&, const StringsTable&) = default;

private:
    QHash<QString, QString> entries_;
};

}  // namespace ovinta
