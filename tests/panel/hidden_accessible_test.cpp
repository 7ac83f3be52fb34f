// A widget left out of accessibility answers Qt's accessibility as an invisible element without a
// name or children, shown or not, also when Qt had made its interface before; its unmarked
// siblings keep Qt's own interfaces.
#include "panel/views/hidden_accessible.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

TEST(HiddenAccessibleTest, AMarkedWidgetIsInvisibleWithoutNameOrChildren) {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* badge = new QLabel(QStringLiteral("⌘3"), &window);
    new QLabel(QStringLiteral("inside"), badge);
    auto* early = new QLabel(QStringLiteral("early"), &window);
    auto* plain = new QLabel(QStringLiteral("Søk"), &window);
    for (QWidget* w : {static_cast<QWidget*>(badge), static_cast<QWidget*>(early), static_cast<QWidget*>(plain)})
        layout->addWidget(w);
    window.show();
    // Qt's own interface exists before the mark.
    ASSERT_EQ(QAccessible::queryAccessibleInterface(early)->text(QAccessible::Name), QStringLiteral("early"));
    HiddenAccessible::hide(*badge);
    HiddenAccessible::hide(*early);

    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        badge->setVisible(shown);
        early->setVisible(shown);
        for (QLabel* hidden : {badge, early}) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(hidden);
            ASSERT_TRUE(iface);
            EXPECT_TRUE(iface->state().invisible);
            EXPECT_EQ(iface->text(QAccessible::Name), QString());
            EXPECT_EQ(iface->childCount(), 0);
        }
        // What the window's element lists for the badge is that same interface.
        QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(&window);
        const int at = parent->indexOfChild(QAccessible::queryAccessibleInterface(badge));
        ASSERT_GE(at, 0);
        EXPECT_TRUE(parent->child(at)->state().invisible);
    }

    QAccessibleInterface* other = QAccessible::queryAccessibleInterface(plain);
    EXPECT_FALSE(other->state().invisible);
    EXPECT_EQ(other->text(QAccessible::Name), QStringLiteral("Søk"));
    EXPECT_EQ(other->role(), QAccessible::StaticText);
    EXPECT_FALSE(HiddenAccessible::isHidden(*plain));
}

}  // namespace
}  // namespace ovinta
