#pragma once
// Qt has no flag that leaves a widget out of accessibility. hide() marks a widget (a decoration
// beside a labelled control); an interface factory, installed on first use, answers for marked
// widgets with this interface: an invisible element without a name or children, which the
// platform's accessibility skips, whether the widget is shown or not.
#include <QAccessibleWidget>

class QWidget;

namespace ovinta {

class HiddenAccessible : public QAccessibleWidget {
public:
    explicit HiddenAccessible(QWidget* widget);

    // Leaves the widget out of accessibility for its lifetime.
    static void hide(QWidget& widget);
    static bool isHidden(const QObject& object);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

}  // namespace ovinta
