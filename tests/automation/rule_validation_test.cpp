// Whether a rule may be active, on the real file system.
#include "automation/automation_rule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using Kind = ActionStep::Kind;
using Key = ShortcutOptions::Key;

// Each test gets a fresh instance, so each works in a temporary folder of its own with one
// subfolder and one empty file. FolderRules depends on this, since it deletes the subfolder
// midway.
class RuleValidation : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT, because ASSERT returns from the function and does not compile in
    // a constructor. The file stays on disk when `file` closes at the end of the scope.
    RuleValidation() {
        QDir(dir.path()).mkdir("Mappe");
        QFile file(dir.filePath("notat.txt"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QUrl folder() const { return QUrl::fromLocalFile(dir.filePath("Mappe")); }
    QUrl file() const { return QUrl::fromLocalFile(dir.filePath("notat.txt")); }
    // A well-formed local URL to a name the constructor does not create, so a failure comes from
    // the lookup on disk and not from the form of the URL.
    QUrl missing() const { return QUrl::fromLocalFile(dir.filePath("borte")); }

    // Leaving out the target gives no URL at all, a different case from missing(), whose URL is
    // set but leads nowhere.
    ActionStep step(Kind kind, std::optional<QUrl> target = std::nullopt, QString shortcut = {}) const {
        ActionStep s;
        s.kind = kind;
        s.target = std::move(target);
        s.shortcutName = std::move(shortcut);
        return s;
    }
    // The defaults give a rule that passes, so a test can spoil one thing and know what caused the
    // message. The trigger keeps its default, and two calls must give different ids, or the
    // overlap test would take its rules for one and the same.
    AutomationRule keyRule(std::uint64_t modifiers = 0x100000, KeyBinding::CommandSide side = KeyBinding::CommandSide::either) const {
        AutomationRule r;
        r.binding = KeyBinding{KeyBinding::Scope::global, Key{40, "K"}, modifiers, side};
        r.steps = {step(Kind::folder, folder())};
        return r;
    }
    // The binding is left as constructed, without a key; FolderRules checks that this does not
    // matter for such a rule.
    AutomationRule fileRule(std::vector<ActionStep> steps) const {
        AutomationRule r;
        r.trigger = AutomationRule::Trigger::file;
        r.directory = folder();
        r.steps = std::move(steps);
        return r;
    }
    // Folds "no problem" into an empty string so that expectations are plain text comparisons.
    // Layout options and the last flag are fixed here; the panel test calls rule.problem itself
    // because it has to vary them.
    static QString problem(const AutomationRule& rule, const std::vector<AutomationRule>& rules = {}) {
        return rule.problem(rules, ShortcutOptions{}, false).value_or(QString());
    }

    QTemporaryDir dir;
};

// A step is judged alone, with a flag for whether a folder rule will hand it a file. Copying a
// path without a target passes with the flag true, but with false the same step is told to choose
// a target.
TEST_F(RuleValidation, StepProblems) {
    const QString shortcutName = "Velg eller skriv inn navnet på en Apple-snarvei.";
    struct Row {
        const char* name;
        ActionStep step;
        bool newFile;
        QString problem;
    };
    // Targets are tested for existence, not type, which is why an app step accepts a folder. A
    // shortcut is judged by its name after trimming: "  -h" fails because the hyphen comes first
    // once the blanks are gone, while "a-b" passes. An existing target does not rescue a blank
    // name.
    const Row rows[] = {
        {"folder that exists", step(Kind::folder, folder()), false, ""},
        {"folder target may be a file", step(Kind::folder, file()), false, ""},
        {"app target is only tested for existence", step(Kind::app, folder()), false, ""},
        {"folder that is gone", step(Kind::folder, missing()), false, "Velg et eksisterende mål for «Åpne mappe»."},
        {"app without target", step(Kind::app), true, "Velg et eksisterende mål for «Åpne app»."},
        {"web address", step(Kind::app, QUrl("https://example.com/")), false, "Velg et eksisterende mål for «Åpne app»."},
        {"copy path without target, from a folder rule", step(Kind::path), true, ""},
        {"copy path without target, from a key", step(Kind::path), false, "Velg et eksisterende mål for «Kopier filbane»."},
        {"reveal with a missing target, from a folder rule", step(Kind::reveal, missing()), true, ""},
        {"copy image with a file, from a key", step(Kind::image, file()), false, ""},
        {"shortcut with words in blanks", step(Kind::shortcut, std::nullopt, "  Lag GIF \n"), false, ""},
        {"shortcut name of blanks", step(Kind::shortcut, file(), " \t\n"), false, shortcutName},
        {"shortcut name beginning with a hyphen", step(Kind::shortcut, std::nullopt, "  -h"), false, shortcutName},
        {"hyphen inside the name", step(Kind::shortcut, std::nullopt, "a-b"), true, ""},
    };
    for (const Row& r : rows) {
        // Puts the row's name in the failure message; EXPECT then lets the remaining rows run.
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.step.problem(r.newFile).value_or(QString()), r.problem);
    }
}

TEST_F(RuleValidation, FolderRules) {
    EXPECT_EQ(problem(fileRule({step(Kind::path)})), "");
    AutomationRule copyImage = fileRule({step(Kind::folder, missing()), step(Kind::image)});
    // The image check comes before any step problem; all, image and screenshot files pass it.
    copyImage.fileKind = AutomationRule::FileKind::movie;
    EXPECT_EQ(problem(copyImage), "Velg bilder eller skjermbilder for å kopiere et bilde.");
    // The step with the missing folder has to go, or its own message would appear as soon as the
    // image check passes.
    copyImage.steps = {step(Kind::image)};
    for (auto kind : {AutomationRule::FileKind::all, AutomationRule::FileKind::image, AutomationRule::FileKind::screenshot}) {
        copyImage.fileKind = kind;
        EXPECT_EQ(problem(copyImage), "");
    }

    // One message covers a plain file, a path that is gone, no URL and a web address: the
    // directory must be an existing local folder.
    const QString chooseFolder = "Velg en mappe å følge.";
    AutomationRule rule = fileRule({step(Kind::path)});
    rule.directory = file();
    EXPECT_EQ(problem(rule), chooseFolder);
    rule.directory = missing();
    EXPECT_EQ(problem(rule), chooseFolder);
    rule.directory.reset();
    EXPECT_EQ(problem(rule), chooseFolder);
    rule.directory = QUrl("https://example.com/");
    EXPECT_EQ(problem(rule), chooseFolder);
    rule.directory = folder();
    // The URL is unchanged and only the disk differs, so this shows that the folder is looked up
    // at each call. From here on folder() leads nowhere, and the rules below must avoid it.
    ASSERT_TRUE(QDir(folder().toLocalFile()).removeRecursively());
    EXPECT_EQ(problem(rule), chooseFolder);

    // A folder rule's binding plays no part, and a keyboard rule's folder none.
    AutomationRule noKey = fileRule({step(Kind::path)});
    // Replaces the deleted folder that fileRule filled in with the temporary root, which still
    // exists.
    noKey.directory = QUrl::fromLocalFile(dir.path());
    EXPECT_FALSE(noKey.binding.key);
    EXPECT_EQ(problem(noKey), "");
    AutomationRule key = keyRule();
    key.directory = missing();
    key.fileKind = AutomationRule::FileKind::movie;
    // The default step of keyRule points at the deleted folder. An image step with movie files
    // would be refused in a folder rule, so passing here shows that the file kind is ignored too.
    key.steps = {step(Kind::image, file())};
    EXPECT_EQ(problem(key), "");
}

TEST_F(RuleValidation, KeyboardRules) {
    AutomationRule rule = keyRule();
    EXPECT_EQ(problem(rule), "");
    rule.binding.modifiers = 0x20000;
    EXPECT_EQ(problem(rule), "Velg minst én av ⌘, ⌥ og ⌃ sammen med tasten.");
    rule = keyRule();
    rule.steps.clear();
    EXPECT_EQ(problem(rule), "Legg til minst én handling.");
    // The steps are still empty, so two faults compete and the missing key is reported before the
    // missing action.
    rule.binding.key.reset();
    EXPECT_EQ(problem(rule), "Velg en tast.");
    rule = keyRule();
    // The second and third steps are both faulty; the message belongs to the earlier one.
    rule.steps = {step(Kind::folder, folder()), step(Kind::path), step(Kind::shortcut)};
    EXPECT_EQ(problem(rule), "Velg et eksisterende mål for «Kopier filbane».");
}

TEST_F(RuleValidation, OverlapsWithOtherEnabledKeyboardRules) {
    AutomationRule left = keyRule(0x100000, KeyBinding::CommandSide::left);
    AutomationRule right = keyRule(0x100000, KeyBinding::CommandSide::right);
    AutomationRule either = keyRule();
    either.name = "Skjermbilder";
    // The same key and modifiers may be shared when one rule wants the left side and the other the
    // right. A rule for either side collides with both.
    EXPECT_EQ(problem(left, {left, right}), "");
    EXPECT_EQ(problem(right, {left, right}), "");
    EXPECT_EQ(problem(left, {left, either}), "Snarveien brukes allerede av «Skjermbilder».");
    // The search must go on past `right`, which does not collide, to reach `either`.
    EXPECT_EQ(problem(left, {right, either}), "Snarveien brukes allerede av «Skjermbilder».");
    // The other rule is named by its title.
    either.name.clear();
    EXPECT_EQ(problem(left, {either}), QStringLiteral("Snarveien brukes allerede av «%1».").arg(either.title()));

    // A rule never overlaps itself, a disabled rule is never reported, nor reported as overlapping.
    EXPECT_EQ(problem(either, {either}), "");
    // The copy keeps the id, and identity goes by id, not by name or content. Once it gets a new
    // id below, the same binding counts as a collision.
    AutomationRule copy = either;
    copy.name = "Kopi";
    EXPECT_EQ(problem(either, {copy}), "");
    copy.id = QUuid::createUuid();
    EXPECT_EQ(problem(either, {either, copy}), "Snarveien brukes allerede av «Kopi».");
    AutomationRule disabled = either;
    disabled.id = QUuid::createUuid();
    disabled.enabled = false;
    EXPECT_EQ(problem(either, {disabled}), "");
    EXPECT_EQ(problem(disabled, {either}), "");
    // A folder rule holding the same binding is no keyboard rule.
    AutomationRule folderRule = fileRule({step(Kind::path)});
    folderRule.binding = either.binding;
    EXPECT_EQ(problem(either, {folderRule}), "");
}

TEST_F(RuleValidation, PanelRulesAgainstTheKeyboardLayout) {
    ShortcutOptions options;
    options.back = ShortcutOptions::Back::aboveTab;
    // The key that counts as taken follows the last argument: with false, code 50 is taken and
    // code 10 is free; with true it is the other way round.
    AutomationRule rule = keyRule();
    rule.binding.scope = KeyBinding::Scope::panel;
    rule.binding.key = Key{50, "`"};
    const QString taken = "Denne kombinasjonen brukes allerede i appbytteren.";
    EXPECT_EQ(rule.problem({}, options, false), taken);
    EXPECT_EQ(rule.problem({}, options, true), std::nullopt);
    rule.binding.key = Key{10, "§"};
    EXPECT_EQ(rule.problem({}, options, false), std::nullopt);
    EXPECT_EQ(rule.problem({}, options, true), taken);
}

}  // namespace
}  // namespace ovinta
