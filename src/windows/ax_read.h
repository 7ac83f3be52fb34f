#pragma once
// Typed attribute reads: any error code or a value of another type reads as absent.
#include "platform/accessibility.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace ovinta::axread {

inline AXValue attribute(Accessibility& ax, const AXElement& element, const char* name) {
    AXReply reply = ax.copyAttribute(element, QString::fromLatin1(name));
    return reply.ok() ? reply.value : AXValue();
}

inline std::optional<QString> text(Accessibility& ax, const AXElement& e, const char* name) {
    return attribute(ax, e, name).text();
}
inline std::optional<bool> boolean(Accessibility& ax, const AXElement& e, const char* name) {
    return attribute(ax, e, name).boolean();
}
inline std::optional<AXElement> element(Accessibility& ax, const AXElement& e, const char* name) {
    auto v = attribute(ax, e, name).element();
    if (v && v->isNull()) return std::nullopt;
    return v;
}
inline std::optional<std::vector<AXElement>> elements(Accessibility& ax, const AXElement& e, const char* name) {
    return attribute(ax, e, name).elements();
}
// "AXPosition" and "AXSize"; the zero rectangle when either cannot be read.
inline QRectF frame(Accessibility& ax, const AXElement& e) {
    auto position = attribute(ax, e, ax::position).point();
    if (!position) return {};
    auto size = attribute(ax, e, ax::size).size();
    if (!size) return {};
    return QRectF(*position, *size);
}

}  // namespace ovinta::axread
