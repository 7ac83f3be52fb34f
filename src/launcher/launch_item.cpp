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

namespace {

// Equality that ignores case only: diacritics count.
bool equalIgnoringCase(const QString& a, const QString& b) { return a.toCaseFolded() == b.toCaseFolded(); }

}  // namespace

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

int LaunchItem::score(const LaunchItem& item, const QString& query, const QStringList& terms) {
    if (equalIgnoringCase(item.name, query)) return 0;
    const QString foldedQuery = foldForSearch(query);
    const QString foldedName = foldForSearch(item.name);
    if (!foldedQuery.isEmpty() && foldedName.startsWith(foldedQuery)) return 1;
    QString initials;
    for (const QString& word : whitespaceWords(item.name)) {
        const char32_t first = word.toUcs4().front();
        initials += QString::fromUcs4(&first, 1);
    }
    if (equalIgnoringCase(initials, query)) return 2;
    const QString searchText = foldForSearch(item.name + u' ' + QFileInfo(item.url.path()).fileName());
    for (const QString& term : terms)
        if (!searchText.contains(foldForSearch(term))) return -1;
    return 3;
}

std::vector<LaunchItem> LaunchItem::matches(const std::vector<LaunchItem>& items, const QString& query) {
    if (query.isEmpty()) return items;
    const QStringList terms = whitespaceWords(query);
    std::vector<std::pair<int, const LaunchItem*>> scored;
    scored.reserve(items.size());
    for (const auto& item : items)
        if (int s = score(item, query, terms); s >= 0) scored.emplace_back(s, &item);
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<LaunchItem> result;
    result.reserve(scored.size());
    for (const auto& [s, item] : scored) result.push_back(*item);
    return result;
}

}  // namespace ovinta
