#pragma once
// The lid page's style grid: one tile per style, each a still preview of its style at the
// defaults over the sample picture, its ring while selected and its title; a tap chooses the
// style through the page. Drawn from LidStyles; it decides nothing.
#include "lid/lid_profile.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <vector>

namespace ovinta {

class LidPreview;

class LidStyleTile final : public QAbstractButton {
    Q_OBJECT
public:
    LidStyleTile(LidStyle style, QWidget* parent = nullptr);
    LidStyle style() const { return style_; }
    bool selected() const { return selected_; }
    void setSelected(bool selected);
    LidPreview* preview() const { return preview_; }
    // The title as drawn in the tile's width (shrunk, then elided).
    QString shownTitle() const;
    static double height(double width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QFont titleFont() const;

    LidStyle style_;
    bool selected_ = false;
    LidPreview* preview_;
};

class LidStylesView final : public QWidget {
    Q_OBJECT
public:
    // `choose` is the tap; `columns` the grid's columns.
    LidStylesView(int columns, std::function<void(LidStyle)> choose, QWidget* parent = nullptr);

    void setProfile(const LidProfile& profile);
    int columns() const { return columns_; }
    const std::vector<LidStyleTile*>& tiles() const { return tiles_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    int columns_;
    std::vector<LidStyleTile*> tiles_;
};

}  // namespace ovinta
