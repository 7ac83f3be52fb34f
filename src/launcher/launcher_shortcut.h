#pragma once
// The launcher's quick choices: a search filter, a pinned file, folder or application, or a
// pinned automation rule; the button shown for one; and their stored list under
// "launcher.quickChoices.v1" (a JSON array, each element keyed by its case with "_0" holding the
// payload; at most eight, no two equal).
#include "automation/automation_rule.h"
#include "runtime/enum_text.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>
#include <variant>
#include <vector>

namespace ovinta {

class AppLauncher;
class JsonReader;
class JsonWriter;
class UserDefaults;

enum class LauncherScope { apps, gallery, rules, math };

template <>
struct EnumText<LauncherScope> {
    static constexpr EnumCase<LauncherScope> cases[] = {
        {LauncherScope::apps, u"Apper"},
        {LauncherScope::gallery, u"Galleri"},
        {LauncherScope::rules, u"Automatiseringer"},
        {LauncherScope::math, u"Matte"},
    };
};

// The scope's button symbol.
QString symbolOf(LauncherScope scope);

struct LauncherButton;

class LauncherShortcut {
public:
    static constexpr int maximumCount = 8;
    static constexpr auto storageKey = "launcher.quickChoices.v1";

    LauncherShortcut() = default;
    static LauncherShortcut filter(LauncherScope scope) { return LauncherShortcut(scope); }
    static LauncherShortcut file(QUrl url) { return LauncherShortcut(std::move(url)); }
    static LauncherShortcut rule(QUuid id) { return LauncherShortcut(id); }

    const LauncherScope* scope() const { return std::get_if<LauncherScope>(&value_); }
    const QUrl* url() const { return std::get_if<QUrl>(&value_); }
    const QUuid* ruleID() const { return std::get_if<QUuid>(&value_); }

    bool operator==(const LauncherShortcut&) const = default;

    // apps, gallery, rules, math.
    static std::vector<LauncherShortcut> initial();
    // The stored list: the defaults when there is none or it is unreadable in any part (then
    // `unreadable` is set), else its entries without repeats, the first eight.
    static std::vector<LauncherShortcut> load(const UserDefaults& defaults, bool* unreadable = nullptr);
    // The stored bytes, slashes written escaped; none when a payload cannot be written.
    static std::optional<QByteArray> encode(const std::vector<LauncherShortcut>& list);

    // The button of this quick choice for the launcher's current switches; `rules` are the rules
    // a pinned rule is looked up in.
    LauncherButton button(const AppLauncher& launcher, const std::vector<AutomationRule>& rules) const;

    friend void writeJson(JsonWriter& w, const LauncherShortcut& v);
    friend void readJson(JsonReader& r, LauncherShortcut& v);

private:
    explicit LauncherShortcut(std::variant<LauncherScope, QUrl, QUuid> value) : value_(std::move(value)) {}
    std::variant<LauncherScope, QUrl, QUuid> value_ = LauncherScope::apps;
};

size_t qHash(const LauncherShortcut& shortcut, size_t seed = 0);

struct LauncherButton {
    LauncherShortcut id;
    QString title;
    QString symbol;  // a system symbol name, used without an icon
    QImage icon;     // a pinned file's workspace icon; null otherwise
    bool available = false;
};

}  // namespace ovinta
