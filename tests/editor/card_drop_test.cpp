// Dropping files onto a bookmark card: the collection of the items' addresses (late and failing
// providers scripted), the drop target's answer and badge on virtual time, and the messages.
#include "editor/card_drop_target.h"
#include "editor/card_file_drop.h"
#include "editor/mime_item_provider.h"
#include "editor_fixture.h"
#include "support/virtual_runtime.h"

#include <QMimeData>

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;
using M = GalleryModule;
using Kind = CardDropResult::Kind;

QUrl file(const char* path) { return QUrl::fromLocalFile(QString::fromUtf8(path)); }

// A provider that answers when the test says so.
class ScriptedProvider final : public ItemProvider {
public:
    // The callback is only stored, so a test decides when, in which order and whether at all each
    // item completes.
    void loadURL(std::function<void(std::optional<QUrl>)> done) override { done_ = std::move(done); }
    void answer(std::optional<QUrl> url) {
        // The callback leaves the member before it runs, and the member is cleared explicitly
        // because a moved-from std::function has no defined content. A second answer() therefore
        // finds nothing to call.
        auto done = std::move(done_);
        done_ = nullptr;
        if (done) done(std::move(url));
    }
    // True only while a load is waiting; it turns false again once answer() has taken the
    // callback.
    bool asked() const { return bool(done_); }

private:
    std::function<void(std::optional<QUrl>)> done_;
};

std::vector<std::shared_ptr<ScriptedProvider>> providers(size_t n) {
    std::vector<std::shared_ptr<ScriptedProvider>> out;
    for (size_t i = 0; i < n; ++i) out.push_back(std::make_shared<ScriptedProvider>());
    return out;
}

// The result shares ownership of the same objects under their base type, so a test keeps the
// concrete pointers and can answer after the items have been handed over.
ItemProviders asItems(const std::vector<std::shared_ptr<ScriptedProvider>>& scripted) {
    return {scripted.begin(), scripted.end()};
}

class CardDropTest : public EditorTest {
protected:
    // Both drop tiles start without a card, side by side below the window row. A card found on one
    // of them later was therefore written by a drop.
    CardDropTest() {
        galleri({Tile(Block::windows(), 0, 0, 4, 1), Tile(module(M::files), 0, 1, 2, 1),
                 Tile(module(M::shortcuts), 2, 1, 2, 1)});
    }
    // Drops one provider per address, all answering at once.
    bool dropNow(CardDropTarget& target, const QList<QUrl>& urls) {
        auto scripted = providers(size_t(urls.size()));
        const bool accepted = target.drop(asItems(scripted));
        // The answers must follow drop(), because it is the drop that asks the providers; one
        // answered earlier would have no callback and its address would be lost. Running the
        // runtime to idle then delivers the collected list.
        for (qsizetype i = 0; i < urls.size(); ++i) scripted[size_t(i)]->answer(urls[i]);
        runtime.runUntilIdle();
        return accepted;
    }
    // Dereferences the tile and its card unchecked, so it may be used only after a drop has given
    // that tile a card.
    const GalleryCard& cardOf(M m) { return *editor->layout().tile(module(m))->card; }

    VirtualRuntime runtime;
};

TEST_F(CardDropTest, AnswersInAnyOrderReachTheCardInTheProvidersOrder) {
    auto scripted = providers(3);
    std::optional<QList<QUrl>> got;
    CardFileDrop::start(asItems(scripted), [&got](QList<QUrl> urls) { got = std::move(urls); });
    const QUrl one = file("/a/1"), two = file("/a/2"), three = file("/a/3");
    scripted[2]->answer(three);
    scripted[0]->answer(one);
    runtime.runUntilIdle();
    // Two of the three answers are in, and even with the runtime idle nothing is handed over: the
    // list comes once, when the last provider has answered.
    EXPECT_FALSE(got);
    scripted[1]->answer(two);
    runtime.runUntilIdle();
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, (QList<QUrl>{one, two, three}));
}

// A failed load leaves no gap and does not shift the order: answers 1, none, 3 give the list 1, 3.
// When every load fails, the completion still runs, with an empty list, so the drop target can
// show an answer instead of waiting.
TEST_F(CardDropTest, FailedLoadsAreLeftOutAndAllFailingAnswersInvalid) {
    struct Case {
        const char* name;
        std::vector<std::optional<QUrl>> answers;
        QList<QUrl> handed;
    } cases[] = {
        {"one fails", {file("/a/1"), std::nullopt, file("/a/3")}, {file("/a/1"), file("/a/3")}},
        {"all fail", {std::nullopt, std::nullopt}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto scripted = providers(c.answers.size());
        std::optional<QList<QUrl>> got;
        CardFileDrop::start(asItems(scripted), [&got](QList<QUrl> urls) { got = std::move(urls); });
        for (size_t i = 0; i < c.answers.size(); ++i) scripted[i]->answer(c.answers[i]);
        runtime.runUntilIdle();
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, c.handed);
    }
    CardDropTarget target(editor.get(), module(M::files), 12);
    auto scripted = providers(2);
    // The drop is accepted although no address will come of it. Acceptance is decided before the
    // providers answer, and the failure shows only later in result().
    ASSERT_TRUE(target.drop(asItems(scripted)));
    for (auto& p : scripted) p->answer(std::nullopt);
    runtime.runUntilIdle();
    ASSERT_TRUE(target.result());
    EXPECT_EQ(*target.result(), CardDropResult::invalid());
    EXPECT_EQ(target.result()->message(M::files), QStringLiteral("Velg en fil eller mappe"));
    EXPECT_EQ(target.feedback()->tint(), CardDropFeedback::Tint::orange);
}

TEST_F(CardDropTest, ADropIsAppendedAndAnsweredWithItsMessage) {
    struct Case {
        const char* name;
        M module;
        QList<QUrl> urls;
        CardDropResult result;
        const char* message;
    } cases[] = {
        {"one new file", M::files, {file("/Users/ada/rapport.pdf")}, CardDropResult::added("rapport.pdf", 1),
         "La til rapport.pdf"},
        {"two new files", M::files, {file("/Users/ada/x.txt"), file("/Users/ada/y.txt")},
         CardDropResult::added("x.txt", 2), "2 lagt til"},
        {"a document on shortcuts", M::shortcuts, {file("/Users/ada/rapport.pdf")}, CardDropResult::invalid(),
         "Velg en app"},
        {"a web link on files", M::files, {QUrl(QStringLiteral("https://example.com"))}, CardDropResult::invalid(),
         "Velg en fil eller mappe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new target, so receipt() starts over and must read 1, while the editor
        // and its cards carry over from case to case.
        CardDropTarget target(editor.get(), module(c.module), 12);
        EXPECT_TRUE(dropNow(target, c.urls));
        ASSERT_TRUE(target.result());
        EXPECT_EQ(*target.result(), c.result);
        EXPECT_EQ(target.result()->message(c.module), QString::fromUtf8(c.message));
        EXPECT_EQ(target.receipt(), 1);
    }
    // The cases add up on the shared editor: one file from the first, two from the second and none
    // from the refused web link make three.
    EXPECT_EQ(cardOf(M::files).items.size(), 3);
}

// Without a result the badge is the hint for a drag in progress; with one it is the answer, which
// moves to the bottom and has the fainter fill. The last case has no module and is worded as for
// files.
TEST_F(CardDropTest, TheMessagesAndBadgesOfEveryAnswer) {
    struct Case {
        CardDropFeedback feedback;
        CardDropFeedback::Tint tint;
        const char* symbol;
        const char* text;
    } cases[] = {
        {{M::shortcuts, 12, std::nullopt}, CardDropFeedback::Tint::green, "plus.circle.fill", "Slipp apper her"},
        {{M::files, 12, std::nullopt}, CardDropFeedback::Tint::green, "plus.circle.fill", "Slipp her"},
        {{M::files, 12, CardDropResult::selected("Kart.app")}, CardDropFeedback::Tint::green, "checkmark.circle.fill",
         "Viser Kart.app"},
        {{M::files, 12, CardDropResult::duplicate()}, CardDropFeedback::Tint::cyan, "info.circle.fill",
         "Finnes allerede på kortet"},
        {{std::nullopt, 12, CardDropResult::invalid()}, CardDropFeedback::Tint::orange,
         "exclamationmark.triangle.fill", "Velg en fil eller mappe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.feedback.tint(), c.tint);
        EXPECT_EQ(c.feedback.symbol(), QString::fromUtf8(c.symbol));
        EXPECT_EQ(c.feedback.text(), QString::fromUtf8(c.text));
        EXPECT_EQ(c.feedback.atBottom(), c.feedback.result.has_value());
        EXPECT_EQ(c.feedback.fillOpacity(), c.feedback.result ? 0.045 : 0.18);
    }
    EXPECT_EQ(CardDropTarget::animation(false), 120ms);
    EXPECT_EQ(CardDropTarget::animation(true), Duration::zero());
}

TEST_F(CardDropTest, TheBadgeStaysUntilOnePointEightSecondsAfterTheLatestDrop) {
    CardDropTarget target(editor.get(), module(M::files), 12);
    dropNow(target, {file("/Users/ada/a.txt")});
    runtime.advance(1s);
    dropNow(target, {file("/Users/ada/a.txt")});
    EXPECT_EQ(*target.result(), CardDropResult::duplicate());
    EXPECT_EQ(target.receipt(), 2);
    runtime.advance(1790ms);
    EXPECT_TRUE(target.result());
    runtime.advance(20ms);
    EXPECT_FALSE(target.result());
    EXPECT_FALSE(target.feedback());
}

TEST_F(CardDropTest, ADragOverAnAnswerShowsTheHintAtOnce) {
    CardDropTarget target(editor.get(), module(M::files), 12);
    dropNow(target, {file("/Users/ada/a.txt")});
    ASSERT_TRUE(target.feedback());
    EXPECT_TRUE(target.feedback()->result);
    // A new drag discards the previous answer at once instead of waiting out its time, and the
    // feedback falls back to the hint. Once the drag leaves there is neither, as the old answer
    // does not return.
    target.setTargeted(true);
    EXPECT_FALSE(target.result());
    ASSERT_TRUE(target.feedback());
    EXPECT_FALSE(target.feedback()->result);
    EXPECT_EQ(target.feedback()->text(), QStringLiteral("Slipp her"));
    target.setTargeted(false);
    EXPECT_FALSE(target.feedback());
    // A drop without items is refused.
    EXPECT_FALSE(target.drop({}));
}

TEST_F(CardDropTest, OnlyFilesAndShortcutsTilesTakeDrops) {
    for (M m : {M::music, M::conversations, M::tabs, M::quit}) EXPECT_FALSE(CardDropTarget::accepts(module(m)));
    EXPECT_FALSE(CardDropTarget::accepts(Block::windows()));
    EXPECT_TRUE(CardDropTarget::accepts(module(M::files)));
    // A further tile of an accepted module, told apart by its own identifier, takes drops like the
    // plain one.
    EXPECT_TRUE(CardDropTarget::accepts(Block::instance(M::shortcuts, QUuid::createUuid())));
}

// The target is built on a plain pointer to an editor that the fixture owns, and either can go
// first while a load or the badge's timer is pending. Three orders are played: editor gone before
// the answer, target gone before the answer, and editor gone before the badge expires.
TEST_F(CardDropTest, LoadsThatCompleteAfterTheEditEndedDoNothing) {
    auto target = std::make_unique<CardDropTarget>(editor.get(), module(M::files), 12);
    auto scripted = providers(1);
    target->drop(asItems(scripted));
    editor.reset();
    scripted[0]->answer(file("/Users/ada/a.txt"));
    runtime.runUntilIdle();
    EXPECT_FALSE(target->result());

    // The target gone before the answer: nothing runs on it.
    open(false);
    target = std::make_unique<CardDropTarget>(editor.get(), module(M::files), 12);
    scripted = providers(1);
    target->drop(asItems(scripted));
    target.reset();
    scripted[0]->answer(file("/Users/ada/a.txt"));
    runtime.runUntilIdle();
    // The editor outlived the target here, and its files tile still has no card, so the late
    // address was not written.
    EXPECT_FALSE(editor->layout().tile(module(M::files))->card);

    // The badge's time runs out after the edit ended: it is left alone.
    target = std::make_unique<CardDropTarget>(editor.get(), module(M::files), 12);
    dropNow(*target, {file("/Users/ada/a.txt")});
    editor.reset();
    runtime.advance(2s);
    // Two seconds exceed the badge's 1.8, yet the result stays, because the timer does nothing
    // once the editor is gone.
    EXPECT_TRUE(target->result());
}

TEST_F(CardDropTest, AQtDropGivesOneProviderPerAddressAnsweringOnTheMainExecutor) {
    QMimeData data;
    // A web address gets a provider too. Collecting does not filter by kind; a files card refuses
    // such an address only when the drop is judged.
    data.setUrls({file("/Users/ada/a.txt"), QUrl(QStringLiteral("https://example.com/b"))});
    ASSERT_TRUE(MimeItemProvider::carriesURLs(data));
    const ItemProviders items = MimeItemProvider::of(data);
    ASSERT_EQ(items.size(), 2u);
    std::optional<QList<QUrl>> got;
    CardFileDrop::start(items, [&got](QList<QUrl> urls) { got = std::move(urls); });
    // The answers are not given inside start() but wait for the runtime to run, so the caller is
    // never re-entered during the drop.
    EXPECT_FALSE(got);
    runtime.runUntilIdle();
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, data.urls());
}

}  // namespace
}  // namespace ovinta::test
