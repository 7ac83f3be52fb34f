// The style book: loading, writing on every assignment, saved layouts and the built-in finishes.
#include "model/style_book.h"
#include "platform/sim/memory_defaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

const QString styleKey = QStringLiteral("gallery.style");
const QString favoritesKey = QStringLiteral("gallery.favorites");

// A key without data reads as empty bytes, so a missing write shows as a failed comparison instead
// of an access to an empty optional.
QByteArray stored(const MemoryDefaults& d, const QString& key) { return d.data(key).value_or(QByteArray()); }

TEST(StyleBook, StartsWithANewStyleAndWritesNothing) {
    MemoryDefaults defaults;
    StyleBook book(defaults);
    EXPECT_EQ(book.current(), GalleryStyle());
    EXPECT_TRUE(book.saved().isEmpty());
    EXPECT_EQ(defaults.writeCount(), 0);
}

TEST(StyleBook, LoadsStoredValues) {
    GalleryStyle style;
    style.setIconSize(88);
    SavedStyle saved{QUuid::createUuid(), QStringLiteral("Kveld"), style};
    // Values given to the constructor are not counted as writes, so the zero at the end shows that
    // loading does not store anything back.
    MemoryDefaults defaults({{styleKey, *encodeJson(style)}, {favoritesKey, *encodeJson(QList<SavedStyle>{saved})}});
    StyleBook book(defaults);
    EXPECT_EQ(book.current(), style);
    ASSERT_EQ(book.saved().size(), 1);
    EXPECT_EQ(book.saved().front(), saved);
    EXPECT_EQ(defaults.writeCount(), 0);
}

TEST(StyleBook, UnreadableStyleFallsBackAndIsKeptAsideOnTheFirstWrite) {
    // This is valid JSON that still fails to decode as a style. The fallback covers the whole
    // style, not just the layout, so each property checked below has its default.
    const QByteArray bad = "{\"layout\":\"Kompakt rad\"}";
    MemoryDefaults defaults(DefaultsDictionary{{styleKey, DefaultsValue(bad)}});
    StyleBook book(defaults);
    const GalleryStyle fresh;
    EXPECT_EQ(book.current(), fresh);
    EXPECT_EQ(book.current().finish, PanelFinish::klar());
    EXPECT_EQ(book.current().layout, GalleryStyle::Layout::row);
    EXPECT_EQ(book.current().iconSize(), 76);
    EXPECT_EQ(book.current().radius(), 36);
    EXPECT_TRUE(book.current().automaticCorners());
    EXPECT_EQ(stored(defaults, styleKey), bad);  // stays until a change

    GalleryStyle next = book.current();
    next.setGap(9);
    // The first assignment does two things: it puts the old bytes under the key with ".unreadable"
    // added, and it stores the new style under the usual key. Until then the unreadable value is
    // the only copy.
    book.setCurrent(next);
    EXPECT_EQ(stored(defaults, styleKey + ".unreadable"), bad);
    EXPECT_EQ(decodeJson<GalleryStyle>(stored(defaults, styleKey)), next);

    // Only the first write keeps it; a later one does not overwrite the kept bytes.
    book.setCurrent(GalleryStyle());
    EXPECT_EQ(stored(defaults, styleKey + ".unreadable"), bad);
}

TEST(StyleBook, EveryAssignmentWritesAndSignalsAfterTheChange) {
    MemoryDefaults defaults;
    StyleBook book(defaults);
    int seenGap = 0;
    // The slot takes the gap from the book, not from a signal argument. A lambda connected without
    // a context object runs directly inside setCurrent, so it sees what the book holds at the
    // moment of the signal.
    QObject::connect(&book, &StyleBook::currentChanged, [&] { seenGap = int(book.current().gap()); });
    QSignalSpy spy(&book, &StyleBook::currentChanged);
    GalleryStyle s;
    s.setGap(11);
    book.setCurrent(s);
    // An equal style is not skipped; it is written and signalled again.
    book.setCurrent(s);
    EXPECT_EQ(defaults.writeCount(), 2);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(seenGap, 11);
}

TEST(StyleBook, AddTrimsAndIgnoresBlankNames) {
    MemoryDefaults defaults;
    StyleBook book(defaults);
    book.add(QString());
    // Blank is judged after trimming, and newlines and tabs count as space. Such a name leaves the
    // list alone and causes no write.
    book.add(QStringLiteral("  \n\t "));
    EXPECT_EQ(defaults.writeCount(), 0);
    EXPECT_TRUE(book.saved().isEmpty());

    book.add(QStringLiteral("  Kveld\n"));
    // Names need not be unique. Both entries end up as "Kveld" after trimming, and only the id
    // tells them apart, which is why remove takes an id.
    book.add(QStringLiteral("Kveld"));
    ASSERT_EQ(book.saved().size(), 2);
    EXPECT_EQ(book.saved()[0].name, "Kveld");
    EXPECT_EQ(book.saved()[1].name, "Kveld");
    EXPECT_NE(book.saved()[0].id, book.saved()[1].id);
    EXPECT_EQ(book.saved()[0].style, book.current());
    EXPECT_EQ(defaults.writeCount(), 2);

    const auto array = QJsonDocument::fromJson(stored(defaults, favoritesKey)).array();
    ASSERT_EQ(array.size(), 2);
    const QJsonObject first = array[0].toObject();
    // Ids are stored in upper case without braces, while QUuid writes lower case with braces by
    // default. Both conversions are needed for the texts to match.
    EXPECT_EQ(first.value("id").toString(), book.saved()[0].id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(first.value("name"), QJsonValue("Kveld"));
    EXPECT_TRUE(first.value("style").isObject());
}

TEST(StyleBook, RemoveWritesEvenWhenNothingMatched) {
    MemoryDefaults defaults;
    StyleBook book(defaults);
    book.add(QStringLiteral("A"));
    book.add(QStringLiteral("B"));
    const QUuid a = book.saved()[0].id;
    // The two adds have already written twice, so the count starts over before remove is measured.
    defaults.resetWriteCount();
    // An unknown id leaves both entries in place, but the list is still stored once.
    book.remove(QUuid::createUuid());
    EXPECT_EQ(book.saved().size(), 2);
    EXPECT_EQ(defaults.writeCount(), 1);
    book.remove(a);
    ASSERT_EQ(book.saved().size(), 1);
    EXPECT_EQ(book.saved()[0].name, "B");
}

TEST(StyleBook, OneBadFavouriteEmptiesTheList) {
    QJsonArray array;
    for (const char* name : {"A", "B"}) {
        QJsonObject entry;
        entry.insert("id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
        entry.insert("name", name);
        entry.insert("style", QJsonDocument::fromJson(*encodeJson(GalleryStyle())).object());
        array.append(entry);
    }
    // toObject returns a copy, so the entry without its style has to be put back into the array to
    // take effect.
    QJsonObject broken = array[1].toObject();
    broken.remove("style");
    array[1] = broken;
    const QByteArray bad = QJsonDocument(array).toJson(QJsonDocument::Compact);
    MemoryDefaults defaults(DefaultsDictionary{{favoritesKey, DefaultsValue(bad)}});
    StyleBook book(defaults);
    // The list is decoded as a whole: entry B lacks its style, and the intact entry A is lost from
    // the loaded list with it.
    EXPECT_TRUE(book.saved().isEmpty());
    // Adding starts from that empty list, so only "Ny" is stored under the usual key. Entry A
    // survives solely in the bytes kept aside.
    book.add(QStringLiteral("Ny"));
    const auto storedArray = QJsonDocument::fromJson(stored(defaults, favoritesKey)).array();
    ASSERT_EQ(storedArray.size(), 1);
    EXPECT_EQ(storedArray[0].toObject().value("name"), QJsonValue("Ny"));
    EXPECT_EQ(stored(defaults, favoritesKey + ".unreadable"), bad);
}

TEST(StyleBook, ValueOfAnotherKindIsUnreadable) {
    // The style is expected as data, and this is text. The kind alone makes it unreadable, and the
    // value kept aside can still be read as text.
    MemoryDefaults defaults(DefaultsDictionary{{styleKey, DefaultsValue(QStringLiteral("{}"))}});
    StyleBook book(defaults);
    EXPECT_EQ(book.current(), GalleryStyle());
    book.setCurrent(GalleryStyle());
    EXPECT_EQ(defaults.text(styleKey + ".unreadable"), "{}");
}

TEST(PanelFinish, BuiltinsAsTabled) {
    struct Row {
        const char* name;
        PanelFinish::Material material;
        PanelFinish::Scheme scheme;
        double transparency;
        Swatch tint;
        double tintAmount;
        Swatch border;
        double borderWidth, borderOpacity;
        Swatch selection;
        double selectionAmount;
    };
    using M = PanelFinish::Material;
    using S = PanelFinish::Scheme;
    // Rows follow the order of builtins, since they are paired by index. The numbers are compared
    // exactly, without a tolerance, so a change to a built-in finish has to be repeated here digit
    // for digit.
    const Row table[] = {
        {"Klar", M::clear, S::automatic, 0.08, {0.03, 0.04, 0.10}, 0.16, {1, 1, 1}, 0.75, 0.32, {0.92, 0.96, 1.0}, 0.26},
        {"System", M::regular, S::automatic, 0, {0.03, 0.04, 0.10}, 0, {1, 1, 1}, 0, 0.32, {0.20, 0.56, 1.0}, 0.36},
        {"Isblå", M::frosted, S::automatic, 0.12, {0.22, 0.67, 0.91}, 0.20, {1, 1, 1}, 0.75, 0.32, {0.23, 0.71, 1.0}, 0.48},
        {"Nordlys", M::clear, S::dark, 0.08, {0.11, 0.22, 0.36}, 0.34, {0.41, 1.0, 0.82}, 0.75, 0.32, {0.35, 0.96, 0.86}, 0.40},
        {"Glød", M::clear, S::dark, 0.08, {0.40, 0.10, 0.24}, 0.40, {1.0, 0.71, 0.55}, 0.75, 0.32, {1.0, 0.64, 0.42}, 0.47},
        {"Grafitt", M::regular, S::dark, 0, {0.04, 0.05, 0.08}, 0.52, {1, 1, 1}, 0.75, 0.16, {0.92, 0.96, 1.0}, 0.26},
    };
    const auto& builtins = PanelFinish::builtins();
    // This must stop the test on a mismatch: the loop runs to builtins.size() and would read past
    // the end of the table if there were more finishes than rows.
    ASSERT_EQ(builtins.size(), std::size(table));
    for (size_t i = 0; i < builtins.size(); ++i) {
        const Row& row = table[i];
        const PanelFinish& f = builtins[i].finish;
        SCOPED_TRACE(row.name);
        EXPECT_EQ(builtins[i].name, QString::fromUtf8(row.name));
        EXPECT_EQ(f.material, row.material);
        EXPECT_EQ(f.scheme, row.scheme);
        EXPECT_EQ(f.transparency(), row.transparency);
        EXPECT_EQ(f.tint, row.tint);
        EXPECT_EQ(f.tintAmount(), row.tintAmount);
        EXPECT_EQ(f.border, row.border);
        EXPECT_EQ(f.borderWidth(), row.borderWidth);
        EXPECT_EQ(f.borderOpacity(), row.borderOpacity);
        EXPECT_EQ(f.selection, row.selection);
        EXPECT_EQ(f.selectionAmount(), row.selectionAmount);
        // Shadow has no column because it is on for all six.
        EXPECT_TRUE(f.shadow);
    }
    // A new style takes the first built-in finish, so moving another one to the front would also
    // change the default.
    EXPECT_EQ(GalleryStyle().finish, builtins[0].finish);
}

}  // namespace
}  // namespace ovinta
