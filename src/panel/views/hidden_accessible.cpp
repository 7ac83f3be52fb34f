#include "panel/views/hidden_accessible.h"

#include <QVariant>
#include <QWidget>

namespace ovinta {

namespace {

constexpr char mark[] = "ovintaHiddenFromAccessibility";

QAccessibleInterface* hiddenInterface(const QString&, QObject* object) {
    if (!object || !object->isWidgetType() || !HiddenAccessible::isHidden(*object)) return nullptr;
    return new HiddenAccessible(static_cast<QWidget*>(object));
}

}  // namespace

HiddenAccessible::HiddenAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}

void HiddenAccessible::hide(QWidget& widget) {
    // Factories installed later are asked first, so this one comes before the widgets' own.
    static const bool installed = (QAccessible::installFactory(&hiddenInterface), true);
    (void)installed;
    widget.setProperty(mark, true);
    // Qt keeps the first interface made for an object; one made before the mark is replaced.
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(&widget);
    if (existing && !dynamic_cast<HiddenAccessible*>(existing))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}

bool HiddenAccessible::isHidden(const QObject& object) { return object.property(mark).toBool(); }

QAccessible::State HiddenAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.invisible = true;
    return s;
}

QString HiddenAccessible::text(QAccessible::Text) const { return {}; }

}  // namespace ovinta
