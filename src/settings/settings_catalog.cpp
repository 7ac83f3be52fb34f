/*
 * Builds the searchable text of a settings page and tests queries against it. Catalogue titles and
 * keywords are joined with their localised forms, folded and cached by page number. A query is
 * split into words, and each is folded the same way before the lookup.
 */
#include "settings/settings_catalog.h"

#include "runtime/localization.h"
#include "runtime/strings_table.h"
#include "runtime/text_folding.h"

#include <QList>

#include <memory>

namespace ovinta {

namespace {

QString text(std::u16string_view view) {
    // The explicit length is needed because a view need not end in a null character.
    return QString(reinterpret_cast<const QChar*>(view.data()), qsizetype(view.size()));
}

// What a page's search looks in: title, localised title, keywords, localised keywords, folded.
QString searchText(const SettingsCatalog::Entry& entry) {
    QStringList parts{text(entry.title), L(text(entry.title))};
    for (auto keyword : entry.keywords) parts << text(keyword);
    for (auto keyword : entry.keywords) parts << L(text(keyword));
    return foldForSearch(parts.join(QLatin1Char(' ')));
}

// Folded once per strings table: the search runs on every keystroke.
const QString& cachedText(SettingsPage page) {
    struct Cache {
        std::shared_ptr<const StringsTable> table;
        std::array<QString, std::size(SettingsCatalog::pages)> texts;
        bool filled = false;
    };
    static Cache cache;
    auto table = StringsTable::installed();
    // The flag is needed because the installed table may be null, which would equal the empty
    // cache's pointer. Holding the shared pointer keeps a replaced table's address from being
    // reused.
    if (!cache.filled || cache.table != table) {
        for (const auto& entry : SettingsCatalog::pages) cache.texts[std::size_t(entry.page)] = searchText(entry);
        cache.table = std::move(table);
        cache.filled = true;
    }
    return cache.texts[std::size_t(page)];
}

}  // namespace

QString symbol(SettingsPage page) {
    return text(SettingsCatalog::entry(page).symbol);
}

bool matches(SettingsPage page, QStringView query) {
    const QString* haystack = nullptr;
    qsizetype i = 0;
    while (i < query.size()) {
        while (i < query.size() && query[i].isSpace()) ++i;
        qsizetype start = i;
        while (i < query.size() && !query[i].isSpace()) ++i;
        if (i == start) break;
        if (!haystack) haystack = &cachedText(page);
        if (!haystack->contains(foldForSearch(query.sliced(start, i - start)))) return false;
    }
    return true;
}

}  // namespace ovinta
