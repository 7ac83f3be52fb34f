#pragma once
// The launcher panel's content for one search: the quick-choice bar with the search row laid on
// its field, and below it, while the search is expanded, the result area on glass (the list, its
// empty state, a divider and the footer). It reads the model and the controller and calls their
// operations; the quick choice under the pointer is the only state of its own.
#include "launcher/launcher_view_plan.h"
#include "model/color_scheme.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QPushButton;
class QToolButton;

namespace ovinta {

class DisplayOptions;
class FileIconCache;
class LaunchItem;
class LauncherBar;
class LauncherInput;
class LauncherModel;
class LauncherMotionSource;
class LauncherResultList;
class UserDefaults;
class Workspace;

class LauncherView : public QWidget {
    Q_OBJECT
public:
    static constexpr double spacing = 10;

    // Any may be null: default motion, no icons.
    struct Services {
        UserDefaults* defaults = nullptr;
        DisplayOptions* displayOptions = nullptr;
        const Workspace* workspace = nullptr;
    };

    LauncherView(LauncherModel& model, Services services, QWidget* parent = nullptr);
    ~LauncherView() override;

    LauncherInput* input() const { return input_; }
    LauncherBar* bar() const { return bar_; }
    QGraphicsView* barView() const { return barView_; }
    QWidget* searchRow() const { return row_; }
    LauncherResultList* list() const { return list_; }
    QWidget* resultArea() const { return area_; }
    QLabel* scopeSymbol() const { return symbol_; }
    QLabel* badge() const { return badge_; }
    QToolButton* clearButton() const { return clear_; }
    QWidget* progress() const { return progress_; }
    QWidget* emptyState() const { return empty_; }
    QLabel* emptyMessage() const { return emptyText_; }
    QLabel* footerText() const { return footerText_; }
    QLabel* footerAction() const { return footerAction_; }
    QPushButton* closeButton() const { return close_; }

    const LauncherViewPlan& plan() const { return plan_; }
    const std::optional<LauncherShortcut>& hovered() const { return hovered_; }
    ColorScheme colorScheme() const { return scheme_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void place();
    void placeRow(const QRectF& field);
    void launcherChanged();

    QPointer<LauncherModel> model_;
    Services services_;
    ColorScheme scheme_ = ColorScheme::dark;
    LauncherMotionSource* motion_ = nullptr;
    std::shared_ptr<FileIconCache> icons_;
    std::optional<LauncherShortcut> hovered_;
    std::optional<LauncherShortcut> active_;
    std::vector<LaunchItem> applications_;
    LauncherViewPlan plan_;
    QString shownSymbol_;

    QGraphicsScene* scene_;
    QGraphicsView* barView_;
    LauncherBar* bar_;
    QWidget* row_;
    QLabel* symbol_;
    LauncherInput* input_;
    QLabel* badge_;
    QToolButton* clear_;
    QWidget* area_;
    LauncherResultList* list_;
    QWidget* progress_;
    QWidget* empty_;
    QLabel* emptySymbol_;
    QLabel* emptyText_;
    QWidget* footer_;
    QLabel* footerIcon_;
    QLabel* footerText_;
    QLabel* footerAction_;
    QPushButton* close_;
};

}  // namespace ovinta
