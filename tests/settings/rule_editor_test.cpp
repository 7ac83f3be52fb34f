// The rule editor's working copy and decisions over a real store.
#include "settings/rule_editor.h"

#include "automation/store_fixture.h"

namespace ovinta::test {
namespace {

using Kind = ActionStep::Kind;
using Control = RuleEditor::Control;
using Trigger = AutomationRule::Trigger;
using Window = ActionStep::FolderWindow;

// Drives a RuleEditor over a real store and checks that edits stay in the editor's own copy until
// save() hands them over. Each store test launches the fixture first, since the editor takes the
// store by reference, then opens an editor on a rule from keyRule() and reads back the editor's
// copy or the store's list. Between them they cover saving and what blocks it, the operations on
// steps, and the controls and footers that follow from step kind and trigger. The chooser test at
// the end calls a static function and needs neither store nor editor.
class RuleEditorTest : public StoreTest {};

TEST_F(RuleEditorTest, NewRulesAreAppendedAndEditedOnesKeepTheirPlace) {
    AutomationRule first = keyRule("Første", 40), second = keyRule("Andre", 41);
    // The store holds `first` but not `fresh`, and that decides between the two modes below: an
    // unknown rule gives the creating titles and is appended at index 2, a known one is replaced
    // at index 0.
    launchWith({first, second});
    AutomationRule fresh = keyRule("Ny", 42);
    RuleEditor creating(fresh, *store);
    EXPECT_EQ(creating.title(), "Ny regel");
    EXPECT_EQ(creating.saveTitle(), "Opprett");
    EXPECT_TRUE(creating.save());
    ASSERT_EQ(store->rules().size(), 3u);
    EXPECT_EQ(store->rules()[2].id, fresh.id);

    RuleEditor editing(first, *store);
    EXPECT_EQ(editing.title(), "Rediger regel");
    EXPECT_EQ(editing.saveTitle(), "Lagre");
    editing.setName("Endret");
    EXPECT_EQ(store->rules()[0].name, "Første") << "nothing reaches the store before saving";
    EXPECT_TRUE(editing.save());
    EXPECT_EQ(store->rules()[0].name, "Endret");
    EXPECT_EQ(store->rules()[0].id, first.id);
}

TEST_F(RuleEditorTest, ProblemsAndRecordingDisableSaving) {
    launch();
    AutomationRule rule = keyRule();
    RuleEditor editor(rule, *store);
    EXPECT_EQ(editor.problem(), std::nullopt);
    EXPECT_TRUE(editor.canSave());
    // The rule is still valid here, so recording alone blocks saving. save() checks this itself
    // and returns false with the store left empty, so it does not rely on a disabled button.
    editor.setRecording(true);
    EXPECT_FALSE(editor.canSave());
    EXPECT_FALSE(editor.save());
    EXPECT_TRUE(store->rules().empty());
    editor.setRecording(false);
    // Copied from the untouched local rule, so the missing key is the only thing wrong. The editor
    // must then report the same problem the store gives for that rule, not a judgement of its own.
    KeyBinding none = rule.binding;
    none.key.reset();
    editor.setBinding(none);
    EXPECT_EQ(editor.problem(), store->problem(editor.rule()));
    EXPECT_TRUE(editor.problem());
    EXPECT_FALSE(editor.canSave());
}

TEST_F(RuleEditorTest, StepButtonsAndOperations) {
    launch();
    RuleEditor editor(keyRule(), *store);
    // Steps are addressed by id and not by index, so `a` and `b` keep naming the same steps after
    // moveUp() has swapped them.
    const QUuid a = editor.rule().steps[0].id;
    // A single step has nothing to be reordered with, so its buttons are hidden. They appear with
    // the second step and go away again once remove() leaves one.
    EXPECT_FALSE(editor.buttons(a).shown);
    editor.addStep();
    const QUuid b = editor.rule().steps[1].id;
    EXPECT_EQ(editor.rule().steps[1].kind, Kind::folder);
    EXPECT_TRUE(editor.buttons(a).shown);
    EXPECT_FALSE(editor.buttons(a).moveUpEnabled);
    EXPECT_TRUE(editor.buttons(b).moveUpEnabled);
    editor.moveUp(b);
    EXPECT_EQ(editor.rule().steps[0].id, b);
    editor.moveUp(b);
    EXPECT_EQ(editor.rule().steps[0].id, b) << "the first step stays first";
    editor.remove(a);
    ASSERT_EQ(editor.rule().steps.size(), 1u);
    EXPECT_FALSE(editor.buttons(b).shown);
}

TEST_F(RuleEditorTest, AKindChangeClearsTargetInputAndWindowMode) {
    launch();
    AutomationRule rule = keyRule();
    // A reference into the local rule, not into the editor's copy. Only its id is used after the
    // editor exists, and that id keeps working because a kind change leaves the step's id alone.
    ActionStep& s = rule.steps[0];
    s.kind = Kind::folder;
    s.target = existing();
    s.savedFolderWindow = Window::newWindow;
    s.shortcutName = "Lag GIF";
    s.passInput = true;
    RuleEditor editor(rule, *store);
    EXPECT_TRUE(RuleEditor::showsFinderNote(editor.rule().steps[0]));
    editor.setKind(s.id, Kind::app);
    EXPECT_EQ(editor.rule().steps[0].target, std::nullopt);
    EXPECT_FALSE(editor.rule().steps[0].passInput);
    EXPECT_EQ(editor.rule().steps[0].shortcutName, "Lag GIF");
    // Returning to the folder kind does not bring newWindow back: the change to app cleared it, so
    // folderWindow() falls back to system and the Finder note is gone.
    editor.setKind(s.id, Kind::folder);
    EXPECT_EQ(editor.rule().steps[0].folderWindow(), Window::system);
    EXPECT_FALSE(RuleEditor::showsFinderNote(editor.rule().steps[0]));
    editor.setFolderWindow(s.id, Window::reuse);
    EXPECT_TRUE(RuleEditor::showsFinderNote(editor.rule().steps[0]));
    // Choosing system is stored as no value at all, the same state as a step whose window mode was
    // never chosen.
    editor.setFolderWindow(s.id, Window::system);
    EXPECT_EQ(editor.rule().steps[0].savedFolderWindow, std::nullopt);
}

TEST_F(RuleEditorTest, ControlsFollowKindAndTriggerAndTheTriggerKeepsTargets) {
    struct Row {
        Kind kind;
        std::vector<Control> key, file;
    };
    // Each row lists the expected controls in display order, first for a key trigger and then for
    // a file trigger. Path, image and reveal can act on the new file, so their location gives way
    // to usesNewFile, while folder and app keep theirs.
    const Row rows[] = {
        {Kind::shortcut, {Control::shortcutField}, {Control::shortcutField, Control::passInputToggle}},
        {Kind::path, {Control::location}, {Control::usesNewFile}},
        {Kind::image, {Control::location}, {Control::usesNewFile}},
        {Kind::reveal, {Control::location}, {Control::usesNewFile}},
        {Kind::folder, {Control::location, Control::folderWindowPicker}, {Control::location, Control::folderWindowPicker}},
        {Kind::app, {Control::location}, {Control::location}},
    };
    launch();
    for (const Row& r : rows) {
        AutomationRule rule = keyRule();
        rule.steps[0].kind = r.kind;
        rule.steps[0].target = existing();
        RuleEditor editor(rule, *store);
        EXPECT_EQ(editor.controls(editor.rule().steps[0]), r.key);
        editor.setTrigger(Trigger::file);
        EXPECT_EQ(editor.controls(editor.rule().steps[0]), r.file);
        // The target must survive the trip to the file trigger and back, even for the kinds whose
        // location control was not shown in between.
        editor.setTrigger(Trigger::key);
        EXPECT_EQ(editor.rule().steps[0].target, existing());
    }
}

TEST_F(RuleEditorTest, FootersAndSheetHeight) {
    launch();
    AutomationRule rule = keyRule();
    rule.steps[0].kind = Kind::reveal;
    RuleEditor editor(rule, *store);
    EXPECT_EQ(editor.whenFooter(), "Gjelder mens Ovinta kjører og kan overstyre en snarvei i appen du bruker.");
    KeyBinding panel = rule.binding;
    panel.scope = KeyBinding::Scope::panel;
    editor.setBinding(panel);
    EXPECT_EQ(editor.whenFooter(), "Åpne appbytteren med ⌘Tab. Trykk deretter snarveien mens panelet er åpent.");
    // The binding still has panel scope at this point, so the file trigger's footer takes
    // precedence over the one for the scope.
    editor.setTrigger(Trigger::file);
    EXPECT_EQ(editor.whenFooter(),
              "Gjelder nye filer i denne mappen. Eksisterende filer og undermapper hoppes over.");
    EXPECT_EQ(editor.clipboardFooter(), std::nullopt) << "revealing copies nothing";
    // One copying step is enough: the image step brings the clipboard footer although the first
    // step still only reveals.
    editor.addStep();
    editor.setKind(editor.rule().steps[1].id, Kind::image);
    EXPECT_EQ(editor.clipboardFooter(), "Kopiering erstatter det som er på utklippstavlen. Originalfilen beholdes.");

    EXPECT_EQ(RuleEditor::sheetHeight(600), 510);
    // A height of 1000 gives the same 630 as an unknown height, while 600 gives the smaller 510.
    EXPECT_EQ(RuleEditor::sheetHeight(1000), 630);
    EXPECT_EQ(RuleEditor::sheetHeight(std::nullopt), 630);
}

TEST(RuleEditorChooser, RequestsByKindStartingInTheTargetsFolder) {
    using K = FileChooserRequest::Kind;
    EXPECT_EQ(RuleEditor::chooserRequest(Kind::app, std::nullopt),
              (FileChooserRequest{K::applications, false, "Velg", "/Applications"}));
    // The start is the folder that holds the target, so Notater.app opens its parent. Without a
    // target, the app kind starts in /Applications and reveal gets an empty start directory.
    EXPECT_EQ(RuleEditor::chooserRequest(Kind::app, QUrl::fromLocalFile("/Users/bruker/Apps/Notater.app")).startDirectory,
              "/Users/bruker/Apps");
    EXPECT_EQ(RuleEditor::chooserRequest(Kind::folder, std::nullopt).kind, K::folders);
    EXPECT_EQ(RuleEditor::chooserRequest(Kind::image, std::nullopt).kind, K::images);
    EXPECT_EQ(RuleEditor::chooserRequest(Kind::path, std::nullopt).kind, K::filesAndFolders);
    EXPECT_EQ(RuleEditor::chooserRequest(Kind::reveal, std::nullopt).startDirectory, "");
}

}  // namespace
}  // namespace ovinta::test
