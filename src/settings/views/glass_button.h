#pragma once
// The Mac's glass buttons, painted: a translucent white capsule with a fine edge (glass), the
// accent-filled one (prominent glass), or no capsule until hovered (borderless). A button shows
// a system symbol, a title or both; one with a menu pops it up under itself when clicked.
#include <QAbstractButton>
#include <QColor>
#include <QMenu>
#include <QPointer>



namespace ovinta {

class GlassButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { glass, prominentGlass, borderless };

    explicit GlassButton(Kind kind = Kind::glass, QWidget* parent = nullptr);

    void setSymbol(const QString& symbol);
    const QString& symbol() const { return symbol_; }
    // The title is drawn only when `showsTitle`; otherwise it is the accessibility label.
    void setShowsTitle(bool shows);
    bool showsTitle() const { return showsTitle_; }
    void setKind(Kind kind);
    Kind kind() const { return kind_; }
    // The prominent button's fill (the accent colour unless set).
    void setTint(const QColor& tint);
    // Popped up under the button when it is clicked; the button does not own it.
    void setPopupMenu(QMenu* menu) { menu_ = menu; }
    QMenu* popupMenu() const { return menu_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void popUp();

    Kind kind_;
    QString symbol_;
    QColor tint_;
    bool showsTitle_ = true;
    bool hovered_ = false;
    QPointer<QMenu> menu_;
};

}  // namespace ovinta
