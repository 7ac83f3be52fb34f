#pragma once
// One Accessibility attribute value, typed: text, Boolean, number, point, size, rectangle, URL,
// element, element array, or (inside a multiple-attribute reply) the error of one attribute.
// Points and rectangles are in the window-list space (top left of the main display, y down).
#include "platform/ax_element.h"
#include "platform/ax_error.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <optional>
#include <variant>
#include <vector>

namespace ovinta {

class AXValue {
public:
    enum class Type { none, text, boolean, number, point, size, rect, url, element, elements, error };

    AXValue() = default;
    AXValue(QString v) : v_(std::move(v)) {}
    AXValue(const char* v) : v_(QString::fromUtf8(v)) {}
    AXValue(bool v) : v_(v) {}
    AXValue(double v) : v_(v) {}
    AXValue(int v) : v_(double(v)) {}
    AXValue(QPointF v) : v_(v) {}
    AXValue(QSizeF v) : v_(v) {}
    AXValue(QRectF v) : v_(v) {}
    AXValue(QUrl v) : v_(std::move(v)) {}
    AXValue(AXElement v) : v_(std::move(v)) {}
    AXValue(std::vector<AXElement> v) : v_(std::move(v)) {}
    AXValue(AXError v) : v_(v) {}

    Type type() const { return Type(v_.index()); }
    bool isNone() const { return v_.index() == 0; }

    std::optional<QString> text() const { return get<QString>(); }
    std::optional<bool> boolean() const { return get<bool>(); }
    std::optional<double> number() const { return get<double>(); }
    std::optional<QPointF> point() const { return get<QPointF>(); }
    std::optional<QSizeF> size() const { return get<QSizeF>(); }
    std::optional<QRectF> rect() const { return get<QRectF>(); }
    std::optional<QUrl> url() const { return get<QUrl>(); }
    std::optional<AXElement> element() const { return get<AXElement>(); }
    std::optional<std::vector<AXElement>> elements() const { return get<std::vector<AXElement>>(); }
    std::optional<AXError> error() const { return get<AXError>(); }

    bool operator==(const AXValue&) const = default;

private:
    template <typename T>
    std::optional<T> get() const {
        if (auto p = std::get_if<T>(&v_)) return *p;
        return std::nullopt;
    }
    std::variant<std::monostate, QString, bool, double, QPointF, QSizeF, QRectF, QUrl, AXElement,
                 std::vector<AXElement>, AXError>
        v_;
};

// The answer of one attribute read: the error, and the value on success.
struct AXReply {
    AXError error = AXError::failure;
    AXValue value;
    bool ok() const { return error == AXError::success; }
};

// The answer of a multiple-attribute read: on success one value per name asked, in order; an
// attribute that failed holds its error as its value.
struct AXMultiReply {
    AXError error = AXError::failure;
    std::vector<AXValue> values;
    bool ok() const { return error == AXError::success; }
};

}  // namespace ovinta
