// The rules page, the editor sheet and the Apple Shortcut row on Qt's offscreen platform.
#include "settings/views/automation_settings_view.h"

#include "automation/store_fixture.h"
#include "platform/sim/scripted_file_chooser.h"
#include "settings/views/apple_shortcut_field_view.h"
#include "settings/views/content_unavailable_view.h"
#include "settings/views/form_row.h"
#include "settings/views/form_section.h"
#include "settings/views/glass_button.h"
#include "settings/local_key_monitors.h"
#include "settings/views/rule_key_picker_view.h"
#include "settings/views/segmented_picker.h"
#include "settings/views/settings_alert.h"
#include "settings/views/symbol_label.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>

namespace ovinta::test {
namespace {

// Runs the rules page as real widgets inside a window, over a launched store and with scripted
// services for choosing files and listing shortcuts. show() builds the model and the page, and
// tests then click widgets or call the model, settle, and look at the editor sheet, the alert or
// the store. Settling matters after each action, since the effects pass through both the runtime
// and Qt's event queue. The last test builds its page by hand, because it needs a service that
// show() does not set.
class AutomationSettingsViewTest : public StoreTest {
protected:
    // The visible height limits the editor sheet: the default 982 leaves it 630 high, while 600
    // brings it down to 510. The window is the page's parent and owns it, so page is a plain
    // pointer.
    AutomationSettingsView& show(const std::vector<AutomationRule>& rules, std::optional<double> visible = 982) {
        launchWith(rules);
        auto model = std::make_unique<AutomationSettings>(*store, defaults, AutomationSettings::Access{});
        RuleEditorView::Services services;
        services.chooser = &chooser;
        services.visibleHeight = visible;
        services.shortcutNames = [this]() -> Task<std::variant<QStringList, StepError>> { co_return names; };
        window.resize(900, 700);
        page = new AutomationSettingsView(std::move(model), std::move(services), &window);
        page->resize(700, 700);
        window.show();
        runtime.runUntilIdle();
        return *page;
    }
    // Searches only below the page and gives null when nothing has that name, which the tests also
    // use to prove that a widget is absent. The alert is looked up from the window instead.
    template <typename T = QWidget>
    T* find(const char* name) const {
        return page->findChild<T*>(name);
    }
    // The runtime goes first, so that Qt events posted by its tasks are handled in the same call.
    void settle() {
        runtime.runUntilIdle();
        QCoreApplication::processEvents();
    }

    QWidget window;
    AutomationSettingsView* page = nullptr;
    ScriptedFileChooser chooser;
    QStringList names{"Lag GIF", "Del skjermbilde"};
};

TEST_F(AutomationSettingsViewTest, EmptyLayoutOpensTheEditorOnANewFolderRule) {
    show({});
    ASSERT_TRUE(find("rulesEmpty"));
    EXPECT_FALSE(find("pauseRules"));
    auto* unavailable = page->findChild<ContentUnavailableView*>();
    ASSERT_TRUE(unavailable);
    EXPECT_EQ(unavailable->title(), "Lag din første regel");
    EXPECT_EQ(unavailable->symbol(), "bolt.circle");
    find<GlassButton>("newFileRule")->click();
    settle();
    RuleEditorView* sheet = page->editorSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->editor().rule().trigger, AutomationRule::Trigger::file);
    EXPECT_EQ(sheet->findChild<QLabel*>("editorTitle")->text(), "Ny regel");
    EXPECT_EQ(sheet->saveButton()->text(), "Opprett");
    // A new folder rule starts without a folder, so it cannot be saved yet and the problem line
    // says why.
    EXPECT_FALSE(sheet->saveButton()->isEnabled()) << "a folder rule without a folder has a problem";
    EXPECT_FALSE(sheet->problemLine()->text().isEmpty());
    EXPECT_EQ(sheet->size(), QSize(600, 630));
    // Escape cancels the sheet: the draft is dropped and the store stays empty.
    QTest::keyClick(sheet, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(page->editorSheet());
    EXPECT_TRUE(store->rules().empty());
}

TEST_F(AutomationSettingsViewTest, SectionsRowsAndTheEditorSheet) {
    AutomationRule key = keyRule("Tast");
    AutomationRule file = fileRule();
    file.name = "Skjermbilder";
    show({key, file}, 600);
    EXPECT_TRUE(find("pauseRules"));
    ASSERT_TRUE(find<FormSection>("keySection"));
    EXPECT_EQ(find<FormSection>("keySection")->header(), "Tastatursnarveier");
    EXPECT_EQ(find<FormSection>("fileSection")->header(), "Mapper");
    EXPECT_TRUE(find("rulesNote"));

    // "Ny regel …" always starts a keyboard rule; the sheet fits the screen.
    find<GlassButton>("newRule")->click();
    settle();
    ASSERT_TRUE(page->editorSheet());
    // With 600 visible the sheet gets 510 instead of its usual 630.
    EXPECT_EQ(page->editorSheet()->height(), 510);
    EXPECT_EQ(page->editorSheet()->editor().rule().trigger, AutomationRule::Trigger::key);
    page->editorSheet()->cancelButton()->click();
    settle();

    // Editing keeps the place; the kind change clears the folder's window mode note.
    page->model().edit(file.id);
    settle();
    RuleEditorView* sheet = page->editorSheet();
    ASSERT_TRUE(sheet);
    // An existing rule is saved with "Lagre"; a new one gets "Opprett".
    EXPECT_EQ(sheet->saveButton()->text(), "Lagre");
    EXPECT_TRUE(sheet->findChild<QLabel*>("usesNewFile"));
    sheet->editor().setName("Nytt navn");
    // Return acts as the save button, so the sheet closes and the new name reaches the store.
    QTest::keyClick(sheet, Qt::Key_Return);
    settle();
    EXPECT_FALSE(page->editorSheet());
    ASSERT_EQ(store->rules().size(), 2u);
    // Still at index 1: saving replaces the rule in its place and does not move or append it.
    EXPECT_EQ(store->rules()[1].name, "Nytt navn");
}

TEST_F(AutomationSettingsViewTest, FolderStepWindowModeNoteAndTheAppChooser) {
    AutomationRule rule = keyRule("Mappe");
    // A window mode of its own on the folder step is what brings up the note checked below.
    rule.steps[0].savedFolderWindow = ActionStep::FolderWindow::newWindow;
    show({rule});
    page->model().edit(rule.id);
    settle();
    RuleEditorView* sheet = page->editorSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->findChild<QLabel*>("finderNote"));
    auto* kind = sheet->findChild<QComboBox*>("stepKind");
    ASSERT_TRUE(kind);
    // Looks the entry up by the kind stored as its data, so the test depends on neither the order
    // nor the wording of the entries.
    const int app = kind->findData(int(ActionStep::Kind::app));
    kind->setCurrentIndex(app);
    // Qt sends activated only for a user's choice, not for setCurrentIndex(), so the test has to
    // emit it to be heard as a user.
    emit kind->activated(app);
    settle();
    // A folder makes no sense as an app, so changing the kind clears the target, and the folder's
    // note goes with it.
    EXPECT_EQ(sheet->editor().rule().steps[0].target, std::nullopt);
    EXPECT_FALSE(sheet->findChild<QLabel*>("finderNote"));
    auto* choose = sheet->findChild<GlassButton*>("chooseLocation");
    ASSERT_TRUE(choose);
    EXPECT_EQ(choose->text(), "Velg …");
    choose->click();
    ASSERT_EQ(chooser.requests().size(), 1u);
    // The chooser follows the step's new kind: it starts among the applications and accepts only
    // those.
    EXPECT_EQ(chooser.requests()[0].startDirectory, "/Applications");
    EXPECT_EQ(chooser.requests()[0].kind, FileChooserRequest::Kind::applications);
}

TEST_F(AutomationSettingsViewTest, ShortcutPopoverShowsOneContentAtATime) {
    // Declared before host, so that the view, which host deletes as its child, is gone before the
    // field it was given.
    AppleShortcutField field("", [this]() -> Task<std::variant<QStringList, StepError>> { co_return names; });
    QWidget host;
    auto* view = new AppleShortcutFieldView(field, &host);
    host.show();
    view->chooseButton()->click();
    EXPECT_TRUE(view->popover()->isVisible());
    EXPECT_EQ(view->popover()->size(), QSize(305, 230));
    // The load has not run yet, so the popover shows progress and no list; running the runtime
    // swaps the two.
    EXPECT_TRUE(view->progress()->isVisible());
    EXPECT_FALSE(view->list()->isVisible());
    runtime.runUntilIdle();
    EXPECT_TRUE(view->list()->isVisible());
    EXPECT_FALSE(view->progress()->isVisible());
    EXPECT_EQ(view->list()->count(), 2);
    // Calls the signal directly, as a click on the second name would, so the choice must fill both
    // the model and the text field and close the popover.
    view->list()->itemClicked(view->list()->item(1));
    EXPECT_EQ(field.name(), "Del skjermbilde");
    EXPECT_EQ(view->nameField()->text(), "Del skjermbilde");
    EXPECT_FALSE(view->popover()->isVisible());
}

// The menu of a rule's row, by its action's text.
void trigger(QWidget* row, const char* text) {
    auto* more = row->findChild<GlassButton*>("ruleOptions");
    // A failed assertion here leaves only this helper, not the calling test, which goes on with
    // its next line.
    ASSERT_TRUE(more && more->popupMenu());
    for (QAction* action : more->popupMenu()->actions())
        if (action->text() == QString::fromUtf8(text)) {
            action->trigger();
            return;
        }
    // Reached only when no entry has the text, since a match returns from the loop.
    FAIL() << text;
}

TEST_F(AutomationSettingsViewTest, DuplicateOpensTheCopyAndDeleteAsksFirst) {
    AutomationRule key = keyRule("Tast");
    show({key});
    auto* row = page->findChild<GlassButton*>("ruleOptions")->parentWidget();
    trigger(row, "Dupliser …");
    settle();
    RuleEditorView* sheet = page->editorSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->editor().rule().name, "Tast – kopi");
    EXPECT_FALSE(sheet->editor().rule().enabled);
    EXPECT_NE(sheet->editor().rule().id, key.id);
    sheet->cancelButton()->click();
    settle();
    EXPECT_EQ(store->rules().size(), 1u);

    struct Case {
        bool confirm;
        std::size_t left;
    };
    // Cancelling comes first, because the rule must still be there for the round that confirms.
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        // Looked up anew in each round, so the loop does not rely on the page keeping the same row
        // widgets.
        row = page->findChild<GlassButton*>("ruleOptions")->parentWidget();
        trigger(row, "Slett …");
        settle();
        // The alert is found from the window, not from the page.
        auto* alert = window.findChild<SettingsAlert*>();
        ASSERT_TRUE(alert && alert->isVisible());
        EXPECT_EQ(alert->title(), "Slett regelen?");
        EXPECT_EQ(alert->message(), "«Tast» fjernes fra Ovinta. Filene dine beholdes.");
        (c.confirm ? alert->confirmButton() : alert->cancelButton())->click();
        settle();
        EXPECT_EQ(store->rules().size(), c.left) << c.confirm;
        EXPECT_FALSE(page->model().deletion());
    }
}

TEST_F(AutomationSettingsViewTest, AKeyboardRuleRecordsItsKeyInTheEditor) {
    AutomationRule key = keyRule("Tast");
    std::vector<bool> told;
    // The monitors hang on the window and stand in for the system's key events: dispatch() hands
    // an event to whoever is listening and returns true when it was taken.
    auto* monitors = new LocalKeyMonitors(&window);
    launchWith({key});
    auto model = std::make_unique<AutomationSettings>(*store, defaults, AutomationSettings::Access{});
    RuleEditorView::Services services;
    // Notes each time recording is switched on or off, for the check of the whole sequence near
    // the end.
    services.recordingShortcut = [&told](bool on) { told.push_back(on); };
    window.resize(900, 700);
    page = new AutomationSettingsView(std::move(model), std::move(services), &window);
    window.show();
    settle();
    page->model().edit(key.id);
    settle();
    RuleEditorView* sheet = page->editorSheet();
    ASSERT_TRUE(sheet && sheet->keyPicker());
    RuleKeyPickerView* picker = sheet->keyPicker();
    ASSERT_TRUE(picker->scopeRow() && picker->sideRow()) << "every control in the editor";
    EXPECT_EQ(picker->keyButton()->text(), "⌥⌘K");
    picker->keyButton()->click();
    // The button shows the current binding, and clicking it starts recording, which blocks saving
    // until a key or Escape ends it.
    settle();
    EXPECT_TRUE(sheet->editor().recording());
    EXPECT_FALSE(sheet->saveButton()->isEnabled()) << "no saving while recording";
    // Escape goes to the recorder, not to the sheet's cancel.
    EXPECT_TRUE(monitors->dispatch(KeyEvent{true, 53, 0, "\x1b", "\x1b", false}));
    settle();
    EXPECT_TRUE(page->editorSheet());
    // A cancelled recording leaves the binding as it was.
    EXPECT_EQ(sheet->editor().rule().binding, key.binding);
    picker->keyButton()->click();
    EXPECT_TRUE(monitors->dispatch(KeyEvent{true, 1, 0x100000, "s", "s", false}));
    settle();
    EXPECT_EQ(sheet->editor().rule().binding.label(), "⌘S");
    // ⌘S draws a warning in the scope the rule starts with. Visibility is asked relative to the
    // sheet, so it does not depend on whether the sheet's own parents are shown.
    EXPECT_TRUE(picker->warning()->isVisibleTo(sheet));
    // The second segment is the panel scope, where the same key needs no warning.
    picker->scopePicker()->activated(1);
    settle();
    EXPECT_EQ(sheet->editor().rule().binding.scope, KeyBinding::Scope::panel);
    EXPECT_FALSE(picker->warning()->isVisibleTo(sheet));
    picker->toggle(3)->click();  // ⌘ off
    settle();
    // Without ⌘ the binding has no modifier left, so there is no side to choose and the row hides.
    EXPECT_FALSE(picker->sideRow()->isVisibleTo(sheet));
    // Two recordings, each reported as on and then off: the first ended by Escape, the second by
    // the recorded key.
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
    sheet->cancelButton()->click();
    settle();
    // Key, scope and modifier were all changed, but only in the draft, so cancelling leaves the
    // stored binding alone.
    EXPECT_EQ(store->rules()[0].binding, key.binding);
}

}  // namespace
}  // namespace ovinta::test
