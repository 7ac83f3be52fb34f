/*
 * Converts single values between JSON and C++ types, and whole JSON texts between bytes and
 * QJsonValue. A decoder checks kind, form and range first; on failure it reports to the shared
 * JsonContext, returns false and leaves its output untouched. The context holds one error, whose
 * path starts empty where the failure happens and is extended at the front as the enclosing levels
 * add their key or index. Parsing bytes has no context and reports through an optional JsonError
 * instead.
 */
#include "runtime/json_coding.h"

#include "runtime/checked_cast.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

namespace ovinta {

// --- JsonContext ------------------------------------------------------------------------------

void JsonContext::fail(QString message) {
    // The first failure stays. A later one would replace the message and empty the path already
    // collected for it.
    if (failed_) return;
    failed_ = true;
    error_ = {QString(), std::move(message)};
}

// Called from the innermost level outwards, so each segment goes in front. A dot separates it from
// a key but not from an index: prefixKey("b"), prefixIndex(2), prefixKey("a") gives "b", "[2].b",
// "a[2].b".
void JsonContext::prefixKey(QStringView key) {
    QString& path = error_.path;
    if (path.isEmpty() || path.startsWith(u'['))
        path.prepend(key);
    else
        path = key.toString() + u'.' + path;
}

void JsonContext::prefixIndex(qsizetype index) {
    QString& path = error_.path;
    QString segment = u'[' + QString::number(index) + u']';
    if (path.isEmpty() || path.startsWith(u'['))
        path.prepend(segment);
    else
        path = segment + u'.' + path;
}

// --- JsonReader -------------------------------------------------------------------------------

bool JsonReader::contains(QAnyStringView key) const {
    // An explicit null counts as missing, like an absent key, which QJsonObject answers as
    // undefined.
    const QJsonValue value = object_.value(key.toString());
    return !value.isUndefined() && !value.isNull();
}

void JsonReader::prefix(const QString& key) const {
    // The key goes before the scope because each call prepends: key "x" in scope "circular" ends
    // as "circular.x".
    context_->prefixKey(key);
    if (!scope_.isEmpty()) context_->prefixKey(scope_);
}

// Reads an object in which exactly one of the given keys is present, and answers that key's
// position in the list with a reader for its payload. Keys outside the list are ignored. On
// failure the position is -1 and the reader is over an empty object, so the caller must test the
// position before using it.
JsonCase JsonReader::enumCase(std::initializer_list<QAnyStringView> cases) {
    JsonCase none{-1, JsonReader(QJsonObject(), *context_)};
    if (failed()) return none;
    int found = -1;
    QString foundKey;
    int index = 0;
    for (QAnyStringView name : cases) {
        QString key = name.toString();
        // Tests the key itself, unlike contains(): a case holding null is found here and then
        // fails as not being an object, instead of as no known case.
        if (object_.contains(key)) {
            if (found >= 0) {
                fail(QStringLiteral("more than one case: \"%1\" and \"%2\"").arg(foundKey, key));
                return none;
            }
            found = index;
            foundKey = key;
        }
        ++index;
    }
    if (found < 0) {
        fail(QStringLiteral("no known case"));
        return none;
    }
    const QJsonValue payload = object_.value(foundKey);
    if (!payload.isObject()) {
        detail::failType("an object", *context_);
        // Must follow failType, since recording the failure starts with an empty path.
        prefix(foundKey);
        return none;
    }
    // The case name becomes the payload reader's scope, so errors prefixed through that reader
    // name the case too.
    return {found, JsonReader(payload.toObject(), *context_, foundKey)};
}

// --- Single values ----------------------------------------------------------------------------

namespace detail {

void failType(const char* expected, JsonContext& c) {
    c.fail(QStringLiteral("expected %1").arg(QLatin1StringView(expected)));
}

void failRange(JsonContext& c) { c.fail(QStringLiteral("number out of range")); }

void failUnknownText(const QString& text, JsonContext& c) {
    c.fail(QStringLiteral("unknown text \"%1\"").arg(text));
}

bool decodeWholeNumber(const QJsonValue& json, qint64& out, JsonContext& c) {
    if (!json.isDouble()) {
        failType("a number", c);
        return false;
    }
    // Kind and range are told from the double before anything is converted: 1e100 is whole but
    // fits no integer.
    const double d = json.toDouble();
    // 3.0 passes and 2.5 does not. Infinity needs its own test because it equals its own
    // truncation.
    if (!std::isfinite(d) || d != std::trunc(d)) {
        c.fail(QStringLiteral("expected a whole number"));
        return false;
    }
    // The upper bound lets 2^63 through on purpose: the double nearest to 2^63 - 1 is 2^63, so
    // excluding it would refuse the highest qint64.
    if (d < -0x1p63 || d > 0x1p63) {
        failRange(c);
        return false;
    }
    // At the ends a double cannot tell 2^63 - 1 from 2^63; Qt answers the exact value it holds, or
    // its default when the number does not fit, and two different defaults tell that apart.
    const qint64 n = json.toInteger(0);
    if (n != json.toInteger(1)) {
        failRange(c);
        return false;
    }
    out = n;
    return true;
}

bool decodeUnsignedWholeNumber(const QJsonValue& json, quint64& out, JsonContext& c) {
    if (!json.isDouble()) {
        failType("a number", c);
        return false;
    }
    // The same two-default test as in decodeWholeNumber, here choosing the path: -1 answers -1
    // twice and fails as out of range, while 2.5 or 2^63 answers 0 and then 1 and goes on to the
    // double.
    const qint64 n = json.toInteger(0);
    if (n == json.toInteger(1)) {
        if (n < 0) {
            failRange(c);
            return false;
        }
        out = quint64(n);
        return true;
    }
    // Past qint64 Qt's JSON holds a double.
    const double d = json.toDouble();
    if (!std::isfinite(d) || d != std::trunc(d)) {
        c.fail(QStringLiteral("expected a whole number"));
        return false;
    }
    // The upper bound is 2^64, one past the highest quint64, hence >=. It must come before the
    // cast, which would saturate silently.
    if (d < 0 || d >= 18446744073709551616.0) {
        failRange(c);
        return false;
    }
    out = checkedCast<quint64>(d);
    return true;
}

bool decodeFiniteNumber(const QJsonValue& json, double& out, JsonContext& c) {
    if (!json.isDouble()) {
        failType("a number", c);
        return false;
    }
    const double d = json.toDouble();
    if (!std::isfinite(d)) {
        failRange(c);
        return false;
    }
    out = d;
    return true;
}

bool checkFinite(double value, JsonContext& c) {
    if (std::isfinite(value)) return true;
    c.fail(QStringLiteral("number is not finite"));
    return false;
}

namespace {
// Accepts only 36 characters in groups of 8, 4, 4, 4 and 12 hex digits, in either case.
// QUuid::fromString also takes braces and answers a null UUID for malformed text, so the form is
// settled before it is called.
bool isCanonicalUuidText(QStringView text) {
    if (text.size() != 36) return false;
    for (qsizetype i = 0; i < 36; ++i) {
        const QChar ch = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (ch != u'-') return false;
        } else if (!((ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') ||
                     (ch >= u'A' && ch <= u'F'))) {
            return false;
        }
    }
    return true;
}
}  // namespace

}  // namespace detail

bool JsonCoding<bool>::decode(const QJsonValue& json, bool& out, JsonContext& c) {
    if (!json.isBool()) {
        detail::failType("true or false", c);
        return false;
    }
    out = json.toBool();
    return true;
}

bool JsonCoding<QString>::decode(const QJsonValue& json, QString& out, JsonContext& c) {
    if (!json.isString()) {
        detail::failType("a string", c);
        return false;
    }
    out = json.toString();
    return true;
}

QJsonValue JsonCoding<QUuid>::encode(const QUuid& value, JsonContext&) {
    // Written in upper case; decode accepts both cases.
    return value.toString(QUuid::WithoutBraces).toUpper();
}

bool JsonCoding<QUuid>::decode(const QJsonValue& json, QUuid& out, JsonContext& c) {
    if (!json.isString()) {
        detail::failType("a UUID string", c);
        return false;
    }
    const QString text = json.toString();
    if (!detail::isCanonicalUuidText(text)) {
        c.fail(QStringLiteral("malformed UUID \"%1\"").arg(text));
        return false;
    }
    out = QUuid::fromString(text);
    return true;
}

QJsonValue JsonCoding<QUrl>::encode(const QUrl& value, JsonContext& c) {
    // An address that could not be read back would make the whole stored value unreadable.
    if (value.isEmpty() || !value.isValid()) {
        // The null returned here is no signal by itself; the failure is in the context.
        c.fail(QStringLiteral("not a valid address"));
        return {};
    }
    // Fully encoded but for the delimiters: the parser keeps each delimiter as it was written
    // ("%23" or "#" inside a fragment), and FullyEncoded would rewrite them ("##" to "#%23", which
    // reads back as another address). Delimiters that need encoding are encoded anyway.
    return value.toString(QUrl::EncodeSpaces | QUrl::EncodeUnicode | QUrl::EncodeReserved);
}

bool JsonCoding<QUrl>::decode(const QJsonValue& json, QUrl& out, JsonContext& c) {
    if (!json.isString()) {
        detail::failType("an address string", c);
        return false;
    }
    const QString text = json.toString();
    // Strict mode refuses malformed text, where QUrl's default tolerant mode would correct some of
    // it.
    QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid()) {
        c.fail(QStringLiteral("not an address: \"%1\"").arg(text));
        return false;
    }
    out = url;
    return true;
}

QJsonValue JsonCoding<QByteArray>::encode(const QByteArray& value, JsonContext&) {
    return QString::fromLatin1(value.toBase64());
}

bool JsonCoding<QByteArray>::decode(const QJsonValue& json, QByteArray& out, JsonContext& c) {
    if (!json.isString()) {
        detail::failType("a Base64 string", c);
        return false;
    }
    const QString text = json.toString();
    bool latin1 = true;
    // Tested on the original text, because toLatin1 replaces characters it cannot hold. The limit
    // is ASCII, narrower than the variable's name.
    for (QChar ch : text) latin1 = latin1 && ch.unicode() < 0x80;
    auto result = QByteArray::fromBase64Encoding(
        text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    // The length test makes padding compulsory: "QQ==" decodes to one byte, "QQ" is refused.
    if (!latin1 || text.size() % 4 != 0 || !result) {
        c.fail(QStringLiteral("malformed Base64"));
        return false;
    }
    out = std::move(result.decoded);
    return true;
}

// --- Whole values -----------------------------------------------------------------------------

namespace detail {

QByteArray serializeJson(const QJsonValue& value) {
    if (value.isObject()) return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray()) return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // A document holds only objects and arrays: write the scalar as the one element of an array.
    QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Cuts off the two brackets: "[true]" has 6 bytes, and the 4 from offset 1 are "true".
    return wrapped.sliced(1, wrapped.size() - 2);
}

std::optional<QJsonValue> parseJson(const QByteArray& bytes, JsonError* error) {
    const QByteArray trimmed = bytes.trimmed();
    // The first byte after whitespace decides whether the text is wrapped in brackets, so that a
    // real array "[1]" stays an array while "42" becomes "[42]" and is unwrapped at the end.
    const bool container = trimmed.startsWith('{') || trimmed.startsWith('[');
    QJsonParseError parseError;
    const QJsonDocument document =
        QJsonDocument::fromJson(container ? bytes : '[' + bytes + ']', &parseError);
    if (parseError.error != QJsonParseError::NoError || document.isNull()) {
        if (error) *error = {QString(), QStringLiteral("not JSON: ") + parseError.errorString()};
        return std::nullopt;
    }
    if (document.isObject()) return QJsonValue(document.object());
    const QJsonArray array = document.array();
    if (container) return QJsonValue(array);
    // Wrapping can make valid JSON of text that is not one value: empty input becomes "[]" and
    // "1,2" becomes "[1,2]". Both are refused here.
    if (array.size() != 1) {
        if (error) *error = {QString(), QStringLiteral("not JSON: expected one value")};
        return std::nullopt;
    }
    return array.at(0);
}

}  // namespace detail

// "strip" gives "strip.unreadable", the same suffix UserDefaults::keepUnreadable uses.
QString unreadableKey(QStringView key) { return key.toString() + QStringLiteral(".unreadable"); }

}  // namespace ovinta
