// Gallery cards: defaults, stored form, the held numbers of a tile, and the launcher's gallery
// favourites.
#include "arrangement_support.h"
#include "json_path.h"
#include "model/gallery_card.h"
#include "model/gallery_configuration.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

namespace ovinta {
namespace {

using namespace test;

QUrl file(const char* path) { return QUrl::fromLocalFile(QString::fromUtf8(path)); }

TEST(GalleryCard, Defaults) {
    const GalleryCard c;
    EXPECT_EQ(c.layout, GalleryCard::Layout::list);
    EXPECT_TRUE(c.showHeader);
    EXPECT_TRUE(c.showNames);
    EXPECT_TRUE(c.automatic);
    EXPECT_EQ(c.columns(), 2);
    EXPECT_EQ(c.rows(), 2);
    EXPECT_EQ(c.iconSize(), 64);
    EXPECT_TRUE(c.shared);
    EXPECT_TRUE(c.items.isEmpty());
    EXPECT_FALSE(c.sourceBundleID);
    EXPECT_TRUE(c.showArtwork);
    EXPECT_TRUE(c.showProgress);
}

// A card writes all its fields, and sourceBundleID is the only one that may be missing: 12 keys
// when it is set, one fewer when it is not. On reading, an absent key and an explicit null both
// mean no source.
TEST(GalleryCard, StoredForm) {
    GalleryCard c;
    c.layout = GalleryCard::Layout::icons;
    c.items = {file("/Users/ida/Docs"), QUrl(QStringLiteral("https://example.org/"))};
    c.sourceBundleID = QStringLiteral("com.openai.chat");
    c.setIconSize(48.5);
    const QJsonObject o = toJsonValue(c)->toObject();
    EXPECT_EQ(o.keys().size(), 12);
    EXPECT_EQ(o.value("layout"), QJsonValue("Ikoner"));
    EXPECT_EQ(o.value("items").toArray()[0], QJsonValue("file:///Users/ida/Docs"));
    EXPECT_EQ(fromJsonValue<GalleryCard>(o), c);

    QJsonObject noSource = o;
    noSource.remove("sourceBundleID");
    EXPECT_FALSE(toJsonValue(GalleryCard())->toObject().contains("sourceBundleID"));
    EXPECT_EQ(fromJsonValue<GalleryCard>(noSource)->sourceBundleID, std::nullopt);
    QJsonObject nullSource = o;
    nullSource.insert("sourceBundleID", QJsonValue::Null);
    EXPECT_EQ(fromJsonValue<GalleryCard>(nullSource)->sourceBundleID, std::nullopt);

    struct Case {
        const char* name;
        std::function<void(QJsonObject&)> spoil;
    };
    // Each case breaks one field of a fresh copy of the valid object, so a refusal can only come
    // from that field. Nothing is repaired: 2.5 columns are not rounded, and one bad item rejects
    // the card instead of being skipped.
    const Case cases[] = {
        {"no showProgress", [](QJsonObject& j) { j.remove("showProgress"); }},
        {"unknown layout", [](QJsonObject& j) { j.insert("layout", "Rutenett"); }},
        {"columns not whole", [](QJsonObject& j) { j.insert("columns", 2.5); }},
        {"item that is no address", [](QJsonObject& j) { j.insert("items", QJsonArray{"::"}); }},
        {"item not a string", [](QJsonObject& j) { j.insert("items", QJsonArray{3}); }},
        {"shared as text", [](QJsonObject& j) { j.insert("shared", "true"); }},
    };
    for (const Case& k : cases) {
        QJsonObject spoiled = o;
        k.spoil(spoiled);
        EXPECT_FALSE(fromJsonValue<GalleryCard>(spoiled)) << k.name;
    }

    // A NaN is ignored, and the card keeps the 48.5 set earlier.
    c.setIconSize(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(c.iconSize(), 48.5);
}

// Getters hold an out-of-range number to its limits, but the object keeps the number as stored and
// writes that back. Opening and saving a configuration therefore never rewrites extreme values.
TEST(GalleryConfiguration, StoredExtremesAreHeldWhenReadAndKeptWhenSaved) {
    // A files tile with a card, its own content zoom and sizing overrides, as tile 1 of the board.
    GalleryArrangement layout = layoutOf({{W(), 0, 0, 4, 1}, {mod(M::files), 0, 1, 2, 1}});
    Tile& tile = layout.tiles[1];
    tile.card = GalleryCard();
    tile.setContentScale(1.2);
    tile.sizing = WidgetSizing(32, 4, 8);
    GalleryConfiguration config;
    config.arrangement = layout;
    const QJsonObject base = QJsonDocument::fromJson(encodeJson(config).value_or("{}")).object();
    // If the configuration does not decode to two tiles, this records a failure and returns an
    // empty tile, so nothing indexes past the end of the list.
    const auto read = [](const QByteArray& bytes) {
        auto c = decodeJson<GalleryConfiguration>(bytes);
        EXPECT_TRUE(c && c->arrangement && c->arrangement->tiles.size() == 2);
        return c && c->arrangement && c->arrangement->tiles.size() == 2 ? c->arrangement->tiles[1] : Tile();
    };
    // Checks both sides of the rule on the same bytes: what the getters report, and that decoding
    // and encoding again gives identical text. If the held value were saved, an icon size of 1e308
    // would come back as 240 and the bytes would differ.
    const auto roundTrip = [&](const QJsonObject& o, auto&& check) {
        const QByteArray bytes = QJsonDocument(o).toJson(QJsonDocument::Compact);
        check(read(bytes));
        EXPECT_EQ(encodeJson(decodeJson<GalleryConfiguration>(bytes).value_or(GalleryConfiguration())), bytes)
            << "the stored value is saved as it was";
    };

    struct Number {
        const char* path;  // inside tile 1
        std::function<double(const Tile&)> read;
        double low, high;  // the range it reads held to
        double justOut;    // a value just outside that range
    };
    // The fallback of -1 lies outside all five ranges, so a value lost in reading cannot pass for
    // a held one. Most entries step just over the upper limit, while sizing/icon uses 0.99 to test
    // the lower one.
    const Number numbers[] = {
        {"card/iconSize", [](const Tile& t) { return t.card->iconSize(); }, 1, 240, 240.5},
        {"contentScale", [](const Tile& t) { return t.contentScale().value_or(-1); }, 0.75, 1.75, 1.76},
        {"sizing/icon", [](const Tile& t) { return t.sizing->icon().value_or(-1); }, 1, 240, 0.99},
        {"sizing/padding", [](const Tile& t) { return t.sizing->padding().value_or(-1); }, 0, 16, 16.5},
        {"sizing/gap", [](const Tile& t) { return t.sizing->gap().value_or(-1); }, 0, 60, 60.5},
    };
    for (const Number& n : numbers) {
        const QString path = QStringLiteral("arrangement/tiles/1/") + QString::fromUtf8(n.path);
        // The tiny positive value separates the two kinds of lower limit: 1e-308 is raised to 1
        // for an icon size, but stays 1e-308 for padding and gap, whose ranges start at 0.
        for (double stored : {-1e308, 1e308, 1e-308, n.justOut}) {
            roundTrip(test::replacedAt(base, path, stored), [&](const Tile& t) {
                ASSERT_TRUE(t.card && t.sizing) << n.path;
                EXPECT_EQ(n.read(t), std::clamp(stored, n.low, n.high)) << n.path << " stored as " << stored;
            });
        }
    }

    struct Count {
        const char* path;
        std::function<qint64(const GalleryCard&)> read;
        qint64 high;  // read held to 1...high
    };
    const Count counts[] = {
        {"columns", [](const GalleryCard& c) { return c.columns(); }, 6},
        {"rows", [](const GalleryCard& c) { return c.rows(); }, 4},
    };
    // The counts are stored as qint64, not double, so the extremes reach the file exactly. For
    // columns, the smallest qint64 and 0 both read as 1, while 7 and the largest both read as 6.
    for (const Count& n : counts) {
        const QString path = QStringLiteral("arrangement/tiles/1/card/") + QString::fromUtf8(n.path);
        for (qint64 stored :
             {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), qint64(0), n.high + 1}) {
            roundTrip(test::replacedAt(base, path, stored), [&](const Tile& t) {
                ASSERT_TRUE(t.card) << n.path;
                EXPECT_EQ(n.read(*t.card), std::clamp<qint64>(stored, 1, n.high)) << n.path << " stored as " << stored;
            });
        }
    }
}

// Builds a card with shared switched off, which is what makes its own items count for the
// launcher.
GalleryCard ownList(GalleryCard::Layout layout, QList<QUrl> items) {
    GalleryCard c;
    c.layout = layout;
    c.shared = false;
    c.items = std::move(items);
    return c;
}

// The launcher list starts with the shared apps, then the shared files, and then the items of the
// cards in tile order.
TEST(LauncherItems, SharedListsAndCards) {
    GalleryConfiguration config;
    config.apps = {file("/Applications/Safari.app"), file("/Applications/Notes.app")};
    config.files = {file("/Users/ida/Downloads")};
    EXPECT_EQ(config.launcherItems(),
              (QList<QUrl>{file("/Applications/Safari.app"), file("/Applications/Notes.app"), file("/Users/ida/Downloads")}));

    const QList<QUrl> three = {file("/a"), file("/b"), file("/c")};
    GalleryArrangement layout = layoutOf({{W(), 0, 0, 4, 1},
                                          {mod(M::files), 0, 1, 1, 1},
                                          {Block::instance(M::files, QUuid::createUuid()), 1, 1, 1, 1},
                                          {mod(M::shortcuts), 2, 1, 1, 1},
                                          {mod(M::music), 3, 1, 1, 1},
                                          {mod(M::conversations), 0, 2, 1, 1}});
    // A card in the single layout offers only its first item, so /a appears while /b and /c do
    // not.
    layout.tiles[1].card = ownList(GalleryCard::Layout::single, three);
    layout.tiles[2].card = ownList(GalleryCard::Layout::icons, {file("/d"), file("/e")});
    GalleryCard sharedCard = ownList(GalleryCard::Layout::list, {file("/ignored")});
    // A shared card shows the common lists, so the items it still holds are left out.
    sharedCard.shared = true;
    layout.tiles[3].card = sharedCard;
    // Music and conversations have no bookmarks, so the items on their cards are skipped even
    // though shared is off.
    layout.tiles[4].card = ownList(GalleryCard::Layout::list, {file("/song")});
    layout.tiles[5].card = ownList(GalleryCard::Layout::list, {file("/chat")});
    ASSERT_TRUE(layout.valid());
    config.arrangement = layout;
    EXPECT_EQ(config.launcherItems(), (QList<QUrl>{file("/Applications/Safari.app"), file("/Applications/Notes.app"),
                                                   file("/Users/ida/Downloads"), file("/a"), file("/d"), file("/e")}));

    // Changing only the layout to icons brings in all three items. mid(3) skips the two apps and
    // the shared file, which are unchanged.
    layout.tiles[1].card->layout = GalleryCard::Layout::icons;
    config.arrangement = layout;
    EXPECT_EQ(config.launcherItems().mid(3), (QList<QUrl>{file("/a"), file("/b"), file("/c"), file("/d"), file("/e")}));
}

// Repeats are found by cleaned path: "/x/./Docs" and "/x/y/../Docs" both reduce to "/x/Docs". Web
// addresses are dropped, since only local files belong in the launcher list.
TEST(LauncherItems, RepeatsAndWebAddressesAndInvalidLayouts) {
    GalleryConfiguration config;
    config.files = {file("/x/Docs"), file("/x/./Docs"), file("/x/y/../Docs"), QUrl(QStringLiteral("https://example.org/x"))};
    EXPECT_EQ(config.launcherItems(), (QList<QUrl>{file("/x/Docs")}));
    config.files = {file("/x/./Docs"), file("/x/Docs")};
    EXPECT_EQ(config.launcherItems(), (QList<QUrl>{file("/x/./Docs")}));  // the first form stays

    config.files.clear();
    GalleryArrangement galleri = layoutOf({{W(), 0, 0, 4, 1}, {mod(M::files), 0, 1, 1, 1}});
    galleri.tiles[1].card = ownList(GalleryCard::Layout::list, {file("/galleri"), QUrl(QStringLiteral("https://x.no"))});
    // The files and tabs tiles both sit on 0,1, and that overlap is the only thing wrong with this
    // layout.
    GalleryArrangement focus = layoutOf({{W(), 0, 2, 4, 1}, {mod(M::files), 0, 1, 1, 1}, {mod(M::tabs), 0, 1, 1, 1}});
    focus.tiles[1].card = ownList(GalleryCard::Layout::list, {file("/fokus")});
    config.arrangement = galleri;
    config.focusArrangement = focus;  // overlapping: invalid, contributes nothing
    EXPECT_EQ(config.launcherItems(), (QList<QUrl>{file("/galleri")}));
    // Removing the tabs tile ends the overlap. The Fokus card now counts, and its item follows
    // those from the Galleri board.
    config.focusArrangement->tiles.pop_back();
    EXPECT_EQ(config.launcherItems(), (QList<QUrl>{file("/galleri"), file("/fokus")}));
}

}  // namespace
}  // namespace ovinta
