/*
 * Turns text of `key = value;` entries into a hash and holds the table installed for the process.
 * Bytes are decoded first, then a parser walks the text with one shared position; the first error
 * ends the parse and is reported with its line, and no entries are returned. An installed table is
 * immutable and shared: installing swaps the pointer under a mutex, and readers keep the table
 * they already took.
 */
#include "runtime/strings_table.h"

#include <QStringDecoder>

#include <mutex>

namespace ovinta {

namespace {

class StringsParser {
public:
    explicit StringsParser(QStringView text) : text_(text) {}

    std::optional<QHash<QString, QString>> run(QString* error) {
        QHash<QString, QString> entries;
        // The skip runs before the test because it can reach the end or fail on an open comment,
        // and both must end the loop.
        while (skipSpaceAndComments(), ok_ && !atEnd()) {
            auto key = string();
            if (!key) break;
            skipSpaceAndComments();
            // An entry without '=' stands for itself: `"Avbryt";` maps the key to its own text.
            QString value = *key;
            if (ok_ && peek() == u'=') {
                ++pos_;
                skipSpaceAndComments();
                auto v = string();
                if (!v) break;
                value = *v;
                skipSpaceAndComments();
            }
            if (!ok_) break;
            if (peek() != u';') {
                fail(QStringLiteral("expected ';'"));
                break;
            }
            ++pos_;
            // A key that occurs twice keeps its last value.
            entries.insert(*key, value);
        }
        if (!ok_) {
            if (error) *error = QStringLiteral("line %1: %2").arg(line()).arg(message_);
            return std::nullopt;
        }
        return entries;
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    // Past the end this gives a null character, which equals none of the characters it is compared
    // with, so callers may look ahead without a bounds check.
    QChar peek(qsizetype ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : QChar();
    }
    // Keeps the first message: after an unterminated comment the parser may read on a little and
    // fail again.
    void fail(QString message) {
        if (ok_) message_ = std::move(message);
        ok_ = false;
    }
    qsizetype line() const { return text_.first(std::min(pos_, text_.size())).count(u'\n') + 1; }

    void skipSpaceAndComments() {
        while (!atEnd()) {
            QChar c = peek();
            if (c.isSpace() || c == QChar(0xFEFF)) {
                ++pos_;
            } else if (c == u'/' && peek(1) == u'/') {
                while (!atEnd() && peek() != u'\n') ++pos_;
            } else if (c == u'/' && peek(1) == u'*') {
                qsizetype end = text_.indexOf(u"*/", pos_ + 2);
                if (end < 0) return fail(QStringLiteral("unterminated comment"));
                pos_ = end + 2;
            } else {
                return;
            }
        }
    }

    static bool isTokenChar(QChar c) {
        return c.isLetterOrNumber() || QStringView(u"_$+/:.-").contains(c);
    }

    // Reads a quoted string or a bare token and leaves `pos_` just after it. An empty quoted
    // string is a valid result; nullopt means that fail() was called.
    std::optional<QString> string() {
        if (atEnd()) {
            fail(QStringLiteral("unexpected end of file"));
            return std::nullopt;
        }
        if (peek() != u'"') {
            qsizetype start = pos_;
            while (!atEnd() && isTokenChar(peek())) ++pos_;
            if (pos_ == start) {
                fail(QStringLiteral("unexpected '%1'").arg(peek()));
                return std::nullopt;
            }
            return text_.sliced(start, pos_ - start).toString();
        }
        ++pos_;
        QString out;
        while (true) {
            if (atEnd()) {
                fail(QStringLiteral("unterminated string"));
                return std::nullopt;
            }
            QChar c = text_[pos_++];
            if (c == u'"') return out;
            if (c != u'\\') {
                out.append(c);
                continue;
            }
            if (atEnd()) continue;  // reported as unterminated above
            QChar e = text_[pos_++];
            switch (e.unicode()) {
            case 'a': out.append(QChar(0x07)); break;
            case 'b': out.append(QChar(0x08)); break;
            case 'f': out.append(QChar(0x0C)); break;
            case 'n': out.append(u'\n'); break;
            case 'r': out.append(u'\r'); break;
            case 't': out.append(u'\t'); break;
            case 'v': out.append(QChar(0x0B)); break;
            case 'U':
            case 'u': {
                char16_t code = 0;
                int digits = 0;
                // Takes up to four hex digits and stops at the first other character: \U00e6 gives
                // 14 * 16 + 6 = 230. Each escape adds one UTF-16 unit, so a character beyond
                // U+FFFF needs two escapes, its surrogate pair.
                for (; digits < 4 && !atEnd(); ++digits) {
                    int d = hexValue(peek());
                    if (d < 0) break;
                    code = char16_t(code * 16 + d);
                    ++pos_;
                }
                if (digits == 0) {
                    fail(QStringLiteral("\\U without hex digits"));
                    return std::nullopt;
                }
                out.append(QChar(code));
                break;
            }
            default:
                if (e >= u'0' && e <= u'7') {
                    int code = e.unicode() - '0';
                    // Up to two more octal digits: \101 gives 1, then 8, then 65, the letter A.
                    // The mask below keeps the low byte, so \777 (511) becomes 255.
                    for (int i = 0; i < 2 && peek() >= u'0' && peek() <= u'7'; ++i)
                        code = code * 8 + (text_[pos_++].unicode() - '0');
                    out.append(QChar(char16_t(code & 0xFF)));
                } else {
                    out.append(e);  // \" \\ \' and any other character stand for themselves
                }
            }
        }
    }

    static int hexValue(QChar c) {
        if (c >= u'0' && c <= u'9') return c.unicode() - '0';
        if (c >= u'a' && c <= u'f') return c.unicode() - 'a' + 10;
        if (c >= u'A' && c <= u'F') return c.unicode() - 'A' + 10;
        return -1;
    }

    QStringView text_;
    qsizetype pos_ = 0;
    bool ok_ = true;
    QString message_;
};

std::mutex installedMutex;
// Starts as an empty table, so installed() never returns null and lookups before the first
// install() find nothing. The reference may be used only while `installedMutex` is held.
std::shared_ptr<const StringsTable>& installedTable() {
    static std::shared_ptr<const StringsTable> table = std::make_shared<const StringsTable>();
    return table;
}

}  // namespace

std::optional<StringsTable> StringsTable::parse(QStringView text, QString* error) {
    auto entries = StringsParser(text).run(error);
    if (!entries) return std::nullopt;
    return StringsTable(std::move(*entries));
}

std::optional<StringsTable> StringsTable::fromData(const QByteArray& data, QString* error) {
    auto encoding = QStringConverter::encodingForData(data);
    // When no encoding can be detected, the bytes are read as UTF-8.
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8),
                           QStringConverter::Flag::Stateless);
    QString text = decoder(data);
    if (decoder.hasError()) {
        if (error) *error = QStringLiteral("the file is not valid UTF-8 or UTF-16");
        return std::nullopt;
    }
    return parse(text, error);
}

// The pointer refers into this table and is valid only while the table lives.
const QString* StringsTable::find(const QString& key) const {
    auto it = entries_.constFind(key);
    return it == entries_.constEnd() ? nullptr : &it.value();
}

void StringsTable::install(StringsTable table) {
    auto shared = std::make_shared<const StringsTable>(std::move(table));
    // The new table is complete before the lock is taken, so readers wait only for the swap.
    std::lock_guard lock(installedMutex);
    installedTable() = std::move(shared);
}

std::shared_ptr<const StringsTable> StringsTable::installed() {
    std::lock_guard lock(installedMutex);
    return installedTable();
}

}  // namespace ovinta
