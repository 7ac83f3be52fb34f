#pragma once
// An Apple Event descriptor: a typed value that events, replies and object specifiers are built
// from. The kinds the program sends and reads: null, type code, enumerated, 32-bit integer,
// double, Boolean, text, raw data, record, object specifier (a record coerced to "obj ") and the
// process target. Codes are macOS's four-character codes.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ovinta {

using FourCharCode = std::uint32_t;

// "core" → 0x636F7265: each byte shifted in from the right.
constexpr FourCharCode fourCharCode(std::string_view text) {
    FourCharCode value = 0;
    for (char c : text) value = value * 256u + static_cast<unsigned char>(c);
    return value;
}

// The descriptor types.
namespace descType {
inline constexpr FourCharCode null = fourCharCode("null");
inline constexpr FourCharCode typeCode = fourCharCode("type");
inline constexpr FourCharCode enumerated = fourCharCode("enum");
inline constexpr FourCharCode int32 = fourCharCode("long");
inline constexpr FourCharCode float64 = fourCharCode("doub");
inline constexpr FourCharCode boolean = fourCharCode("bool");
inline constexpr FourCharCode text = fourCharCode("utf8");
inline constexpr FourCharCode data = fourCharCode("tdta");
inline constexpr FourCharCode record = fourCharCode("reco");
inline constexpr FourCharCode objectSpecifier = fourCharCode("obj ");
inline constexpr FourCharCode processID = fourCharCode("kpid");
inline constexpr FourCharCode fileURL = fourCharCode("furl");
inline constexpr FourCharCode alias = fourCharCode("alis");
}  // namespace descType

// The system's Apple Event error codes the program meets.
namespace appleEventError {
inline constexpr std::int32_t noSuchProcess = -600;        // procNotFound
inline constexpr std::int32_t invalidIndex = -1719;         // errAEIllegalIndex
inline constexpr std::int32_t eventNotHandled = -1708;
inline constexpr std::int32_t timedOut = -1712;             // errAETimeout
inline constexpr std::int32_t noSuchObject = -1728;         // errAENoSuchObject
inline constexpr std::int32_t notPermitted = -1743;         // errAEEventNotPermitted
inline constexpr std::int32_t wouldRequireConsent = -1744;  // errAEEventWouldRequireUserConsent
inline constexpr std::int32_t coercionFailed = -1700;       // errAECoercionFail
}  // namespace appleEventError

struct AEKeyedDescriptor;

class AEDescriptor {
public:
    AEDescriptor() = default;  // the null descriptor

    static AEDescriptor typeCode(FourCharCode code);
    static AEDescriptor enumerated(FourCharCode code);
    static AEDescriptor int32(std::int32_t value);
    static AEDescriptor float64(double value);
    static AEDescriptor boolean(bool value);
    static AEDescriptor text(const QString& value);
    static AEDescriptor data(const QByteArray& bytes, FourCharCode type = descType::data);
    static AEDescriptor record();
    static AEDescriptor processTarget(std::int32_t pid);
    // A file's address ("furl"); it coerces to an alias ("alis") only while the item exists.
    static AEDescriptor fileURL(const QUrl& url);

    FourCharCode type() const { return type_; }
    bool isNull() const { return type_ == descType::null; }

    // The value as that kind, with the coercions the system makes between numbers; none for any
    // other kind.
    std::optional<FourCharCode> code() const;  // type code or enumerated
    std::optional<std::int32_t> toInt32() const;
    std::optional<double> toDouble() const;
    std::optional<bool> toBoolean() const;
    std::optional<QString> toText() const;
    std::optional<QByteArray> toData() const;  // raw data of any data type
    std::optional<std::int32_t> processID() const;
    std::optional<QUrl> toFileURL() const;  // file URL or alias

    // Records and object specifiers: keyed entries in the order set; setting a key again replaces
    // its value in place.
    bool isRecord() const { return type_ == descType::record || type_ == descType::objectSpecifier; }
    void setParameter(FourCharCode key, AEDescriptor value);
    std::optional<AEDescriptor> parameter(FourCharCode key) const;
    const std::vector<AEKeyedDescriptor>& entries() const { return entries_; }

    // The same value as another type: a record becomes an object specifier and back; anything
    // coerces to its own type; numbers among each other; a file URL of an existing item to an
    // alias and an alias back. None otherwise.
    std::optional<AEDescriptor> coerced(FourCharCode type) const;

    bool operator==(const AEDescriptor&) const = default;

private:
    static AEDescriptor ofType(FourCharCode type);

    FourCharCode type_ = descType::null;
    FourCharCode code_ = 0;
    std::int32_t integer_ = 0;
    double number_ = 0;
    QString text_;
    QByteArray bytes_;
    std::vector<AEKeyedDescriptor> entries_;
};

struct AEKeyedDescriptor {
    FourCharCode key = 0;
    AEDescriptor value;
    bool operator==(const AEKeyedDescriptor&) const = default;
};

}  // namespace ovinta
