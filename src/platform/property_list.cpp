#include "platform/property_list.h"

#include <QXmlStreamReader>

#include <cstdint>
#include <optional>

namespace ovinta {

namespace {

// A big-endian unsigned number of `width` bytes at `at`, when it lies inside `bytes`.
std::optional<std::uint64_t> bigEndian(const QByteArray& bytes, std::uint64_t at, std::uint64_t width) {
    if (width == 0 || width > 8 || at > std::uint64_t(bytes.size()) || width > std::uint64_t(bytes.size()) - at)
        return std::nullopt;
    std::uint64_t value = 0;
    for (std::uint64_t i = 0; i < width; ++i) value = (value << 8) | std::uint8_t(bytes[qsizetype(at + i)]);
    return value;
}

// The trailer's offset table gives the top object's place; its marker byte gives its type.
bool binaryIsTrue(const QByteArray& bytes) {
    constexpr std::uint64_t header = 8, trailer = 32;
    const std::uint64_t size = std::uint64_t(bytes.size());
    if (size < header + trailer) return false;
    const std::uint64_t end = size - trailer;
    const auto offsetSize = bigEndian(bytes, end + 6, 1);
    const auto count = bigEndian(bytes, end + 8, 8);
    const auto top = bigEndian(bytes, end + 16, 8);
    const auto table = bigEndian(bytes, end + 24, 8);
    if (!offsetSize || *offsetSize == 0 || *offsetSize > 8 || !count || !top || !table || *top >= *count ||
        *table < header || *table >= end)
        return false;
    if (*top > (end - *table) / *offsetSize) return false;
    const auto at = bigEndian(bytes, *table + *top * *offsetSize, *offsetSize);
    if (!at || *at < header || *at >= *table) return false;
    const std::uint8_t marker = std::uint8_t(bytes[qsizetype(*at)]);
    if (marker == 0x09) return true;
    if ((marker & 0xF0) != 0x10) return false;
    // Integers of 1, 2, 4 or 8 bytes (8 signed); 16 bytes hold 8 of value after 8 of sign.
    const unsigned power = marker & 0x0F;
    if (power > 4) return false;
    const std::uint64_t width = std::uint64_t(1) << power;
    if (width == 16) {
        const auto high = bigEndian(bytes, *at + 1, 8);
        const auto low = bigEndian(bytes, *at + 9, 8);
        return high && low && *high == 0 && *low == 1;
    }
    const auto value = bigEndian(bytes, *at + 1, width);
    return value && *value == 1;
}

bool xmlIsTrue(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("plist")) return false;
    if (!xml.readNextStartElement()) return false;
    bool result = false;
    if (xml.name() == QLatin1String("true")) {
        result = true;
        xml.skipCurrentElement();
    } else if (xml.name() == QLatin1String("integer")) {
        bool ok = false;
        const qlonglong n = xml.readElementText().trimmed().toLongLong(&ok);
        result = ok && n == 1;
    } else {
        xml.skipCurrentElement();
    }
    // Nothing but the one value may follow, and the document must be whole.
    if (xml.readNextStartElement()) return false;
    while (!xml.atEnd()) xml.readNext();
    return result && !xml.hasError();
}

}  // namespace

bool propertyListIsTrue(const QByteArray& bytes) {
    if (bytes.startsWith("bplist00")) return binaryIsTrue(bytes);
    return xmlIsTrue(bytes);
}

}  // namespace ovinta
