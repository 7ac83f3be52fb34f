/*
 * Builds typed values through static factories and reads them back through accessors that answer
 * nothing when the type does not fit. The type tag decides which one storage field counts; the
 * other fields keep their defaults, so the defaulted equality compares type and value together,
 * and int32(3) differs from float64(3.0). Records hold their values as keyed entries instead, each
 * a full descriptor, so they nest. Coercion leaves the source untouched and returns a new
 * descriptor, built by the same factories and number readers.
 */
#include "platform/apple_event_descriptor.h"

#include <QFileInfo>

#include <cmath>

namespace ovinta {

// Sets only the tag; the calling factory then fills the field that belongs to that type.
AEDescriptor AEDescriptor::ofType(FourCharCode type) {
    AEDescriptor d;
    d.type_ = type;
    return d;
}

AEDescriptor AEDescriptor::typeCode(FourCharCode code) {
    AEDescriptor d = ofType(descType::typeCode);
    d.code_ = code;
    return d;
}

AEDescriptor AEDescriptor::enumerated(FourCharCode code) {
    AEDescriptor d = ofType(descType::enumerated);
    d.code_ = code;
    return d;
}

AEDescriptor AEDescriptor::int32(std::int32_t value) {
    AEDescriptor d = ofType(descType::int32);
    d.integer_ = value;
    return d;
}

AEDescriptor AEDescriptor::float64(double value) {
    AEDescriptor d = ofType(descType::float64);
    d.number_ = value;
    return d;
}

AEDescriptor AEDescriptor::boolean(bool value) {
    AEDescriptor d = ofType(descType::boolean);
    // Shares the integer field with int32 and the process ID; the tag keeps them apart, so
    // toInt32() gives nothing for a Boolean.
    d.integer_ = value ? 1 : 0;
    return d;
}

AEDescriptor AEDescriptor::text(const QString& value) {
    AEDescriptor d = ofType(descType::text);
    d.text_ = value;
    return d;
}

AEDescriptor AEDescriptor::data(const QByteArray& bytes, FourCharCode type) {
    AEDescriptor d = ofType(type);
    d.bytes_ = bytes;
    return d;
}

AEDescriptor AEDescriptor::record() { return ofType(descType::record); }

AEDescriptor AEDescriptor::processTarget(std::int32_t pid) {
    AEDescriptor d = ofType(descType::processID);
    d.integer_ = pid;
    return d;
}

// The URL is kept as its percent-encoded bytes, which toFileURL() decodes again.
AEDescriptor AEDescriptor::fileURL(const QUrl& url) { return data(url.toEncoded(), descType::fileURL); }

std::optional<QUrl> AEDescriptor::toFileURL() const {
    if (type_ != descType::fileURL && type_ != descType::alias) return std::nullopt;
    return QUrl::fromEncoded(bytes_);
}

std::optional<FourCharCode> AEDescriptor::code() const {
    if (type_ == descType::typeCode || type_ == descType::enumerated) return code_;
    return std::nullopt;
}

// A double of 3.0 gives 3, while 2.5, NaN, an infinity or 2147483648.0 gives nothing. The range
// test must come before the cast, because converting an out-of-range double to an integer is
// undefined.
std::optional<std::int32_t> AEDescriptor::toInt32() const {
    if (type_ == descType::int32) return integer_;
    // A double coerces when it is a whole number within range, as the system's coercion does.
    if (type_ == descType::float64 && std::isfinite(number_) && number_ == std::trunc(number_) &&
        number_ >= -2147483648.0 && number_ <= 2147483647.0)
        return static_cast<std::int32_t>(number_);
    return std::nullopt;
}

std::optional<double> AEDescriptor::toDouble() const {
    if (type_ == descType::float64) return number_;
    if (type_ == descType::int32) return double(integer_);
    return std::nullopt;
}

std::optional<bool> AEDescriptor::toBoolean() const {
    if (type_ == descType::boolean) return integer_ != 0;
    return std::nullopt;
}

std::optional<QString> AEDescriptor::toText() const {
    if (type_ == descType::text) return text_;
    return std::nullopt;
}

std::optional<QByteArray> AEDescriptor::toData() const {
    switch (type_) {
    case descType::null:
    case descType::typeCode:
    case descType::enumerated:
    case descType::int32:
    case descType::float64:
    case descType::boolean:
    case descType::text:
    case descType::record:
    case descType::objectSpecifier:
    case descType::processID: return std::nullopt;
    // Types without a field of their own, file URLs and aliases among them, yield their raw bytes.
    default: return bytes_;
    }
}

std::optional<std::int32_t> AEDescriptor::processID() const {
    if (type_ == descType::processID) return integer_;
    return std::nullopt;
}

// The linear search keeps keys unique and leaves a replaced entry at its old position, which
// matters because equality compares entries in order.
void AEDescriptor::setParameter(FourCharCode key, AEDescriptor value) {
    for (auto& entry : entries_)
        if (entry.key == key) {
            entry.value = std::move(value);
            return;
        }
    entries_.push_back({key, std::move(value)});
}

std::optional<AEDescriptor> AEDescriptor::parameter(FourCharCode key) const {
    for (const auto& entry : entries_)
        if (entry.key == key) return entry.value;
    return std::nullopt;
}

std::optional<AEDescriptor> AEDescriptor::coerced(FourCharCode type) const {
    if (type == type_) return *this;
    if (isRecord() && (type == descType::record || type == descType::objectSpecifier)) {
        // Copying the whole descriptor carries the entries over; only the tag changes.
        AEDescriptor d = *this;
        d.type_ = type;
        return d;
    }
    if (type == descType::alias && type_ == descType::fileURL) {
        const QUrl url = QUrl::fromEncoded(bytes_);
        // The file system is asked at each call, so the same URL can coerce now and fail once the
        // item is gone.
        if (!url.isLocalFile() || !QFileInfo::exists(url.toLocalFile())) return std::nullopt;
        return data(bytes_, descType::alias);
    }
    if (type == descType::fileURL && type_ == descType::alias) return data(bytes_, descType::fileURL);
    // Only an int32 gets this far with a number, since a double already returned as its own type.
    if (type == descType::float64)
        if (auto v = toDouble()) return float64(*v);
    if (type == descType::int32)
        if (auto v = toInt32()) return int32(*v);
    return std::nullopt;
}

}  // namespace ovinta
