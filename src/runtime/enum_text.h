#pragma once
// Enumerations stored by text. Their raw value is the Norwegian text the user sees, so the table
// of texts is part of the stored formats and must not change.
//
// A stored enumeration specialises EnumText with its cases in declaration order:
//
//     template <> struct EnumText<StripMode> {
//         static constexpr EnumCase<StripMode> cases[] = {
//             {StripMode::standard, u"Som før"},
//             {StripMode::bounded, u"A · Begrenset"},
//             {StripMode::circular, u"B · Uendelig"},
//         };
//     };
//
// and then has rawValue(), fromRaw<E>(), allCases<E>(), displayTitle() (localization.h) and JSON
// coding as a string (json_coding.h).
#include <QAnyStringView>
#include <QString>
#include <QStringView>

#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ovinta {

template <typename E>
struct EnumCase {
    E value;
    std::u16string_view text;
};

// Specialised once per stored enumeration (in namespace ovinta).
template <typename E>
struct EnumText;

template <typename E>
concept TextEnum = std::is_enum_v<E> && requires {
    { EnumText<E>::cases[0].value } -> std::convertible_to<E>;
    { EnumText<E>::cases[0].text } -> std::convertible_to<std::u16string_view>;
};

namespace detail {
inline QStringView toView(std::u16string_view text) {
    return QStringView(text.data(), qsizetype(text.size()));
}
}  // namespace detail

// The stored text of a case; empty for a value outside the table (a cast from a bad integer).
template <TextEnum E>
QString rawValue(E value) {
    for (const auto& c : EnumText<E>::cases)
        if (c.value == value) return detail::toView(c.text).toString();
    return {};
}

// The case whose stored text is exactly `text` (no trimming, case-sensitive), or none.
template <TextEnum E>
std::optional<E> fromRaw(QAnyStringView text) {
    for (const auto& c : EnumText<E>::cases)
        if (QAnyStringView::equal(detail::toView(c.text), text)) return c.value;
    return std::nullopt;
}

// Every case in declaration order, the order pickers list them in.
template <TextEnum E>
std::vector<E> allCases() {
    std::vector<E> result;
    for (const auto& c : EnumText<E>::cases) result.push_back(c.value);
    return result;
}

}  // namespace ovinta
