/*
 * Checks automation rules both as values in memory and in their stored JSON form. The same raw
 * texts of the enums serve in the summaries and in the JSON, so changing one alters what the user
 * reads and also which saved rules can be decoded. The storage tests encode rules, parse the bytes
 * into Qt's JSON types, change single fields there and decode the result again. Reading is strict:
 * unknown keys and absent optional fields are accepted, while one bad value rejects the whole
 * array.
 */
#include "automation/automation_rule.h"

#include "runtime/json_coding.h"
#include "runtime/localization.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using Kind = ActionStep::Kind;
using FolderWindow = ActionStep::FolderWindow;
using Rules = std::vector<AutomationRule>;

// Without a `mode` the saved field stays absent, which is not the same stored value as an explicit
// `system`.
ActionStep step(Kind kind, std::optional<QUrl> target = std::nullopt,
                std::optional<FolderWindow> mode = std::nullopt) {
    ActionStep s;
    s.kind = kind;
    s.target = std::move(target);
    s.savedFolderWindow = mode;
    return s;
}

// Goes through the real encoder and then into Qt's types, so tests can inspect and edit single
// fields. If encoding fails, the failure is recorded and the array is empty.
QJsonArray storedArray(const Rules& rules) {
    auto bytes = encodeJson(rules);
    EXPECT_TRUE(bytes);
    return QJsonDocument::fromJson(bytes.value_or(QByteArray())).array();
}

TEST(AutomationRule, ANewRuleAndItsStep) {
    // Two rules are made because ids must differ between rules and also between their first steps;
    // a constant default id would pass with only one.
    const AutomationRule a, b;
    EXPECT_FALSE(a.id.isNull());
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(a.name, "");
    EXPECT_TRUE(a.enabled);
    EXPECT_EQ(a.trigger, AutomationRule::Trigger::key);
    EXPECT_EQ(a.binding, KeyBinding{});
    EXPECT_FALSE(a.binding.key);
    EXPECT_FALSE(a.directory);
    EXPECT_EQ(a.fileKind, AutomationRule::FileKind::all);
    // An ASSERT, since the next line reads the first step.
    ASSERT_EQ(a.steps.size(), 1u);
    const ActionStep& s = a.steps[0];
    EXPECT_FALSE(s.id.isNull());
    EXPECT_NE(s.id, b.steps[0].id);
    EXPECT_EQ(s.kind, Kind::folder);
    EXPECT_FALSE(s.target);
    EXPECT_EQ(s.shortcutName, "");
    EXPECT_FALSE(s.passInput);
    EXPECT_FALSE(s.savedFolderWindow);
    // The saved mode is absent, but the accessor answers `system`, so callers need not handle the
    // missing case.
    EXPECT_EQ(s.folderWindow(), FolderWindow::system);
}

TEST(AutomationRule, StoredTextsAndTheirOrder) {
    // These texts are what saved rules contain. Rewording one makes rules saved with the old text
    // unreadable, because decoding accepts exact raw values only.
    const std::vector<QString> kinds{"Åpne mappe",   "Åpne app",       "Kjør Apple-snarvei",
                                     "Kopier filbane", "Kopier bilde", "Vis i Finder"};
    std::vector<QString> seen;
    for (Kind k : allCases<Kind>()) seen.push_back(rawValue(k));
    EXPECT_EQ(seen, kinds);
    seen.clear();
    for (auto m : allCases<FolderWindow>()) seen.push_back(rawValue(m));
    EXPECT_EQ(seen, (std::vector<QString>{"La Finder bestemme", "Samme vindu når Finder er aktiv", "Alltid nytt vindu"}));
    seen.clear();
    for (auto t : allCases<AutomationRule::Trigger>()) seen.push_back(rawValue(t));
    EXPECT_EQ(seen, (std::vector<QString>{"Tastatursnarvei", "Ny fil i mappe"}));
    seen.clear();
    for (auto f : allCases<AutomationRule::FileKind>()) seen.push_back(rawValue(f));
    EXPECT_EQ(seen, (std::vector<QString>{"Alle filer", "Skjermbilder fra macOS", "Bilder", "Videoer"}));

    std::vector<bool> consumes;
    for (Kind k : allCases<Kind>()) consumes.push_back(ActionStep::consumesFile(k));
    // In the order of `kinds`: copying a path, copying an image and revealing consume the file. A
    // shortcut does not, although it can be given the file through `passInput`.
    EXPECT_EQ(consumes, (std::vector<bool>{false, false, false, true, true, true}));
}

TEST(AutomationRule, StepSummaries) {
    const QUrl downloads = QUrl::fromLocalFile("/Users/bruker/Downloads");
    // The target is there only to show that the summary leaves it out.
    ActionStep shortcut = step(Kind::shortcut, QUrl::fromLocalFile("/tmp/ignored.txt"));
    shortcut.shortcutName = " Lag GIF ";
    ActionStep blankShortcut = step(Kind::shortcut);
    struct Row {
        ActionStep step;
        const char* summary;
    };
    // A closing slash does not change the folder's name, and the root, which has no last part, is
    // shown as "/". The Finder mode is added only when it differs from `system`, so an explicit
    // `system` and an absent mode read the same.
    const Row rows[] = {
        {step(Kind::folder, downloads, FolderWindow::newWindow), "Åpne mappe · Downloads · Alltid nytt vindu"},
        {step(Kind::folder, QUrl("file:///Users/bruker/Downloads/"), FolderWindow::reuse),
         "Åpne mappe · Downloads · Samme vindu når Finder er aktiv"},
        {step(Kind::folder, downloads, FolderWindow::system), "Åpne mappe · Downloads"},
        {step(Kind::folder, downloads), "Åpne mappe · Downloads"},
        {step(Kind::folder), "Åpne mappe"},
        {step(Kind::path), "Kopier filbane"},
        // The mode belongs to folder steps only.
        {step(Kind::app, QUrl::fromLocalFile("/Applications/Safari.app"), FolderWindow::newWindow), "Åpne app · Safari.app"},
        {step(Kind::reveal, QUrl::fromLocalFile("/")), "Vis i Finder · /"},
        // A shortcut shows its name as stored and never its target.
        {shortcut, "Kjør Apple-snarvei ·  Lag GIF "},
        {blankShortcut, "Kjør Apple-snarvei"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.step.summary(), QString::fromUtf8(r.summary));
}

TEST(AutomationRule, TitleAndSummary) {
    AutomationRule rule;
    rule.name = " \n Skjermbilder\t";
    EXPECT_EQ(rule.title(), "Skjermbilder");

    // A name of nothing but blanks counts as no name, so the title is built from the step
    // summaries, joined by arrows.
    rule.name = "  \n ";
    rule.steps = {step(Kind::folder, QUrl::fromLocalFile("/Users/bruker/Downloads"), FolderWindow::newWindow),
                  step(Kind::path)};
    EXPECT_EQ(rule.title(), "Åpne mappe · Downloads · Alltid nytt vindu → Kopier filbane");
    // With neither name nor steps nothing is left to build from, and the title is empty; a caller
    // has to expect that.
    rule.steps.clear();
    EXPECT_EQ(rule.title(), "");

    // 786432 is 262144 + 524288, the macOS flags for Control and Option, hence the ⌃⌥ before the
    // key's own label.
    rule.binding = *decodeJson<KeyBinding>(
        R"({"scope":"Globalt","key":{"code":49,"label":"Mellomrom"},"modifiers":786432,"side":"Begge"})");
    EXPECT_EQ(rule.binding.label(), "⌃⌥Mellomrom");
    EXPECT_EQ(rule.summary(), "⌃⌥Mellomrom · Globalt");
    // A binding without a key still has a scope, so the summary asks for a key and names the scope
    // after it.
    rule.binding = KeyBinding{};
    rule.binding.scope = KeyBinding::Scope::panel;
    EXPECT_EQ(rule.summary(), "Velg tast … · I appbytteren");

    // A folder rule's summary ignores its binding.
    rule.trigger = AutomationRule::Trigger::file;
    rule.fileKind = AutomationRule::FileKind::screenshot;
    rule.directory = QUrl::fromLocalFile("/Users/bruker/Desktop");
    EXPECT_EQ(rule.summary(), "Skjermbilder fra macOS · Desktop");
    rule.directory.reset();
    EXPECT_EQ(rule.summary(), "Skjermbilder fra macOS · Velg mappe");
}

TEST(AutomationRule, AbsentFieldsAreLeftOutAndReadBackAbsentOrNull) {
    AutomationRule rule;
    rule.steps = {step(Kind::path)};
    const QJsonArray array = storedArray({rule});
    ASSERT_EQ(array.size(), 1);
    const QJsonObject object = array[0].toObject();
    EXPECT_FALSE(object.contains("directory"));
    const QJsonObject stepObject = object["steps"].toArray()[0].toObject();
    EXPECT_FALSE(stepObject.contains("target"));
    EXPECT_FALSE(stepObject.contains("savedFolderWindow"));
    // `keys()` returns the names sorted, so this fixes which fields are written, not their order
    // in the file.
    EXPECT_EQ(object.keys(), (QStringList{"binding", "enabled", "fileKind", "id", "name", "steps", "trigger"}));
    // Ids are stored in upper case without braces. The form with braces is refused when read, as
    // the test of faults shows.
    EXPECT_EQ(object["id"].toString(), rule.id.toString(QUuid::WithoutBraces).toUpper());

    EXPECT_EQ(decodeJson<Rules>(QJsonDocument(array).toJson()), Rules{rule});
    // An explicit null must mean the same as a missing key for the optional fields. Both forms
    // decode to a rule equal to the original.
    QJsonObject withNulls = object;
    withNulls["directory"] = QJsonValue::Null;
    QJsonObject nullStep = stepObject;
    nullStep["target"] = QJsonValue::Null;
    nullStep["savedFolderWindow"] = QJsonValue::Null;
    withNulls["steps"] = QJsonArray{nullStep};
    EXPECT_EQ(decodeJson<Rules>(QJsonDocument(QJsonArray{withNulls}).toJson()), Rules{rule});
}

TEST(AutomationRule, EveryFieldSurvivesTheStoredForm) {
    // Nearly every field is moved away from its default; a field the coder forgot would come back
    // as the default and break the comparison.
    AutomationRule rule;
    rule.name = "Skjermbilder";
    rule.enabled = false;
    rule.trigger = AutomationRule::Trigger::file;
    rule.binding = KeyBinding{KeyBinding::Scope::panel, ShortcutOptions::Key{40, "K"}, 0x180000,
                              KeyBinding::CommandSide::right};
    rule.directory = QUrl::fromLocalFile("/Users/bruker/Skrivebord/Skjerm bilder");
    rule.fileKind = AutomationRule::FileKind::movie;
    ActionStep shortcut = step(Kind::shortcut, QUrl::fromLocalFile("/tmp/x"));
    shortcut.shortcutName = "Lag GIF";
    shortcut.passInput = true;
    rule.steps = {step(Kind::folder, QUrl::fromLocalFile("/Users/bruker/Downloads"), FolderWindow::reuse), shortcut};
    // A default rule goes along so that one array holds both present and absent optional fields.
    AutomationRule other;
    const Rules rules{rule, other};
    auto bytes = encodeJson(rules);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(decodeJson<Rules>(*bytes), rules);
    // Folders are stored as full file URLs: the space becomes %20, and the slashes are not
    // escaped.
    EXPECT_TRUE(bytes->contains(R"("directory":"file:///Users/bruker/Skrivebord/Skjerm%20bilder")")) << bytes->constData();
    EXPECT_TRUE(bytes->contains(R"("savedFolderWindow":"Samme vindu når Finder er aktiv")"));
}

// One fault anywhere makes the whole array unreadable.
TEST(AutomationRule, OneFaultMakesTheArrayUnreadable) {
    AutomationRule first, second;
    // The second rule now has two steps, and the edits below reach its last one. A reader that
    // skipped bad entries would still return the sound first rule, which must not happen.
    second.steps.push_back(step(Kind::path));
    const QJsonArray good = storedArray({first, second});
    // The unedited array has to decode, or the failures below would prove nothing.
    ASSERT_TRUE(decodeJson<Rules>(QJsonDocument(good).toJson()));

    // Applies one edit to the second rule or its last step and returns the new JSON. Qt's JSON
    // types are values, so `good` stays unchanged and every row starts from the same sound array.
    auto withSecond = [&](const std::function<void(QJsonObject& rule, QJsonObject& lastStep)>& edit) {
        QJsonArray array = good;
        QJsonObject rule = array[1].toObject();
        QJsonArray steps = rule["steps"].toArray();
        QJsonObject last = steps.last().toObject();
        // Kept for comparison after the edit. Without it, the row that turns `steps` into an
        // object would have its fault overwritten by the valid array.
        const QJsonValue before = rule["steps"];
        edit(rule, last);
        steps.replace(steps.size() - 1, last);
        // The edited step goes back in unless the edit replaced the steps themselves.
        if (rule["steps"] == before) rule["steps"] = steps;
        array.replace(1, rule);
        return QJsonDocument(array).toJson();
    };
    struct Row {
        const char* name;
        std::function<void(QJsonObject&, QJsonObject&)> edit;
    };
    // Raw values must match exactly: "bilder" fails against "Bilder" only by its first letter, and
    // "Tastatur" is just the start of a valid text. Types are strict too, so the number 1 is not
    // read as true. A null is refused for `enabled`, though it is allowed for optional fields.
    const Row rows[] = {
        {"a step without passInput", [](QJsonObject&, QJsonObject& s) { s.remove("passInput"); }},
        {"passInput as a number", [](QJsonObject&, QJsonObject& s) { s["passInput"] = 1; }},
        {"a trigger that is no raw value", [](QJsonObject& r, QJsonObject&) { r["trigger"] = "Tastatur"; }},
        {"an unknown file kind", [](QJsonObject& r, QJsonObject&) { r["fileKind"] = "bilder"; }},
        {"an unknown step kind", [](QJsonObject&, QJsonObject& s) { s["kind"] = "Åpne Mappe"; }},
        {"an unknown Finder mode", [](QJsonObject&, QJsonObject& s) { s["savedFolderWindow"] = "Nytt vindu"; }},
        {"an unknown scope", [](QJsonObject& r, QJsonObject&) {
             // The nested object is a copy, so it has to be put back after the change.
             QJsonObject b = r["binding"].toObject();
             b["scope"] = "Overalt";
             r["binding"] = b;
         }},
        {"a rule without enabled", [](QJsonObject& r, QJsonObject&) { r.remove("enabled"); }},
        {"enabled as null", [](QJsonObject& r, QJsonObject&) { r["enabled"] = QJsonValue::Null; }},
        {"an invalid rule id", [](QJsonObject& r, QJsonObject&) { r["id"] = "not-a-uuid"; }},
        {"an invalid step id", [](QJsonObject&, QJsonObject& s) { s["id"] = "{" + s["id"].toString() + "}"; }},
        {"a folder that is no URL", [](QJsonObject& r, QJsonObject&) { r["directory"] = "file://[::1"; }},
        {"a target that is no URL", [](QJsonObject&, QJsonObject& s) { s["target"] = ""; }},
        {"steps as an object", [](QJsonObject& r, QJsonObject&) { r["steps"] = QJsonObject(); }},
        {"a fractional modifier", [](QJsonObject& r, QJsonObject&) {
             QJsonObject b = r["binding"].toObject();
             // Modifiers must be whole numbers; the half is an error and is not rounded away.
             b["modifiers"] = 1048576.5;
             r["binding"] = b;
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(decodeJson<Rules>(withSecond(r.edit)));
    }
    // Unknown keys are ignored.
    EXPECT_TRUE(decodeJson<Rules>(withSecond([](QJsonObject& r, QJsonObject& s) {
        // One unknown key in the rule and one in the step, since both levels must ignore what they
        // do not know.
        r["colour"] = "red";
        s["extra"] = 1;
    })));
}

}  // namespace
}  // namespace ovinta
