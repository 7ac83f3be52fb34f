// Gallery cards: defaults, stored form, and the launcher's gallery favourites.
#include "arrangement_support.h"
#include "model/gallery_card.h"
#include "model/gallery_configuration.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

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
    EXPECT_EQ(c.columns, 2);
    EXPECT_EQ(c.rows, 2);
    EXPECT_EQ(c.iconSize(), 64);
    EXPECT_TRUE(c.shared);
    EXPECT_TRUE(c.items.isEmpty());
    EXPECT_FALSE(c.sourceBundleID);
    EXPECT_TRUE(c.showArtwork);
    EXPECT_TRUE(c.showProgress);
}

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

    c.setIconSize(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(c.iconSize(), 48.5);
}

GalleryCard ownList(GalleryCard::Layout layout, QList<QUrl> items) {
    GalleryCard c;
    c.layout = layout;
    c.shared = false;
    c.items = std::move(items);
    return c;
}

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
    layout.tiles[1].card = ownList(GalleryCard::Layout::single, three);
    layout.tiles[2].card = ownList(GalleryCard::Layout::icons, {file("/d"), file("/e")});
    GalleryCard sharedCard = ownList(GalleryCard::Layout::list, {file("/ignored")});
    sharedCard.shared = true;
    layout.tiles[3].card = sharedCard;
    layout.tiles[4].card = ownList(GalleryCard::Layout::list, {file("/song")});
    layout.tiles[5].card = ownList(GalleryCard::Layout::list, {file("/chat")});
    ASSERT_TRUE(layout.valid());
    config.arrangement = layout;
    EXPECT_EQ(config.launcherItems(), (QList<QUrl>{file("/Applications/Safari.app"), file("/Applications/Notes.app"),
                                                   file("/Users/ida/Downloads"), file("/a"), file("/d"), file("/e")}));

    layout.tiles[1].card->layout = GalleryCard::Layout::icons;
    config.arrangement = layout;
    EXPECT_EQ(config.launcherItems().mid(3), (QList<QUrl>{file("/a"), file("/b"), file("/c"), file("/d"), file("/e")}));
}

TEST(LauncherItems, RepeatsAndWebAddressesAndInvalidLayouts) {
    GalleryConfiguration config;
    config.files = {file("/x/Docs"), file("/x/./Docs"), file("/x/y/../Docs"), QUrl(QStringLiteral("https://example.org/x"))};
    EXPECT_EQ(config.launcherItems(), (QList<QUrl>{file("/x/Docs")}));
    config.files = {file("/x/./Docs"), file("/x/Docs")};
    EXPECT_EQ(config.launcherItems(), (QList<QUrl>{file("/x/./Docs")}));  // the first form stays

    config.files.clear();
    GalleryArrangement galleri = layoutOf({{W(), 0, 0, 4, 1}, {mod(M::files), 0, 1, 1, 1}});
    galleri.tiles[1].card = ownList(GalleryCard::Layout::list, {file("/galleri"), QUrl(QStringLiteral("https://x.no"))});
    GalleryArrangement focus = layoutOf({{W(), 0, 2, 4, 1}, {mod(M::files), 0, 1, 1, 1}, {mod(M::tabs), 0, 1, 1, 1}});
    focus.tiles[1].card = ownList(GalleryCard::Layout::list, {file("/fokus")});
    config.arrangement = galleri;
    config.focusArrangement = focus;  // overlapping: invalid, contributes nothing
    EXPECT_EQ(config.launcherItems(), (QList<QUrl>{file("/galleri")}));
    config.focusArrangement->tiles.pop_back();
    EXPECT_EQ(config.launcherItems(), (QList<QUrl>{file("/galleri"), file("/fokus")}));
}

}  // namespace
}  // namespace ovinta
