/*
 * Turns URLs into named items and ranks them against typed text. A Query folds the text once;
 * matches then scores each item against it, drops the misses and sorts the rest by score.
 * whitespaceWords splits the query into terms, while isWhiteSpace also marks the word starts from
 * which score takes a name's initials.
 */
#include "launcher/launch_item.h"

#include "runtime/text_folding.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace ovinta {

bool isWhiteSpace(char32_t c) {
    switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0x85: case 0xA0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

QStringList whitespaceWords(const QString& text) {
    QStringList words;
    QString current;
    for (char32_t c : text.toUcs4()) {
        if (isWhiteSpace(c)) {
            if (!current.isEmpty()) words.append(std::exchange(current, {}));
        } else {
            current += QString::fromUcs4(&c, 1);
        }
    }
    if (!current.isEmpty()) words.append(current);
    return words;
}

QString LaunchItem::id() const { return QDir::cleanPath(url.path()); }

LaunchItem LaunchItem::of(const QUrl& url) {
    // Cleaning drops a trailing slash, so "/Applications/Mail.app/" still gives "Mail.app" and not
    // an empty name.
    QString name = QFileInfo(QDir::cleanPath(url.path())).fileName();
    if (name.endsWith(QStringLiteral(".app"))) name.chop(4);
    return {url, name};
}

LaunchItem::Query::Query(const QString& text) : caseFolded(text.toCaseFolded()), searchFolded(foldForSearch(text)) {
    for (const QString& word : whitespaceWords(text)) terms.append(foldForSearch(word));
}

int LaunchItem::score(const LaunchItem& item, const Query& query) {
    // The tests run from strictest to loosest and the first hit decides, so an exact name never
    // falls to a weaker score.
    if (item.name.toCaseFolded() == query.caseFolded) return 0;
    const QString foldedName = foldForSearch(item.name);
    // Every string starts with the empty one, so text that folds to nothing must not count as a
    // prefix.
    if (!query.searchFolded.isEmpty() && foldedName.startsWith(query.searchFolded)) return 1;
    // The first character of each word; a surrogate pair stays whole.
    QString initials;
    bool atWordStart = true;
    const QString& name = item.name;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const bool pair = name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(name[i], name[i + 1]) : name[i].unicode();
        if (isWhiteSpace(c)) {
            atWordStart = true;
        } else if (atWordStart) {
            initials += pair ? name.mid(i, 2) : QString(name[i]);
            atWordStart = false;
        }
        if (pair) ++i;
    }
    // "Visual Studio Code" has the initials "VSC", so the query "vsc" scores 2.
    if (initials.toCaseFolded() == query.caseFolded) return 2;
    // The space keeps a term from matching across the end of the name and the start of the file
    // name.
    const QString searchText = foldedName + u' ' + foldForSearch(item.url.fileName());
    for (const QString& term : query.terms)
        if (!searchText.contains(term)) return -1;
    return 3;
}

std::vector<LaunchItem> LaunchItem::matches(const std::vector<LaunchItem>& items, const QString& query) {
    if (query.isEmpty()) return items;
    const Query prepared(query);
    // Pointers into `items` avoid copying misses; they hold because `items` does not change here.
    std::vector<std::pair<int, const LaunchItem*>> scored;
    scored.reserve(items.size());
    for (const auto& item : items)
        if (int s = score(item, prepared); s >= 0) scored.emplace_back(s, &item);
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<LaunchItem> result;
    result.reserve(scored.size());
    for (const auto& [s, item] : scored) result.push_back(*item);
    return result;
}

}  // namespace ovinta
