#pragma once
// The state behind one showing of the launcher panel: the query, the quick choice in force, the
// ranked results of the calculator, the favourites, the applications and the rules, the selected
// row and the rule that awaits a second choice. Main thread only; everything runs synchronously
// on each keystroke.
#include "automation/automation_rule.h"
#include "launcher/launch_item.h"
#include "launcher/launcher_result.h"
#include "launcher/launcher_shortcut.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

namespace ovinta {

class AppLauncher;
class GalleryConfiguration;

class LauncherModel : public QObject {
    Q_OBJECT
public:
    static constexpr int visibleRows = 7;
    static constexpr double collapsedHeight = 56, emptyHeight = 217, rowHeight = 48, chromeHeight = 127;

    // Favourites from the gallery's launcher items, rules from the controller's; no search yet.
    LauncherModel(AppLauncher& launcher, const GalleryConfiguration& gallery, QObject* parent = nullptr);

    AppLauncher& launcher() const { return launcher_; }
    const std::vector<LauncherButton>& buttons() const { return buttons_; }
    const std::vector<LaunchItem>& favorites() const { return favorites_; }
    const std::vector<AutomationRule>& rules() const { return rules_; }
    bool browsing() const { return browsing_; }

    // --- Published ---
    const QString& query() const { return query_; }
    void setQuery(const QString& query);
    const std::optional<LauncherShortcut>& active() const { return active_; }
    const std::vector<LauncherResult>& results() const { return results_; }
    int index() const { return index_; }
    const std::optional<AutomationRule>& confirmation() const { return confirmation_; }
    bool revealed() const { return revealed_; }
    // Only the panel reveals the bar.
    void setRevealed(bool revealed);

    // Called with `height()` after every update of the results.
    std::function<void(double)> resize;

    // The search field, which the view registers (held weakly), and its focusing: whether the
    // field's editor is now its window's first responder; false once the field is gone.
    QObject* input() const { return input_; }
    void setInput(QObject* field, std::function<bool()> focus);
    bool focusInput();

    bool expanded() const;
    double height() const;

    // --- Operations ---
    void step(int offset);
    void choose(std::optional<int> row = std::nullopt);
    void activate(const LauncherButton& button);
    void reset();
    // After the controller's applications changed; keeps the selected result.
    void refresh();

signals:
    // After any published value changed.
    void changed();

private:
    void update();
    std::vector<LauncherResult> matches(const QString& q) const;
    void resized();

    AppLauncher& launcher_;
    std::vector<LauncherButton> buttons_;
    std::vector<LaunchItem> favorites_;
    std::vector<AutomationRule> rules_;
    bool browsing_ = false;
    QString query_;
    std::optional<LauncherShortcut> active_;
    std::vector<LauncherResult> results_;
    int index_ = 0;
    std::optional<AutomationRule> confirmation_;
    bool revealed_ = false;
    QPointer<QObject> input_;
    std::function<bool()> focusInput_;
};

}  // namespace ovinta
