#pragma once
// One application's Dock badge as the switcher shows it: the Dock's text, or a plain dot.
#include <QString>

#include <map>
#include <optional>

namespace ovinta {

class AppBadge {
public:
    static AppBadge label(QString text) { return AppBadge(std::move(text)); }
    static AppBadge dot() { return AppBadge(std::nullopt); }

    bool isDot() const { return !text_; }
    // The label's text; none for a dot.
    const std::optional<QString>& text() const { return text_; }

    // "Varselmerke, <text>" for a label, "Varselmerke" for a dot (localised).
    QString accessibilityValue() const;

    friend bool operator==(const AppBadge&, const AppBadge&) = default;

private:
    explicit AppBadge(std::optional<QString> text) : text_(std::move(text)) {}
    std::optional<QString> text_;
};

// Badges by the application's index in the session's application list.
using AppBadges = std::map<int, AppBadge>;

}  // namespace ovinta
