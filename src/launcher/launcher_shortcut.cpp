/*
 * Stores, restores and presents the launcher's quick choices, each of them a filter, a file or a
 * rule. Loading decodes the list as a whole, falls back to the four filters if that fails, then
 * drops repeats and cuts the rest to the maximum. A choice becomes a button by looking up its
 * title and symbol and checking the launcher's switches, so a stored choice can stay in the list
 * while its button is unavailable.
 */
#include "launcher/launcher_shortcut.h"

#include "launcher/app_launcher.h"
#include "platform/user_defaults.h"
#include "platform/workspace.h"
#include "runtime/json_coding.h"
#include "runtime/localization.h"

#include <QHash>

namespace ovinta {

QString symbolOf(LauncherScope scope) {
    switch (scope) {
    case LauncherScope::apps: return QStringLiteral("square.grid.2x2");
    case LauncherScope::gallery: return QStringLiteral("rectangle.3.group");
    case LauncherScope::rules: return QStringLiteral("bolt");
    case LauncherScope::math: return QStringLiteral("plus.forwardslash.minus");
    }
    return {};
}

void writeJson(JsonWriter& w, const LauncherShortcut& v) {
    if (auto* scope = v.scope())
        w.writeCase("filter", *scope);
    else if (auto* url = v.url())
        w.writeCase("file", *url);
    else
        w.writeCase("rule", *v.ruleID());
}

void readJson(JsonReader& r, LauncherShortcut& v) {
    // An object with no key or with several is refused, and through load() one such element sends
    // the whole list back to the defaults.
    if (r.object().size() != 1) return r.fail(QStringLiteral("expected exactly one case"));
    // The position in this list is the index tested below, so the two must change together; the
    // names must match those writeJson() writes.
    JsonCase c = r.enumCase({"filter", "file", "rule"});
    if (r.failed()) return;
    switch (c.index) {
    case 0: v = LauncherShortcut::filter(c.payload.required<LauncherScope>("_0")); break;
    case 1: v = LauncherShortcut::file(c.payload.required<QUrl>("_0")); break;
    case 2: v = LauncherShortcut::rule(c.payload.required<QUuid>("_0")); break;
    default: r.fail(QStringLiteral("unknown quick choice")); break;
    }
}

// The leading 0, 1 or 2 separates the three kinds, and with the payload it covers just what
// equality compares, so equal choices hash alike.
size_t qHash(const LauncherShortcut& shortcut, size_t seed) {
    if (auto* scope = shortcut.scope()) return qHashMulti(seed, 0, rawValue(*scope));
    if (auto* url = shortcut.url()) return qHashMulti(seed, 1, *url);
    return qHashMulti(seed, 2, *shortcut.ruleID());
}

std::vector<LauncherShortcut> LauncherShortcut::initial() {
    return {filter(LauncherScope::apps), filter(LauncherScope::gallery), filter(LauncherScope::rules),
            filter(LauncherScope::math)};
}

std::vector<LauncherShortcut> LauncherShortcut::load(const UserDefaults& defaults, bool* unreadable) {
    const QString key = QString::fromLatin1(storageKey);
    if (unreadable) *unreadable = false;
    // No stored value gives the four filters, while a stored empty list decodes and stays empty.
    if (!defaults.contains(key)) return initial();
    std::optional<std::vector<LauncherShortcut>> decoded;
    // A key that exists but yields no bytes leaves the result unset and counts as unreadable too.
    if (auto bytes = defaults.data(key)) decoded = decodeJson<std::vector<LauncherShortcut>>(*bytes);
    if (!decoded) {
        if (unreadable) *unreadable = true;
        return initial();
    }
    std::vector<LauncherShortcut> list;
    QSet<LauncherShortcut> seen;
    for (auto& entry : *decoded) {
        // Repeats are skipped before counting, so nine entries with one repeat still give eight,
        // each at its first position.
        if (seen.contains(entry)) continue;
        // Must come before the move below, after which the entry's content can no longer be relied
        // on.
        seen.insert(entry);
        list.push_back(std::move(entry));
        if (int(list.size()) == maximumCount) break;
    }
    return list;
}

std::optional<QByteArray> LauncherShortcut::encode(const std::vector<LauncherShortcut>& list) {
    auto bytes = encodeJson(list);
    // Outside strings JSON has no slash, so every one is inside a string and may be escaped.
    if (bytes) bytes->replace("/", "\\/");
    return bytes;
}

LauncherButton LauncherShortcut::button(const AppLauncher& launcher, const std::vector<AutomationRule>& rules) const {
    LauncherButton b{*this, {}, {}, {}, false};
    if (auto* s = scope()) {
        b.title = displayTitle(*s);
        b.symbol = symbolOf(*s);
        b.available = *s == LauncherScope::gallery ? launcher.includeFavorites()
                      : *s == LauncherScope::rules ? launcher.includeRules()
                                                   : true;
    } else if (auto* u = url()) {
        b.title = LaunchItem::of(*u).name;
        b.symbol = QStringLiteral("doc");
        // Only a local file can be opened from its button; for other addresses no icon is asked
        // for and the symbol remains.
        b.available = u->isLocalFile();
        if (b.available && launcher.workspace()) b.icon = launcher.workspace()->iconForFile(u->toLocalFile());
    } else {
        const AutomationRule* found = nullptr;
        for (const auto& rule : rules)
            if (rule.id == *ruleID()) {
                found = &rule;
                break;
            }
        // A pinned rule that is not in the given list keeps its button, under a substitute title
        // and unavailable.
        b.title = found ? found->title() : L(QStringLiteral("Utilgjengelig automatisering"));
        b.symbol = QStringLiteral("bolt.fill");
        b.available = found && launcher.includeRules();
    }
    return b;
}

}  // namespace ovinta
