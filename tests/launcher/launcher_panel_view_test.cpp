// The launcher panel with its real window on the simulated Mac, offscreen: the window and its
// view tree per presentation, the field that edits the query and is left alone while composing,
// the hovered quick choice's badge, the empty states, the rows, the footer and its close button,
// the clear button, a click on a row that closes the panel from inside the list, and what
// accessibility reads: the labels, the badge left out, the one selected row.
#include "launcher/views/launcher_panel_view.h"

#include "launcher/app_launcher.h"
#include "launcher/launcher_disk_fixture.h"
#include "launcher/launcher_model.h"
#include "launcher/launcher_panel.h"
#include "launcher/views/launcher_bar.h"
#include "launcher/views/launcher_input.h"
#include "launcher/views/launcher_result_list.h"
#include "platform/sim/sim_pointer_monitors.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QDir>
#include <QGraphicsView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>

// Lies outside the namespaces because GoogleTest finds PrintTo through the argument's own
// namespace, and QString is in the global one. Without it a failed comparison would not print
// readable text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace ovinta::test {
namespace {

// An event that carries only text: code 0 and no modifiers, so it can be taken for nothing but
// typing.
KeyEvent typed(const QString& text) { return {true, 0, 0, text, text, false}; }

// Qt caches the interface and owns it, so callers must not delete it.
QAccessibleInterface* accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// Offscreen has no accessibility bridge, so Qt never tells a cached interface that its model was
// reset; the list's interface is made afresh, as a screen reader would find it now.
QAccessibleTableInterface* freshTable(QObject* list) {
    // The inner query makes an interface if none exists yet, so there is something to delete in
    // either case. The table returned is valid only until the next call for the same list.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(accessible(list)));
    return accessible(list)->tableInterface();
}

class LauncherPanelViewTest : public LauncherDiskTest {
protected:
    LauncherPanelViewTest() {
        // Same arrangement as a panel over a recording window, but with real widgets. The window
        // and the panel get the same pointer monitors, so moves that the window sees over itself
        // can reach the panel's watch. The raw pointer is borrowed; the panel owns the window.
        launcherPanel = [this] {
            LauncherPanelView::Options options;
            options.view = {&defaults, &mac.displayOptions(), &mac.workspace()};
            options.pointerMonitors = &mac.pointerMonitors();
            auto w = std::make_unique<LauncherPanelView>(options);
            window = w.get();
            return std::make_unique<LauncherPanel>(
                LauncherPanel::Services{&mac.screenService(), &mac.pointerMonitors()}, std::move(w));
        };
        runtime.runUntilIdle();
    }
    // Deletes the widgets still waiting from deleteLater. This body runs before the base class is
    // torn down, so the defaults and the simulated Mac that the views were given still exist.
    ~LauncherPanelViewTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // With scan false nothing has been scanned when the panel opens, which lets a test start the
    // scan itself and watch its progress.
    LauncherPanel& present(bool scan = true) {
        launch();
        if (scan) {
            launcher->refresh(true);
            runtime.runUntilIdle();
        }
        launcher->present();
        return *dynamic_cast<LauncherPanel*>(launcher->panel());
    }
    // Valid only while the panel is presented: dismissal clears the content, and the dereference
    // would then be of null.
    LauncherView& view() const { return *window->content(); }
    LauncherModel& model() const { return *dynamic_cast<LauncherPanel*>(launcher->panel())->model(); }
    // Sends one key event for each character, so a query is built up step by step as from a
    // keyboard and the results change in between.
    void type(const QString& text) {
        for (QChar c : text) dynamic_cast<LauncherPanel*>(launcher->panel())->sendKey(typed(QString(c)));
    }
    void settle() {
        // Deferred deletions are asked for by name because processEvents does not deliver them
        // when no event loop is running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    LauncherPanelView* window = nullptr;
};

TEST_F(LauncherPanelViewTest, PresentsAFreshViewTreeWithTheFieldFocused) {
    LauncherPanel& p = present();
    ASSERT_TRUE(window->content());
    // The qualified call asks the widget itself, so this shows that Qt really has the window on
    // screen.
    EXPECT_TRUE(window->QWidget::isVisible());
    EXPECT_EQ(window->alpha(), 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Søk i Ovinta"));
    EXPECT_EQ(window->geometry(), p.placement()->frame(56).toAlignedRect());
    EXPECT_EQ(window->focusWidget(), view().input());
    EXPECT_EQ(view().input()->accessibleName(), QStringLiteral("Søk i Ovinta"));
    EXPECT_EQ(view().input()->placeholderText(), QStringLiteral("Søk i Ovinta"));
    EXPECT_EQ(view().searchRow()->geometry(), view().bar()->fieldFrame().toAlignedRect());
    EXPECT_EQ(view().width(), 660);
    // With an empty query only the bar is shown: neither results nor anything to clear.
    EXPECT_FALSE(view().resultArea()->isVisible());
    EXPECT_FALSE(view().clearButton()->isVisible());

    // Kept for comparing addresses only; the view it points to is not used after the dismissal.
    LauncherView* first = window->content();
    p.dismiss();
    EXPECT_FALSE(window->QWidget::isVisible());
    EXPECT_FALSE(window->content());
    settle();
    present();
    EXPECT_NE(window->content(), first);
}

TEST_F(LauncherPanelViewTest, TypingWritesTheQueryOnceAndShowsTheRows) {
    present();
    type(QStringLiteral("sa"));
    EXPECT_EQ(model().query(), QStringLiteral("sa"));
    // Two letters, two writes: the model's answer to each change must not make the field write the
    // same query again.
    EXPECT_EQ(view().input()->queryWrites(), 2);
    ASSERT_TRUE(view().resultArea()->isVisible());
    EXPECT_TRUE(view().clearButton()->isVisible());
    const auto& rows = view().list()->rows();
    ASSERT_GT(rows.rowCount(), 0);
    const auto first = rows.row(0);
    EXPECT_TRUE(first.selected);
    // The footer is checked both in the plan and in the label, so a plan that is right but not
    // applied fails on the second.
    EXPECT_EQ(view().plan().footer.action, QStringLiteral("↩  Åpne"));
    EXPECT_EQ(view().footerAction()->text(), QStringLiteral("↩  Åpne"));
    EXPECT_EQ(view().footerText()->text(), QStringLiteral("↑↓  Bla"));
    // The window follows the model's height; the area fills what the bar leaves.
    EXPECT_EQ(window->height(), int(std::min(model().height(), 462.0)) + 8);
    // The results begin 10 below the bar's 56, and take the rest of the view down to its lower
    // edge.
    EXPECT_EQ(view().resultArea()->geometry().top(), 66);
    EXPECT_EQ(view().resultArea()->height(), view().height() - 66);
}

TEST_F(LauncherPanelViewTest, TheFieldIsLeftAloneWhileComposing) {
    present();
    type(QStringLiteral("ab"));
    LauncherInput* input = view().input();
    // An event with preedit text and nothing committed starts a composition, as a dead key does
    // while it waits for its letter.
    QInputMethodEvent compose(QStringLiteral("´"), {});
    QCoreApplication::sendEvent(input, &compose);
    EXPECT_TRUE(input->composing());
    EXPECT_TRUE(window->composing());
    // The model empties its query; the field keeps its text until the composition ends.
    model().reset();
    // text() leaves the preedit out, so this compares only what was committed before. Writing to
    // the field now would break off the composition.
    EXPECT_EQ(input->text(), QStringLiteral("ab"));
    // Empty preedit text together with a commit string ends the composition.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("é"));
    QCoreApplication::sendEvent(input, &commit);
    EXPECT_FALSE(input->composing());
    // The field wins: the query takes over its text although the model was emptied in the
    // meantime.
    EXPECT_EQ(model().query(), input->text());
    // The same reset without a composition reaches the field at once, which shows that only
    // composing held it back.
    model().reset();
    EXPECT_EQ(input->text(), QString());
}

TEST_F(LauncherPanelViewTest, HoveringAQuickChoiceShowsItsBadgeAndTitle) {
    present();
    LauncherBar* bar = view().bar();
    const auto& buttons = model().buttons();
    ASSERT_GE(buttons.size(), 3u);
    // Index 2 is the third choice, so its badge reads ⌘3: the digits count from 1.
    bar->point(buttons[2].id, true);
    // isVisibleTo asks whether the badge would show when the window does, so the answer does not
    // hang on the window's own state.
    EXPECT_TRUE(view().badge()->isVisibleTo(window));
    EXPECT_EQ(view().badge()->text(), QStringLiteral("⌘3"));
    EXPECT_EQ(view().input()->placeholderText(), buttons[2].title);
    // The late leave of the third, after the second was entered, keeps the second.
    bar->point(buttons[1].id, true);
    bar->point(buttons[2].id, false);
    EXPECT_EQ(view().badge()->text(), QStringLiteral("⌘2"));
    // The leave of the choice now hovered does count, and brings the ordinary placeholder back.
    bar->point(buttons[1].id, false);
    EXPECT_FALSE(view().badge()->isVisibleTo(window));
    EXPECT_EQ(view().input()->placeholderText(), QStringLiteral("Søk i Ovinta"));
}

TEST_F(LauncherPanelViewTest, ProgressWhileScanningThenTheEmptyMessage) {
    LauncherPanel& p = present(false);
    // Starts the scan without running it, so the launcher stays in the scanning state while the
    // query is typed.
    launcher->refresh(true);
    ASSERT_TRUE(launcher->scanning());
    // Matches nothing, so what is shown depends only on whether the scan is done: progress as long
    // as results may still come, the message afterwards.
    type(QStringLiteral("zqxj"));
    EXPECT_TRUE(view().progress()->isVisibleTo(window));
    EXPECT_FALSE(view().emptyState()->isVisibleTo(window));
    runtime.runUntilIdle();
    EXPECT_FALSE(view().progress()->isVisibleTo(window));
    EXPECT_TRUE(view().emptyState()->isVisibleTo(window));
    EXPECT_EQ(view().emptyMessage()->text(), QStringLiteral("Ingen treff"));
    // Math: its own message whatever the query.
    p.sendKey({true, 21, 0x100000, QStringLiteral("4"), QStringLiteral("4"), false});
    // Command-4 chose the fourth of the initial choices, math. The query without matches is still
    // there, yet the message is now an example to try.
    EXPECT_EQ(view().emptyMessage()->text(), QStringLiteral("Prøv (24 + 6) × 3"));
}

TEST_F(LauncherPanelViewTest, CalculationRowAndFooter) {
    present();
    type(QStringLiteral("(24 + 6) * 3"));
    // The calculation is the only row: 24 + 6 is 30, times 3 is 90. The answer is its title, and
    // the action stands both at the row's end and in the footer.
    ASSERT_EQ(view().list()->rows().rowCount(), 1);
    const auto row = view().list()->rows().row(0);
    EXPECT_EQ(row.title, QStringLiteral("90"));
    EXPECT_EQ(row.trailing, QStringLiteral("Kopier svar"));
    EXPECT_EQ(view().footerAction()->text(), QStringLiteral("↩  Kopier svar"));
}

TEST_F(LauncherPanelViewTest, FailureFooterAndTheCloseButton) {
    LauncherPanel& p = present();
    type(QStringLiteral("sa"));
    // Sets the failure directly, so the footer can be tested without an application that fails to
    // open.
    launcher->setLoadFailed(true);
    EXPECT_EQ(view().footerText()->text(), QStringLiteral("Kunne ikke åpne eller kopiere treffet."));
    // The message takes the place of the hints, and the action is hidden while it shows; the close
    // button remains.
    EXPECT_FALSE(view().footerAction()->isVisibleTo(window));
    EXPECT_EQ(view().closeButton()->text(), QStringLiteral("Esc  Lukk"));
    QTest::mouseClick(view().closeButton(), Qt::LeftButton);
    EXPECT_FALSE(p.isVisible());
    // Closing also clears the failure, so the next presentation starts with the ordinary footer.
    EXPECT_FALSE(launcher->loadFailed());
    settle();
}

TEST_F(LauncherPanelViewTest, TheClearButtonEmptiesTheSearchAndKeepsTheKeyboard) {
    present();
    type(QStringLiteral("sa"));
    ASSERT_TRUE(view().clearButton()->isVisible());
    QTest::mouseClick(view().clearButton(), Qt::LeftButton);
    EXPECT_EQ(model().query(), QString());
    EXPECT_EQ(view().input()->text(), QString());
    EXPECT_FALSE(view().clearButton()->isVisible());
    // The click must not take the focus along, or the next letter would not reach the search.
    EXPECT_EQ(window->focusWidget(), view().input());
}

// The row's click closes the panel and lets the model go while the list is still handling it.
TEST_F(LauncherPanelViewTest, ChoosingARowFromInsideTheListClosesThePanel) {
    LauncherPanel& p = present();
    type(QStringLiteral("safari"));
    LauncherResultList* list = view().list();
    ASSERT_GT(list->rows().rowCount(), 0);
    // visualRect answers in the viewport's coordinates, so the click goes to the viewport and not
    // to the list around it.
    const QRect first = list->visualRect(list->rows().index(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_FALSE(p.isVisible());
    EXPECT_FALSE(p.hasModel());
    EXPECT_FALSE(mac.desktop().openedURLs().empty());
    // Only now are the waiting widgets deleted; until here the list exists, so its mouse handler
    // could return after the panel had closed.
    settle();
}

TEST_F(LauncherPanelViewTest, ThePanelsOwnPointerMovesRevealTheBar) {
    LauncherPanel& p = present();
    // One monitor for the application's own events and one for input elsewhere, both waiting since
    // presentation.
    ASSERT_EQ(p.monitorCount(), 2u);
    const QPoint inside(40, 20);
    QTest::mouseMove(window, inside);
    // The position within the widget stays at (40, 20) while the global one lies 5 points from the
    // start, past the 3 that are needed. So it is the global position that reveals the bar.
    QMouseEvent move(QEvent::MouseMove, QPointF(inside), QPointF(p.startPoint() + QPointF(5, 0)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // Sent to the bar's viewport, deep in the tree, since that is the widget under the pointer;
    // the move has to be noticed there as well.
    QCoreApplication::sendEvent(view().barView()->viewport(), &move);
    EXPECT_TRUE(model().revealed());
    // The model decides and the bar follows, so both are asked.
    EXPECT_TRUE(view().bar()->revealed());
}

TEST_F(LauncherPanelViewTest, AccessibilityReadsTheLabelsAndLeavesTheBadgeOut) {
    present();
    // One letter is enough to bring out the clear button, whose name is read below.
    type(QStringLiteral("s"));
    EXPECT_EQ(accessible(view().input())->text(QAccessible::Name), QStringLiteral("Søk i Ovinta"));
    ASSERT_TRUE(view().clearButton()->isVisible());
    EXPECT_EQ(accessible(view().clearButton())->text(QAccessible::Name), QStringLiteral("Nullstill søket"));

    // Out of accessibility while hidden and while it shows a hovered choice's shortcut.
    model().reset();
    const auto& buttons = model().buttons();
    ASSERT_GE(buttons.size(), 3u);
    // Goes from hidden to shown and back, so the middle round finds the badge on screen and still
    // reported as invisible and nameless.
    for (bool hovering : {false, true, false}) {
        SCOPED_TRACE(hovering);
        view().bar()->point(buttons[2].id, hovering);
        ASSERT_EQ(view().badge()->isVisibleTo(window), hovering);
        QAccessibleInterface* badge = accessible(view().badge());
        EXPECT_TRUE(badge->state().invisible);
        EXPECT_EQ(badge->text(QAccessible::Name), QString());
    }
}

TEST_F(LauncherPanelViewTest, AccessibilityReportsExactlyTheSelectedRow) {
    present();
    LauncherResultList* list = view().list();
    // Checks the model's index and then each row, so a row that wrongly stays selected fails as
    // surely as one that is missing. The interface is fetched anew at each call, because the rows
    // may have been reset since the last.
    const auto expectSelected = [&](int expected) {
        SCOPED_TRACE(expected);
        QAccessibleTableInterface* table = freshTable(list);
        ASSERT_TRUE(table);
        EXPECT_EQ(model().index(), expected);
        // The list has one column, so one selected cell means one selected row.
        EXPECT_EQ(table->selectedCellCount(), 1);
        for (int r = 0; r < list->rows().rowCount(); ++r)
            EXPECT_EQ(table->cellAt(r, 0)->state().selected, r == expected) << "row " << r;
    };

    type(QStringLiteral("e"));
    ASSERT_GE(list->rows().rowCount(), 3);
    expectSelected(0);
    // Two steps down from row 0 give row 2, and the step back below gives row 1.
    model().step(1);
    model().step(1);
    expectSelected(2);
    model().step(-1);
    expectSelected(1);
    // A new list of results selects its first row again.
    type(QStringLiteral("r"));
    ASSERT_GT(list->rows().rowCount(), 0);
    expectSelected(0);
    // Added to what is already typed, so the query is now "erzqxj" and the list is empty; then no
    // row may be reported as selected.
    type(QStringLiteral("zqxj"));
    ASSERT_EQ(list->rows().rowCount(), 0);
    EXPECT_EQ(freshTable(list)->selectedCellCount(), 0);
}

}  // namespace
}  // namespace ovinta::test
