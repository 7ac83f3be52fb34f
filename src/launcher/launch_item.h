#pragma once
// An application or file the launcher can open, and the matcher that scores launch items against
// a query. Items compare by their address as discovered and their name; their identity is the
// standardized path.
#include <QString>
#include <QUrl>

#include <vector>

namespace ovinta {

struct LaunchItem {
    QUrl url;      // as discovered, symbolic links not resolved
    QString name;  // the display name

    // The path with "." and ".." resolved.
    QString id() const;
    // An item for `url`, named after its last path component without a final ".app".
    static LaunchItem of(const QUrl& url);

    bool operator==(const LaunchItem&) const = default;

    // The items that match `query`, best first; equal scores keep the given order. An empty
    // query gives every item unchanged.
    static std::vector<LaunchItem> matches(const std::vector<LaunchItem>& items, const QString& query);
    // A query folded once for all the items it is scored against.
    struct Query {
        explicit Query(const QString& text);
        QString caseFolded;     // equality ignoring case
        QString searchFolded;   // search ignoring case and diacritics
        QStringList terms;      // search-folded words
    };
    // 0 exact, 1 prefix, 2 initials, 3 all words; -1 when the item does not match.
    static int score(const LaunchItem& item, const Query& query);
};

// Whether the code point has the Unicode White_Space property.
bool isWhiteSpace(char32_t c);
// The pieces of `text` between runs of Unicode whitespace, empty pieces dropped.
QStringList whitespaceWords(const QString& text);

}  // namespace ovinta
