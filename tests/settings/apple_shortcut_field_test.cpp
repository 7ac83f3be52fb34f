// The Apple Shortcut chooser's state: one load per opening, the search, the four contents.
#include "settings/apple_shortcut_field.h"

#include "support/virtual_runtime.h"

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

using Content = AppleShortcutField::Content;

// Drives one AppleShortcutField through a scripted loader that runs as a coroutine on the test's
// runtime, so a test can look at the field both before and after a load ends. A test sets answer,
// calls open(), sees the loading content and then lets runUntilIdle() deliver the names or the
// error. The loader reads answer when it runs, not when the field is built, so the value can
// change between two openings. field is initialised before answer and loads, so the loader must
// not run during construction.
class AppleShortcutFieldTest : public RuntimeTest {
protected:
    AppleShortcutField field{"Skrevet", [this]() -> Task<std::variant<QStringList, StepError>> {
                                 ++loads;
                                 co_return answer;
                             }};
    std::variant<QStringList, StepError> answer = QStringList{"Lag GIF", "Endre størrelse 10", "Del skjermbilde"};
    int loads = 0;
};

TEST_F(AppleShortcutFieldTest, SearchFiltersTheLoadedNamesIgnoringCase) {
    field.open();
    EXPECT_EQ(field.content(), Content::loading);
    runtime.runUntilIdle();
    EXPECT_EQ(field.content(), Content::list);
    EXPECT_EQ(field.filtered(), (QStringList{"Lag GIF", "Endre størrelse 10", "Del skjermbilde"}));
    struct Row {
        const char* query;
        QStringList shown;
        Content content;
    };
    // "STØRRELSE" has to find "størrelse", so ignoring case must cover ø too. "e" drops only "Lag
    // GIF", and a search without hits turns the content from list to empty.
    const Row rows[] = {
        {"gif", {"Lag GIF"}, Content::list},
        {"STØRRELSE", {"Endre størrelse 10"}, Content::list},
        {"e", {"Endre størrelse 10", "Del skjermbilde"}, Content::list},
        {"finnes ikke", {}, Content::empty},
    };
    for (const Row& r : rows) {
        field.setQuery(r.query);
        EXPECT_EQ(field.filtered(), r.shown) << r.query;
        EXPECT_EQ(field.content(), r.content) << r.query;
    }
}

TEST_F(AppleShortcutFieldTest, AnEmptyListAndAFailureShowTheirOwnTexts) {
    answer = QStringList{};
    field.open();
    runtime.runUntilIdle();
    EXPECT_EQ(field.content(), Content::empty);
    answer = StepError::message("Verktøyet feilet.");
    field.open();
    runtime.runUntilIdle();
    EXPECT_EQ(field.content(), Content::failed);
    EXPECT_TRUE(field.failed());
    EXPECT_EQ(field.name(), "Skrevet") << "the typed name stays usable";
}

TEST_F(AppleShortcutFieldTest, ChoosingReplacesTheNameAndReopeningStartsAfresh) {
    field.open();
    runtime.runUntilIdle();
    field.setQuery("del");
    // The index counts in the filtered list: "del" leaves one name, so 0 means "Del skjermbilde"
    // and not the first loaded name, "Lag GIF".
    field.choose(0);
    EXPECT_EQ(field.name(), "Del skjermbilde");
    EXPECT_FALSE(field.showing());

    field.open();
    EXPECT_TRUE(field.showing());
    EXPECT_EQ(field.query(), "");
    EXPECT_EQ(field.content(), Content::loading);
    runtime.runUntilIdle();
    // One load for each of the two openings; the search and the choice added none.
    EXPECT_EQ(loads, 2);

    // Closing without a choice keeps the name; a load still under way is dropped.
    field.open();
    field.close();
    runtime.runUntilIdle();
    // No value at all: neither the dropped load's answer nor the names from the opening before it
    // remain.
    EXPECT_EQ(field.names(), std::nullopt);
    EXPECT_EQ(field.name(), "Del skjermbilde");
}

}  // namespace
}  // namespace ovinta::test
