#include "runtime/json_coding.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <variant>

namespace ovinta {
namespace {

enum class Material { clear, regular, frosted };
// Stored by number, with a gap.
enum class Corner { top = 0, side = 2, bottom = 5 };

}  // namespace

template <>
struct EnumNumbers<Corner> {
    static constexpr Corner cases[] = {Corner::top, Corner::side, Corner::bottom};
};

template <>
struct EnumText<Material> {
    static constexpr EnumCase<Material> cases[] = {
        {Material::clear, u"Klart glass"},
        {Material::regular, u"Vanlig glass"},
        {Material::frosted, u"Frostet"},
    };
};

namespace {

struct Swatch {
    double red = 0, green = 0, blue = 0;
    friend bool operator==(const Swatch&, const Swatch&) = default;
    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("red", self.red);
        visit("green", self.green);
        visit("blue", self.blue);
    }
};

struct Key {
    qint64 code = 0;
    QString label;
    friend bool operator==(const Key&, const Key&) = default;
    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("code", self.code);
        visit("label", self.label);
    }
};

// A stored value with one field of every kind.
struct Options {
    Material material = Material::clear;
    bool returnEnabled = false;
    int count = 0;
    std::optional<Key> confirmKey;
    std::optional<QString> note;
    QUuid id;
    QUrl folder;
    Swatch tint;
    std::vector<Key> keys;
    std::map<Material, double> overrides;
    friend bool operator==(const Options&, const Options&) = default;
    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("material", self.material);
        visit("returnEnabled", self.returnEnabled);
        visit("count", self.count);
        visit("confirmKey", self.confirmKey);
        visit("note", self.note);
        visit("id", self.id);
        visit("folder", self.folder);
        visit("tint", self.tint);
        visit("keys", self.keys);
        visit("overrides", self.overrides);
    }
};

// A field with a value for an absent key, and a rule across fields checked after reading.
struct Frame {
    double width = 0;
    double height = 0;
    double scale = 0;
    friend bool operator==(const Frame&, const Frame&) = default;
    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("width", self.width);
        visit("height", self.height);
        visit("scale", self.scale, 2.0);
    }
    void validate(JsonReader& r) const {
        if (!(width > 0 && height > 0)) r.fail(QStringLiteral("expected a non-empty frame"));
    }
};

// An enumeration with payloads, coded by hand: windows, module(Material), instance(UUID, integer).
struct Identity {
    std::variant<std::monostate, Material, std::pair<QUuid, qint64>> value;
    friend bool operator==(const Identity&, const Identity&) = default;
};
void writeJson(JsonWriter& w, const Identity& id) {
    if (std::holds_alternative<std::monostate>(id.value)) w.writeCase("windows");
    if (auto m = std::get_if<Material>(&id.value)) w.writeCase("module", *m);
    if (auto i = std::get_if<std::pair<QUuid, qint64>>(&id.value))
        w.writeCase("instance", i->first, i->second);
}
void readJson(JsonReader& r, Identity& id) {
    auto c = r.enumCase({"windows", "module", "instance"});
    switch (c.index) {
    case 0: id.value = std::monostate(); break;
    case 1: id.value = c.payload.required<Material>("_0"); break;
    case 2:
        id.value = std::pair(c.payload.required<QUuid>("_0"), c.payload.required<qint64>("_1"));
        break;
    }
}

const char* const kUuid = "0F8FAD5B-D9CB-469F-A165-70867728950E";

Options sampleOptions() {
    Options o;
    o.material = Material::frosted;
    o.returnEnabled = true;
    o.count = 3;
    o.id = QUuid::fromString(QLatin1StringView(kUuid));
    o.folder = QUrl::fromLocalFile("/Users/x/Docs");
    o.tint = {1, 0.5, 0};
    o.keys = {{48, "Tab"}};
    o.overrides = {{Material::frosted, 1.5}};
    return o;
}

// The stored form of sampleOptions(), with `change` applied to it.
QByteArray sampleJson(const std::function<void(QJsonObject&)>& change = {}) {
    QJsonObject o = QJsonDocument::fromJson(R"({
        "material": "Frostet", "returnEnabled": true, "count": 3,
        "id": "0F8FAD5B-D9CB-469F-A165-70867728950E", "folder": "file:///Users/x/Docs",
        "tint": {"red": 1, "green": 0.5, "blue": 0},
        "keys": [{"code": 48, "label": "Tab"}],
        "overrides": ["Frostet", 1.5]})").object();
    if (change) change(o);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QJsonValue json(const char* text) { return detail::parseJson(text, nullptr).value(); }

TEST(JsonCoding, ReadsAllOrNothing) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* failurePath;  // nullptr: readable
    };
    const Case cases[] = {
        {"stored form", sampleJson(), nullptr},
        {"missing required key", sampleJson([](auto& o) { o.remove("returnEnabled"); }),
         "returnEnabled"},
        {"required key null", sampleJson([](auto& o) { o["material"] = QJsonValue::Null; }),
         "material"},
        {"text in a number field", sampleJson([](auto& o) { o["count"] = "3"; }), "count"},
        {"2.5 in an integer field", sampleJson([](auto& o) { o["count"] = 2.5; }), "count"},
        {"integer out of the field's range",
         sampleJson([](auto& o) { o["count"] = qint64(3'000'000'000); }), "count"},
        {"1 in a Boolean field", sampleJson([](auto& o) { o["returnEnabled"] = 1; }),
         "returnEnabled"},
        {"unknown enumeration text", sampleJson([](auto& o) { o["material"] = "Ukjent"; }),
         "material"},
        {"enumeration text in another case",
         sampleJson([](auto& o) { o["material"] = "frostet"; }), "material"},
        {"optional null", sampleJson([](auto& o) { o["confirmKey"] = QJsonValue::Null; }),
         nullptr},
        {"optional present but broken",
         sampleJson([](auto& o) { o["confirmKey"] = QJsonObject{{"code", 5}}; }),
         "confirmKey.label"},
        {"unknown key", sampleJson([](auto& o) { o["extra"] = QJsonObject{{"x", 1}}; }), nullptr},
        {"lower-case UUID",
         sampleJson([](auto& o) { o["id"] = QString::fromLatin1(kUuid).toLower(); }), nullptr},
        {"UUID in braces",
         sampleJson([](auto& o) { o["id"] = u'{' + QString::fromLatin1(kUuid) + u'}'; }), "id"},
        {"empty address", sampleJson([](auto& o) { o["folder"] = ""; }), "folder"},
        {"nested struct missing a key",
         sampleJson([](auto& o) { o["tint"] = QJsonObject{{"red", 1}, {"green", 0.5}}; }),
         "tint.blue"},
        {"one bad array element",
         sampleJson([](auto& o) {
             o["keys"] = QJsonArray{QJsonObject{{"code", 48}, {"label", "Tab"}},
                                    QJsonObject{{"code", 1.5}, {"label", "A"}}};
         }),
         "keys[1].code"},
        {"array where an object belongs", sampleJson([](auto& o) { o["tint"] = QJsonArray{}; }),
         "tint"},
        {"enumeration-keyed map with a key but no value",
         sampleJson([](auto& o) { o["overrides"] = QJsonArray{"Frostet"}; }), "overrides"},
        {"enumeration-keyed map with an unknown key",
         sampleJson([](auto& o) { o["overrides"] = QJsonArray{"Frostet", 1, "Ukjent", 2}; }),
         "overrides[2]"},
        {"not JSON", "{\"material\": ", ""},
        {"array instead of object", "[]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonError error;
        auto value = decodeJson<Options>(c.bytes, &error);
        if (!c.failurePath) {
            EXPECT_TRUE(value.has_value()) << error.text().toStdString();
        } else {
            EXPECT_FALSE(value.has_value());
            EXPECT_EQ(error.path, QString::fromLatin1(c.failurePath));
            EXPECT_FALSE(error.message.isEmpty());
        }
    }
}

TEST(JsonCoding, ReadsTheStoredFormIntoEveryField) {
    auto value = decodeJson<Options>(sampleJson());
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, sampleOptions());

    // "/" escaped or not, a lower-case UUID, a whole number written with a fraction.
    auto variant = decodeJson<Options>(sampleJson([](auto& o) {
                                           o["id"] = QString::fromLatin1(kUuid).toLower();
                                           o["count"] = 3.0;
                                       }).replace("file:///Users/x/Docs",
                                                  R"(file:\/\/\/Users\/x\/Docs)"));
    ASSERT_TRUE(variant);
    EXPECT_EQ(*variant, sampleOptions());
}

TEST(JsonCoding, WritesTheStoredForm) {
    Options o = sampleOptions();
    o.folder = QUrl::fromLocalFile("/Users/x/My Docs");
    auto bytes = encodeJson(o);
    ASSERT_TRUE(bytes);
    QJsonObject written = QJsonDocument::fromJson(*bytes).object();
    EXPECT_EQ(written.keys(), (QStringList{"count", "folder", "id", "keys", "material", "overrides",
                                           "returnEnabled", "tint"}))
        << "absent optionals are left out";
    EXPECT_EQ(written["material"], "Frostet");
    EXPECT_EQ(written["id"], QString::fromLatin1(kUuid));
    EXPECT_EQ(written["folder"], "file:///Users/x/My%20Docs");
    EXPECT_EQ(written["tint"], (QJsonObject{{"red", 1}, {"green", 0.5}, {"blue", 0}}));
    EXPECT_EQ(written["overrides"], (QJsonArray{"Frostet", 1.5}));
    EXPECT_EQ(decodeJson<Options>(*bytes), o);

    o.confirmKey = Key{36, "Retur"};
    o.note = "";
    auto withOptionals = decodeJson<Options>(encodeJson(o).value());
    EXPECT_EQ(withOptionals, o);
}

TEST(JsonCoding, RefusesNonFiniteNumbersWhenWriting) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Options inField = sampleOptions();
    inField.tint.green = nan;
    Options inMap = sampleOptions();
    inMap.overrides[Material::clear] = -inf;

    JsonError error;
    EXPECT_FALSE(encodeJson(inField, &error));
    EXPECT_EQ(error.path, "tint.green");
    EXPECT_FALSE(encodeJson(inMap, &error));
    EXPECT_FALSE(encodeJson(std::vector<double>{1, inf}, &error));
    EXPECT_EQ(error.path, "[1]");
}

TEST(JsonCoding, PayloadEnumerationsRoundTrip) {
    const QUuid uuid = QUuid::fromString(QLatin1StringView(kUuid));
    const std::pair<Identity, const char*> cases[] = {
        {{std::monostate()}, R"({"windows":{}})"},
        {{Material::regular}, R"({"module":{"_0":"Vanlig glass"}})"},
        {{std::pair(uuid, qint64(7))},
         R"({"instance":{"_0":"0F8FAD5B-D9CB-469F-A165-70867728950E","_1":7}})"},
    };
    for (const auto& [identity, stored] : cases) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(toJsonValue(identity), json(stored));
        EXPECT_EQ(decodeJson<Identity>(stored), identity);
    }
}

TEST(JsonCoding, PayloadEnumerationsNeedExactlyOneKnownCase) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({})", ""},
        {R"({"window":{}})", ""},
        {R"({"windows":{},"module":{"_0":"Frostet"}})", ""},
        {R"({"module":"Frostet"})", "module"},
        {R"({"module":{}})", "module._0"},
        {R"({"module":{"_0":"Ukjent"}})", "module._0"},
        {R"({"instance":{"_0":"0F8FAD5B-D9CB-469F-A165-70867728950E"}})", "instance._1"},
    };
    for (const auto& [stored, path] : cases) {
        SCOPED_TRACE(stored);
        JsonError error;
        EXPECT_FALSE(decodeJson<Identity>(stored, &error));
        EXPECT_EQ(error.path, QString::fromLatin1(path));
    }
    EXPECT_EQ(decodeJson<Identity>(R"({"windows":{},"extra":1})"), Identity{std::monostate()})
        << "keys that are no case are ignored";
    EXPECT_EQ(decodeJson<std::vector<Identity>>(R"([{"windows":{}},{"module":{"_0":"x"}}])"),
              std::nullopt);
}

TEST(JsonCoding, AbsentKeysTakeTheListedValueAndChecksRunAfterReading) {
    struct Case {
        const char* stored;
        std::optional<Frame> read;
        const char* failurePath;  // with `read` none
    };
    const Case cases[] = {
        {R"({"width":4,"height":3})", Frame{4, 3, 2}, nullptr},
        {R"({"width":4,"height":3,"scale":null})", Frame{4, 3, 2}, nullptr},
        {R"({"width":4,"height":3,"scale":1})", Frame{4, 3, 1}, nullptr},
        {R"({"width":4,"height":3,"scale":"1"})", std::nullopt, "scale"},
        {R"({"height":3})", std::nullopt, "width"},
        {R"({"width":0,"height":3})", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        JsonError error;
        EXPECT_EQ(decodeJson<Frame>(c.stored, &error), c.read) << error.text().toStdString();
        if (!c.read) {
            EXPECT_EQ(error.path, QString::fromLatin1(c.failurePath));
        }
    }
    JsonError error;
    EXPECT_EQ(decodeJson<std::vector<Frame>>(R"([{"width":1,"height":1},{"width":0,"height":1}])",
                                             &error),
              std::nullopt)
        << "all or nothing";
    EXPECT_EQ(error.path, "[1]");
    EXPECT_EQ(error.message, "expected a non-empty frame");
    EXPECT_EQ(encodeJson(Frame{4, 3, 2}), R"({"height":3,"scale":2,"width":4})")
        << "a value equal to the listed one is still written";
}

TEST(JsonCoding, NumbersKeepTheirTypesRange) {
    EXPECT_EQ(decodeJson<qint64>("9223372036854775807"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(decodeJson<qint64>("-9223372036854775808"), std::numeric_limits<qint64>::min());
    EXPECT_EQ(decodeJson<qint64>("9223372036854775808"), std::nullopt);
    EXPECT_EQ(decodeJson<qint64>("1e2"), 100);
    // Whole but beyond every integer: refused before anything is converted.
    for (const char* far : {"1e100", "-1e100", "1e308", "-1e308", "2e19", "-2e19"}) {
        EXPECT_EQ(decodeJson<qint64>(far), std::nullopt) << far;
        EXPECT_EQ(decodeJson<int>(far), std::nullopt) << far;
        EXPECT_EQ(decodeJson<quint64>(far), std::nullopt) << far;
    }
    EXPECT_EQ(decodeJson<qint64>("1e-308"), std::nullopt);
    EXPECT_EQ(decodeJson<int>("-2147483649"), std::nullopt);
    EXPECT_EQ(decodeJson<quint32>("-1"), std::nullopt);
    EXPECT_EQ(decodeJson<quint64>("18446744073709549568"), 18446744073709549568ull);
    EXPECT_EQ(decodeJson<double>("1e308"), 1e308);
    EXPECT_EQ(decodeJson<double>("true"), std::nullopt);
    EXPECT_EQ(decodeJson<float>("1e39"), std::nullopt);
    EXPECT_EQ(decodeJson<bool>("0"), std::nullopt);
    EXPECT_EQ(encodeJson(qint64(std::numeric_limits<qint64>::min())), "-9223372036854775808");
}

TEST(JsonCoding, NumberEnumerationsReadOnlyTheirCases) {
    EXPECT_EQ(encodeJson(Corner::side), "2");
    EXPECT_EQ(decodeJson<Corner>("5"), Corner::bottom);
    for (const char* bad : {"1", "6", "-1", "2.5", "\"2\"", "null", "1e100"})
        EXPECT_EQ(decodeJson<Corner>(bad), std::nullopt) << bad;
    EXPECT_EQ(encodeJson(Corner(1)), std::nullopt);
}

TEST(JsonCoding, ScalarsAndContainers) {
    EXPECT_EQ(encodeJson(Material::frosted), "\"Frostet\"");
    EXPECT_EQ(decodeJson<Material>(" \"Frostet\" "), Material::frosted);
    EXPECT_EQ(decodeJson<Material>("\"Frostet\" 1"), std::nullopt);

    EXPECT_EQ(encodeJson(QByteArray("\x00\xff", 2)), "\"AP8=\"");
    EXPECT_EQ(decodeJson<QByteArray>("\"AP8=\""), QByteArray("\x00\xff", 2));
    EXPECT_EQ(decodeJson<QByteArray>("\"AP8\""), std::nullopt);
    EXPECT_EQ(decodeJson<QByteArray>("\"A*8=\""), std::nullopt);

    EXPECT_EQ(decodeJson<QUrl>("\"file:///Users/x/My Docs\""), std::nullopt);
    EXPECT_EQ(encodeJson(QUrl()), std::nullopt) << "an address that could not be read back";

    const std::map<QString, int> counts{{"a", 1}, {"b", 2}};
    EXPECT_EQ(encodeJson(counts), R"({"a":1,"b":2})");
    EXPECT_EQ((decodeJson<QMap<QString, int>>(R"({"a":1,"b":2})")),
              (QMap<QString, int>{{"a", 1}, {"b", 2}}));
    JsonError error;
    EXPECT_EQ((decodeJson<QHash<QString, int>>(R"({"a":1,"b":false})", &error)), std::nullopt);
    EXPECT_EQ(error.path, "b");

    EXPECT_EQ(encodeJson(std::set<Material>{Material::frosted, Material::clear}),
              R"(["Klart glass","Frostet"])");
    EXPECT_EQ(decodeJson<std::set<Material>>(R"(["Frostet","Klart glass","Frostet"])"),
              (std::set<Material>{Material::clear, Material::frosted}));
    EXPECT_EQ(decodeJson<std::set<Material>>(R"(["Frostet","Ukjent"])", &error), std::nullopt);
    EXPECT_EQ(error.path, "[1]");

    EXPECT_EQ(encodeJson(std::vector<std::optional<int>>{1, std::nullopt}), "[1,null]");
    EXPECT_EQ(decodeJson<QList<std::optional<int>>>("[null,2]"),
              (QList<std::optional<int>>{std::nullopt, 2}));
    EXPECT_EQ(decodeJson<std::vector<std::vector<int>>>("[[1],[2,2.5]]", &error), std::nullopt);
    EXPECT_EQ(error.path, "[1][1]");
}

// An address read and written again without a change keeps its stored text, byte for byte.
TEST(JsonCoding, StoredAddressesRoundTripExactly) {
    const char* stored[] = {
        "file:///Users/x/Docs",
        "file:///Users/x/My%20Docs",
        "file:///Users/x/%C3%86%C3%B8%C3%A5",
        "file:///Users/x/a%23b",
        "file:///Users/x/a%3Fb",
        "file:///Users/x/a%25b",
        "file:///Users/x/a%2Fb",
        "file:///Applications/Mail.app/",
        "file:///a##b",
        "file:///a#%23b",
        "file:///a#",
        "file:///a?",
        "https://h.no/a?b#c#d",
        "https://h.no/a?x=%2B&y=+&z=%26",
        "https://h.no/a%3Fb?c%3Fd#e%3Ff",
        "https://u%40x:p%3A@h.no:8080/",
        "https://h.no/#a%5Bb",
        "https://h.no/a%22b%3Cc%3E%5E%60%7B%7D",
        "https://xn--bl-yia.no/",
        "file:///a!$&'()*+,;=:@b",
        "file:///a#!$&'()*+,;=:@/?",
        "mailto:a@b.no",
    };
    for (const char* text : stored) {
        SCOPED_TRACE(text);
        const QByteArray json = QJsonDocument(QJsonArray{QString::fromUtf8(text)}).toJson(QJsonDocument::Compact);
        const QByteArray value = json.mid(1, json.size() - 2);
        auto url = decodeJson<QUrl>(value);
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(encodeJson(*url), value);
    }
    // Addresses made in the program encode what has to be encoded.
    EXPECT_EQ(encodeJson(QUrl::fromLocalFile("/Users/x/My Docs/æ#?%")),
              "\"file:///Users/x/My%20Docs/%C3%A6%23%3F%25\"");
    QUrl withFragment("https://h.no/");
    withFragment.setFragment("a#b", QUrl::DecodedMode);
    auto written = encodeJson(withFragment);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(decodeJson<QUrl>(*written), withFragment);
}

TEST(JsonCoding, UnreadableBytesAreKeptUnderTheirOwnKey) {
    EXPECT_EQ(unreadableKey(u"gallery.style"), "gallery.style.unreadable");
}

}  // namespace
}  // namespace ovinta
