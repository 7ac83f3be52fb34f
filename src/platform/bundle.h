#pragma once
// The program's own bundle: its resources, its information keys and its strings table.
#include "platform/defaults_value.h"
#include "runtime/strings_table.h"

#include <QString>

#include <optional>

namespace ovinta {

class Bundle {
public:
    // Information keys the program reads.
    static constexpr auto nameKey = "CFBundleName";
    static constexpr auto identifierKey = "CFBundleIdentifier";
    static constexpr auto shortVersionKey = "CFBundleShortVersionString";
    // The update feed's address.
    static constexpr auto feedURLKey = "SUFeedURL";

    virtual ~Bundle() = default;

    // The path of the resource "<name>.<type>" (just "<name>" when the type is empty; a leading
    // dot of the type is ignored), or none when the bundle has no such file.
    virtual std::optional<QString> resourcePath(const QString& name, const QString& type) const = 0;
    // The value of an information key, or none when the key is missing.
    virtual std::optional<DefaultsValue> infoValue(const QString& key) const = 0;
    // The bundle's strings table (Norwegian text → translation); empty when it has none.
    virtual const StringsTable& strings() const = 0;
    // The bundle folder itself (".../Ovinta.app").
    virtual QString bundlePath() const = 0;

    // The value of an information key when it is a text.
    std::optional<QString> infoText(const QString& key) const {
        auto v = infoValue(key);
        if (auto t = v ? v->text() : nullptr) return *t;
        return std::nullopt;
    }
    // "CFBundleIdentifier" when present and a text.
    std::optional<QString> identifier() const { return infoText(QString::fromLatin1(identifierKey)); }
};

}  // namespace ovinta
