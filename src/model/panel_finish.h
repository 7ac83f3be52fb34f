#pragma once
// The panel's glass, colours, outline, selection colour and shadow. Numbers go through setters
// that refuse non-finite values (the old value stays).
#include "model/stored_limits.h"
#include "model/swatch.h"
#include "runtime/enum_text.h"
#include "runtime/json_coding.h"

#include <QString>

#include <vector>

namespace ovinta {

class PanelFinish {
public:
    enum class Material { clear, regular, frosted, plain };
    enum class Scheme { automatic, light, dark };

    struct Builtin;

    PanelFinish() = default;

    Material material = Material::clear;
    Scheme scheme = Scheme::automatic;
    Swatch tint;
    Swatch border;
    Swatch selection;
    bool shadow = true;

    // Read held to their ranges (amounts 0...1, the outline 0...2000 points); stored as written.
    double transparency() const { return StoredLimits::heldFraction(transparency_); }
    double tintAmount() const { return StoredLimits::heldFraction(tintAmount_); }
    double borderWidth() const { return StoredLimits::heldLength(borderWidth_); }
    double borderOpacity() const { return StoredLimits::heldFraction(borderOpacity_); }
    double selectionAmount() const { return StoredLimits::heldFraction(selectionAmount_); }
    void setTransparency(double value);
    void setTintAmount(double value);
    void setBorderWidth(double value);
    void setBorderOpacity(double value);
    void setSelectionAmount(double value);

    // The six built-in finishes in the order the theme page lists them; the first is "Klar".
    static const std::vector<Builtin>& builtins();
    // The finish of a new style ("Klar").
    static PanelFinish klar();

    friend bool operator==(const PanelFinish&, const PanelFinish&) = default;

    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("material", self.material);
        visit("scheme", self.scheme);
        visit("transparency", self.transparency_);
        visit("tint", self.tint);
        visit("tintAmount", self.tintAmount_);
        visit("border", self.border);
        visit("borderWidth", self.borderWidth_);
        visit("borderOpacity", self.borderOpacity_);
        visit("selection", self.selection);
        visit("selectionAmount", self.selectionAmount_);
        visit("shadow", self.shadow);
    }

private:
    double transparency_ = 0;
    double tintAmount_ = 0;
    double borderWidth_ = 0;
    double borderOpacity_ = 0;
    double selectionAmount_ = 0;
};

// A built-in finish: its name is a key of the strings table, shown as written without one.
struct PanelFinish::Builtin {
    QString name;
    PanelFinish finish;
};

// Drawn with the system glass effect.
constexpr bool usesGlass(PanelFinish::Material m) {
    return m == PanelFinish::Material::clear || m == PanelFinish::Material::regular;
}

template <>
struct EnumText<PanelFinish::Material> {
    static constexpr EnumCase<PanelFinish::Material> cases[] = {
        {PanelFinish::Material::clear, u"Klart glass"},
        {PanelFinish::Material::regular, u"Vanlig glass"},
        {PanelFinish::Material::frosted, u"Frostet"},
        {PanelFinish::Material::plain, u"Uten glass"},
    };
};

template <>
struct EnumText<PanelFinish::Scheme> {
    static constexpr EnumCase<PanelFinish::Scheme> cases[] = {
        {PanelFinish::Scheme::automatic, u"Automatisk"},
        {PanelFinish::Scheme::light, u"Lys"},
        {PanelFinish::Scheme::dark, u"Mørk"},
    };
};

}  // namespace ovinta
