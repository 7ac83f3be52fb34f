#pragma once
// What the launcher's view shows for one state of its search: the scope of the filter in force,
// the field's placeholder and the hovered quick choice's badge, the empty state, the rows with
// their texts (made for the rows on screen only) and the footer. The view draws it and decides
// nothing.
#include "launcher/launcher_result.h"
#include "launcher/launcher_shortcut.h"

#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace ovinta {

class AppLauncher;
class LauncherModel;

struct LauncherViewPlan {
    static constexpr double rowHeight = 46, rowSpacing = 2, listPadding = 10, footerHeight = 42;

    struct Row {
        enum class Kind { item, calculation, rule };
        Kind kind = Kind::item;
        QString id;
        QUrl file;            // item: whose workspace icon leads the row
        QString symbol;       // calculation and rule
        QString title;
        QString detail;       // a rule awaiting confirmation: its actions
        QString trailing;
        bool selected = false;
        bool operator==(const Row&) const = default;
    };
    struct Footer {
        bool failed = false;     // text is the failure and there is no action
        QString text;
        QString action;          // empty: none
        bool boldAction = false;
        bool operator==(const Footer&) const = default;
    };

    std::optional<LauncherScope> scope;
    QString scopeSymbol;
    std::optional<int> hint;
    QString prompt;
    QString badge;            // "⌘n" with a hint
    bool expanded = false;    // the result area and the clear button
    bool progress = false;    // no results while the scan runs
    bool empty = false;       // no results: emptyMessage
    QString emptyMessage;
    std::optional<int> selection;  // a valid row index
    Footer footer;

    static LauncherViewPlan of(const LauncherModel& model, const AppLauncher& launcher,
                               const std::optional<LauncherShortcut>& hovered);

    // The parts, as pure functions.
    static std::optional<LauncherScope> scopeOf(const std::optional<LauncherShortcut>& active);
    static QString symbolOf(std::optional<LauncherScope> scope);
    static std::optional<int> hintOf(const std::vector<LauncherButton>& buttons, const QString& query,
                                     const std::optional<LauncherShortcut>& active,
                                     const std::optional<LauncherShortcut>& hovered);
    static QString promptOf(const std::vector<LauncherButton>& buttons, std::optional<int> hint,
                            std::optional<LauncherScope> scope);
    static QString emptyMessageOf(std::optional<LauncherScope> scope, const QString& query);
    // The quick choice under the pointer after it entered or left `choice`: a leave that comes
    // after the next choice's enter keeps that one.
    static std::optional<LauncherShortcut> hoveredAfter(const std::optional<LauncherShortcut>& hovered,
                                                        const LauncherShortcut& choice, bool entered);
    static bool progressShown(std::optional<LauncherScope> scope, bool scanning);
    // "App" for an application, else the name of the file's folder.
    static QString placeOf(const LaunchItem& item);
    static Row rowOf(const LauncherResult& result, bool selected, const std::optional<AutomationRule>& confirmation);
    static Footer footerOf(const LauncherResult* selected, bool confirming, bool loadFailed);
};

}  // namespace ovinta
