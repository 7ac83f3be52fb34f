/*
 * Checks the defaults store that lives in memory: typed reads that answer only for a fitting kind,
 * equality that tells kinds apart, and a write count that goes with the changed signal. Values
 * given to the constructor are the starting state; set, remove and the copy made by keepUnreadable
 * count as writes.
 */
#include "platform/sim/memory_defaults.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace ovinta {
namespace {

// Each read answers only its own kind; a missing key and another kind both read as none.
TEST(MemoryDefaults, ReadsTellKindsApart) {
    // The data value states its length of 2, since a plain literal would end at its leading zero
    // byte.
    MemoryDefaults d({
        {"bool", true},
        {"int", 1},
        {"real", 1.0},
        {"text", "true"},
        {"data", QByteArray("\x00\xff", 2)},
        {"array", DefaultsArray{1, "a"}},
        {"dict", DefaultsDictionary{{"k", false}}},
    });
    struct Row {
        const char* key;
        bool boolean, integer, number, text, data, array, dictionary;
    };
    // The flags follow the order of the fields above. An integer also answers as a number, so
    // "int" has two ones, but 1.0 does not answer as an integer although it is whole.
    const Row rows[] = {
        {"bool", 1, 0, 0, 0, 0, 0, 0},  {"int", 0, 1, 1, 0, 0, 0, 0},
        {"real", 0, 0, 1, 0, 0, 0, 0},  {"text", 0, 0, 0, 1, 0, 0, 0},
        {"data", 0, 0, 0, 0, 1, 0, 0},  {"array", 0, 0, 0, 0, 0, 1, 0},
        {"dict", 0, 0, 0, 0, 0, 0, 1},  {"missing", 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(d.boolean(r.key).has_value(), r.boolean);
        EXPECT_EQ(d.integer(r.key).has_value(), r.integer);
        EXPECT_EQ(d.number(r.key).has_value(), r.number);
        EXPECT_EQ(d.text(r.key).has_value(), r.text);
        EXPECT_EQ(d.data(r.key).has_value(), r.data);
        EXPECT_EQ(d.array(r.key).has_value(), r.array);
        EXPECT_EQ(d.dictionary(r.key).has_value(), r.dictionary);
        EXPECT_EQ(d.contains(r.key), QString(r.key) != "missing");
    }
    EXPECT_EQ(d.number("int"), 1.0);
    EXPECT_EQ(d.data("data"), QByteArray("\x00\xff", 2));
    EXPECT_EQ(*d.array("array"), (DefaultsArray{1, "a"}));
    EXPECT_EQ(d.value("dict")->dictionary()->at("k"), DefaultsValue(false));

    // With a fallback: the stored value of the right kind, else the fallback.
    EXPECT_FALSE(d.boolean("text", false));
    EXPECT_TRUE(d.boolean("missing", true));
    EXPECT_TRUE(d.boolean("bool", false));
    EXPECT_EQ(d.number("text", 120), 120.0);
    EXPECT_EQ(d.number("int", 120), 1.0);
    // The stored 1.0 is passed over for the fallback 7, whereas number("int", 120) above widens
    // the stored 1.
    EXPECT_EQ(d.integer("real", 7), 7);
    EXPECT_EQ(d.text("bool", "x"), "x");
    EXPECT_EQ(d.text("text", "x"), "true");
    EXPECT_EQ(d.data("text", "x"), "x");
}

TEST(MemoryDefaults, ValuesOfDifferentKindsAreNotEqual) {
    EXPECT_NE(DefaultsValue(true), DefaultsValue(1));
    EXPECT_NE(DefaultsValue(1), DefaultsValue(1.0));
    EXPECT_NE(DefaultsValue("true"), DefaultsValue(true));
    EXPECT_NE(DefaultsValue(QByteArray("a")), DefaultsValue("a"));
    // Kinds are compared inside containers too, so arrays holding 1 and 1.0 differ.
    EXPECT_NE(DefaultsValue(DefaultsArray{1}), DefaultsValue(DefaultsArray{1.0}));
    EXPECT_EQ(DefaultsValue(DefaultsDictionary{{"a", DefaultsArray{1, true}}}),
              DefaultsValue(DefaultsDictionary{{"a", DefaultsArray{1, true}}}));
}

// Every set and remove counts and signals afterwards, also an equal value and a missing key;
// the initial values count as no write.
TEST(MemoryDefaults, CountsAndSignalsEveryWrite) {
    MemoryDefaults d({{"a", 1}});
    EXPECT_EQ(d.writeCount(), 0);
    QStringList heard;
    QObject::connect(&d, &UserDefaults::changed, [&](const QString& key) {
        // Reading the store from within the slot shows that the signal comes after the change: a
        // set shows its new value, and a removed key is already gone. The dereference needs
        // integer values, the only kind this test stores.
        heard << key + "=" + (d.contains(key) ? QString::number(*d.integer(key)) : "none");
    });
    d.set("a", 2);
    d.set("a", 2);
    d.set("b", 3);
    d.remove("a");
    d.remove("missing");
    EXPECT_EQ(d.writeCount(), 5);
    EXPECT_EQ(heard, (QStringList{"a=2", "a=2", "b=3", "a=none", "missing=none"}));
    EXPECT_EQ(d.keys(), QStringList{"b"});
    d.resetWriteCount();
    EXPECT_EQ(d.writeCount(), 0);
}

TEST(MemoryDefaults, KeepUnreadableCopiesTheStoredValue) {
    MemoryDefaults d({{"gallery.style", QByteArray("{broken")}});
    d.keepUnreadable("gallery.style");
    // A key with no value leaves no copy and makes no write, so the two calls together count 1.
    d.keepUnreadable("missing");
    EXPECT_EQ(d.data("gallery.style.unreadable"), QByteArray("{broken"));
    EXPECT_FALSE(d.contains("missing.unreadable"));
    EXPECT_EQ(d.writeCount(), 1);
}

}  // namespace
}  // namespace ovinta
