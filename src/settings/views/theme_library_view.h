#pragma once
// The "Temaer" page: "Ferdige temaer" as three columns of tiles, each a miniature panel of its
// finish over the silk backdrop with its name below, and "Mine oppsett" with one row per saved
// layout and the confirmation before deleting one. Drawn from ThemeLibrary.
#include "settings/theme_library.h"
#include "settings/views/settings_alert.h"

#include <QAbstractButton>
#include <QGraphicsObject>
#include <QPointer>
#include <QScrollArea>

#include <vector>

class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QVBoxLayout;

namespace ovinta {

class GlassButton;
class Workspace;

// A tile's miniature: the silk ground, the surfaced row of three example icons with its shadow,
// clipped to its rounded shape and outlined inside its edge.
class ThemeMiniatureItem final : public QGraphicsObject {
    Q_OBJECT
public:
    ThemeMiniatureItem(const PanelFinish& finish, std::vector<QImage> icons, QGraphicsItem* parent = nullptr);

    void setWidth(double width);
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    // The surfaced row in the miniature's coordinates.
    QRectF rowFrame() const;
    // The frame of the example icon `index` (0 ..< 3), plate included.
    QRectF iconFrame(int index) const;

    QRectF boundingRect() const override { return {0, 0, width_, ThemeLibrary::Metrics::miniatureHeight}; }
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    class Row;
    PanelFinish finish_;
    double width_ = 120;
    bool selected_ = false;
    Row* row_;
};

// One built-in finish as a button: the miniature and, below it, the name and the check mark.
class ThemeTileButton final : public QAbstractButton {
    Q_OBJECT
public:
    ThemeTileButton(const ThemeLibrary::Tile& tile, std::vector<QImage> icons, QWidget* parent = nullptr);

    void setTile(const ThemeLibrary::Tile& tile);
    const ThemeLibrary::Tile& tile() const { return tile_; }
    // The accessibility's selected trait.
    bool isSelectedTrait() const { return tile_.selected; }
    ThemeMiniatureItem* miniature() const { return miniature_; }
    QGraphicsView* miniatureView() const { return view_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* checkmark() const { return check_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ThemeLibrary::Tile tile_;
    QGraphicsScene* scene_;
    QGraphicsView* view_;
    ThemeMiniatureItem* miniature_;
    QLabel* name_;
    QLabel* check_;
};

class ThemeLibraryView : public QScrollArea {
    Q_OBJECT
public:
    // `workspace`: the example applications' icons; none draws no icons.
    ThemeLibraryView(StyleBook& book, const Workspace* workspace, QWidget* parent = nullptr);

    ThemeLibrary& model() { return model_; }
    QLabel* builtinsHeading() const { return builtinsHeading_; }
    const std::vector<ThemeTileButton*>& tiles() const { return tiles_; }
    QWidget* divider() const { return divider_; }
    QLabel* savedHeading() const { return savedHeading_; }
    struct SavedRowView {
        QUuid id;
        QAbstractButton* apply = nullptr;
        QLabel* checkmark = nullptr;
        QLabel* layoutTitle = nullptr;
        GlassButton* trash = nullptr;
    };
    const std::vector<SavedRowView>& savedRows() const { return rows_; }
    // The deletion alert while it shows.
    SettingsAlert* removalAlert() const { return alert_; }

    // The example icons a tile draws (the first three applications of the preview).
    static std::vector<QImage> exampleIcons(const Workspace* workspace);

private:
    void refresh();
    void rebuildSaved();
    void followRemoval();

    ThemeLibrary model_;
    QLabel* builtinsHeading_;
    std::vector<ThemeTileButton*> tiles_;
    QWidget* divider_;
    QLabel* savedHeading_;
    QVBoxLayout* savedLayout_;
    QWidget* savedBox_;
    std::vector<SavedRowView> rows_;
    std::vector<ThemeLibrary::SavedRow> shownRows_;
    QPointer<SettingsAlert> alert_;
};

}  // namespace ovinta
