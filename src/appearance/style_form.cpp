/*
 * Builds the rows of the style settings from the current style and writes edits back to the style
 * book. sections() picks the builder for the form's page, which reads the style afresh, so
 * returned rows are snapshots. The setters change a copy of the style and hand it to the book,
 * whose signal leads to changed(), the cue to fetch the rows again. The badge mode is the
 * exception, as it lives in the user defaults. Before a preset is applied, the style is held in a
 * memory that several forms can share, and undo() restores it from there.
 */
#include "appearance/style_form.h"

#include "model/style_book.h"
#include "platform/display_options.h"
#include "platform/user_defaults.h"
#include "runtime/localization.h"
#include "windows/badge_mode.h"

#include <cmath>

namespace ovinta {

using F = StyleForm::Field;
using K = StyleForm::Kind;
using Layout = GalleryStyle::Layout;

namespace {

// The base of the row builders below. What they do not set keeps the default of Row.
StyleForm::Row rowOf(F field, K kind, QString title = {}) {
    StyleForm::Row r;
    r.field = field;
    r.kind = kind;
    r.title = std::move(title);
    return r;
}

QString t(const char* norwegian) {
    return L(norwegian);
}

// Lists the titles in the order of allCases(). indexOf() and caseAt() count in the same order, so
// the position shown in a picker is the one choose() turns back into a value.
template <class E>
QStringList titles() {
    QStringList list;
    for (E e : allCases<E>()) list << displayTitle(e);
    return list;
}

// A value that is not among the cases gives -1, which stands for no choice.
template <class E>
int indexOf(E value) {
    const auto cases = allCases<E>();
    for (std::size_t i = 0; i < cases.size(); ++i)
        if (cases[i] == value) return int(i);
    return -1;
}

// The index comes from a control, so it is checked at both ends. With none returned, choose()
// leaves the setting as it was.
template <class E>
std::optional<E> caseAt(int index) {
    const auto cases = allCases<E>();
    if (index < 0 || index >= int(cases.size())) return std::nullopt;
    return cases[std::size_t(index)];
}

// The limits and the step only describe the control; setNumber() passes a value on without
// comparing it with them. A percentage is kept as a fraction, 0.9 for 90 %, and has no unit text.
StyleForm::Row measure(F field, const char* title, double lower, double upper, double step, bool percentage) {
    StyleForm::Row r = rowOf(field, K::measure, t(title));
    r.lower = lower;
    r.upper = upper;
    r.step = step;
    r.percentage = percentage;
    if (!percentage) r.unit = QStringLiteral("pt");
    return r;
}

StyleForm::Row points(F field, const char* title, double lower, double upper, double step) {
    return measure(field, title, lower, upper, step, false);
}

// A step of 0.01 is one percentage point.
StyleForm::Row percent(F field, const char* title, double lower, double upper) {
    return measure(field, title, lower, upper, 0.01, true);
}

StyleForm::Row toggle(F field, const char* title, bool on) {
    StyleForm::Row r = rowOf(field, K::toggle, t(title));
    r.on = on;
    return r;
}

StyleForm::Row picker(F field, K kind, const char* title, QStringList choices, int choice) {
    StyleForm::Row r = rowOf(field, kind, t(title));
    r.choices = std::move(choices);
    r.choice = choice;
    return r;
}

// A note has no title; its words are in text, which is why sameShape() compares text for notes.
StyleForm::Row note(F field, const char* text) {
    StyleForm::Row r = rowOf(field, K::note);
    r.text = t(text);
    return r;
}

StyleForm::Row colorWell(F field, const char* title) {
    return rowOf(field, K::color, t(title));
}

}  // namespace

// Compares what a row is, not the state it is in: on, choice, enabled and the preset marks are
// left out. The text counts for notes alone, so a corner reading that goes from 12 pt to 13 pt
// keeps its shape, while a new title or other limits change it. A new member of Row that affects
// how the control is built belongs here too.
bool StyleForm::Row::sameShape(const Row& o) const {
    return field == o.field && kind == o.kind && title == o.title && subtitle == o.subtitle && tooltip == o.tooltip &&
           choices == o.choices && lower == o.lower && upper == o.upper && step == o.step &&
           percentage == o.percentage && unit == o.unit && (kind != Kind::note || text == o.text);
}

// The pointer leads into this section's own rows and is valid only as long as they are.
const StyleForm::Row* StyleForm::Section::row(Field field) const {
    for (const Row& r : rows)
        if (r.field == field) return &r;
    return nullptr;
}

// A form that is given no memory makes its own; forms given the same one share the style held for
// undo. The display options may be null. shownLayout_ starts at the book's layout, so the first
// change within that layout is not taken for a new view mode.
StyleForm::StyleForm(StyleBook& book, Page page, UserDefaults& defaults, DisplayOptions* displayOptions,
                     std::shared_ptr<Memory> memory, QObject* parent)
    : QObject(parent),
      book_(book),
      page_(page),
      defaults_(defaults),
      display_(displayOptions),
      memory_(memory ? std::move(memory) : std::make_shared<Memory>()),
      shownLayout_(book.current().layout) {
    connect(&book_, &StyleBook::currentChanged, this, &StyleForm::styleChanged);
    // The badge mode is not part of the style, so the book never announces it. Other keys in the
    // defaults do not concern these rows.
    connect(&defaults_, &UserDefaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String(badgeModeKey)) emit changed();
    });
    if (display_) connect(display_, &DisplayOptions::reduceTransparencyChanged, this, &StyleForm::changed);
}

const GalleryStyle& StyleForm::style() const {
    return book_.current();
}

// Without display options the panel counts as transparent.
bool StyleForm::opaque() const {
    return display_ && display_->reduceTransparency();
}

// The corner readings are formatted in this locale, so the rows have to be fetched again.
void StyleForm::setLocale(const QLocale& locale) {
    locale_ = locale;
    emit changed();
}

void StyleForm::styleChanged() {
    // A new view mode forgets the style before the first preset; the style itself stays.
    if (book_.current().layout != shownLayout_) {
        // Remembered before the signal goes out, so further changes within the new layout leave
        // the memory alone.
        shownLayout_ = book_.current().layout;
        memory_->priorDimensions.reset();
    }
    emit changed();
}

// The change is applied to a copy and the book receives the finished style once, however many
// values the function sets. The function has run by the time this returns, so it may capture the
// caller's locals by reference.
void StyleForm::edit(const std::function<void(GalleryStyle&)>& change) {
    GalleryStyle s = book_.current();
    change(s);
    book_.setCurrent(std::move(s));
}

std::vector<StyleForm::Section> StyleForm::sections() const {
    switch (page_) {
    case Page::layout: return arrangement();
    case Page::theme: return materials();
    case Page::edge: return edge();
    case Page::labels: return labels();
    }
    return {};
}

// Finds a field on this form's page only; a field of another page gives none, as does one that the
// current style leaves out.
std::optional<StyleForm::Row> StyleForm::row(Field field) const {
    // The sections are temporary, so the row is copied out; a pointer to it would not survive the
    // return.
    for (const Section& s : sections())
        if (const Row* r = s.row(field)) return *r;
    return std::nullopt;
}

// Rounds to tenths and shows a decimal only when one is left: 12.04 becomes "12 pt", 12.26 becomes
// 12.3 with the locale's decimal sign.
QString StyleForm::cornerText(double radius, const QLocale& locale) {
    const double tenths = std::round(radius * 10) / 10;
    const int digits = tenths == std::round(tenths) ? 0 : 1;
    return locale.toString(tenths, 'f', digits) + QStringLiteral(" pt");
}

// --- Glass and colours ---

std::vector<StyleForm::Section> StyleForm::materials() const {
    const PanelFinish& f = style().finish;
    std::vector<Section> out;
    out.push_back({t("Bakgrunn"), {},
                   {picker(F::material, K::popUp, "Materiale", titles<PanelFinish::Material>(), indexOf(f.material)),
                    picker(F::scheme, K::segmented, "Fargemodus", titles<PanelFinish::Scheme>(), indexOf(f.scheme))}});
    // With reduced transparency the colour section gives way to a note. The stored transparency
    // and tint are not touched and return with the section.
    if (opaque()) {
        out.push_back({{}, {}, {note(F::opaqueNote, "Redusert gjennomsiktighet er på i macOS. Panelet vises med tett bakgrunn.")}});
        return out;
    }
    Section colour = Section::titled(t("Farge"));
    colour.rows = {percent(F::transparency, "Gjennomsiktighet", 0, 0.9), colorWell(F::tint, "Fargetone"),
                   percent(F::tintAmount, "Fargestyrke", 0, 1)};
    // The footer speaks of the glass, so it is added only for materials that use it.
    if (usesGlass(f.material))
        colour.footer = t("Gjennomsiktighet toner ned fargelaget. macOS styrer lysbrytningen i glasset.");
    out.push_back(std::move(colour));
    return out;
}

// --- Selection and border ---

std::vector<StyleForm::Section> StyleForm::edge() const {
    const GalleryStyle& s = style();
    const bool gallery = s.layout == Layout::gallery;
    // With automatic corners the row is a plain reading of the radius in use. Otherwise it is a
    // control for the stored radius, which number() and setNumber() reach through the same field.
    auto corner = [&](F field, const char* title, double upper, double used) {
        if (!s.automaticCorners()) return points(field, title, 0, upper, 1);
        Row r = rowOf(field, K::value, t(title));
        r.text = cornerText(used, locale_);
        return r;
    };
    Section form = Section::titled(t("Form"));
    Row automatic = toggle(F::automaticCorners, "Automatiske hjørner", s.automaticCorners());
    automatic.subtitle = t("Tilpass markeringen og panelet til ikonstørrelse, zoom og luft. Slå av for å bruke dine egne radier.");
    form.rows.push_back(automatic);
    // The gallery layout gets no row for the corners of the mark, nor one for its stroke further
    // down.
    if (!gallery) form.rows.push_back(corner(F::markCorner, "Hjørner på markering", 52, s.selectionRadius()));
    form.rows.push_back(corner(F::panelCorner, "Hjørner på panelet", 90, s.panelRadius()));

    Section selected = Section::titled(t("Valgt app"));
    selected.rows.push_back(colorWell(F::selection, "Markeringsfarge"));
    if (!gallery) selected.rows.push_back(points(F::markWidth, "Strek rundt markeringen", 0, 4, 0.1));
    selected.rows.push_back(percent(F::selectionAmount, "Markeringsstyrke", 0, 0.85));

    Section outline = Section::titled(t("Ytterkant"));
    Row strength = percent(F::borderOpacity, "Kantstyrke", 0, 1);
    // A border of width 0 has nothing to strengthen, so the row stays in its place but is disabled
    // until a width is set.
    strength.enabled = s.finish.borderWidth() != 0;
    outline.rows = {colorWell(F::border, "Kantfarge"), points(F::borderWidth, "Kantbredde", 0, 4, 0.25), strength,
                    toggle(F::shadow, "Skygge bak panelet", s.finish.shadow)};
    return {form, selected, outline};
}

// --- Text and details ---

std::vector<StyleForm::Section> StyleForm::labels() const {
    const GalleryStyle& s = style();
    Section badges;
    // Read from the user defaults, unlike the other rows of this page, so it stays the same when
    // the layout changes.
    badges.rows.push_back(picker(F::badges, K::segmented, "Varselmerker", titles<BadgeMode>(),
                                 indexOf(storedBadgeMode(defaults_))));
    badges.footer = t("Vis merker som Dock deler via Tilgjengelighet. Gjelder alle visninger. Forhåndsvisningen viser et eksempel.");

    Section names = Section::titled(t("Appnavn"));
    names.rows.push_back(picker(F::names, K::segmented, "Vis navn", titles<GalleryStyle::Names>(),
                                indexOf(s.displayedNames())));
    // With names switched off there is no text to choose, size or detail, so these rows are left
    // out altogether.
    if (s.displayedNames() != GalleryStyle::Names::none) {
        if (usesRow(s.layout))
            names.rows.push_back(picker(F::rowTitle, K::segmented, "Tekst under ikonet",
                                        {t("Appnavn"), t("Vindustittel")}, s.showRowTitle() ? 1 : 0));
        names.rows.push_back(points(F::textSize, "Tekststørrelse", 10, 28, 1));
        if (s.layout == Layout::grid) names.rows.push_back(toggle(F::details, "Vis aktiv og forrige app", s.details));
    }

    Section extras = Section::titled(t("I appbytteren"));
    extras.rows = {
        toggle(F::counter, s.switchesWindows() ? "Vis posisjon og antall vinduer" : "Vis posisjon og antall apper",
               s.showCounter),
        toggle(F::shortcuts, "Vis snarveier", s.showShortcuts),
        toggle(F::settingsButton, s.layout == Layout::gallery ? "Vis Tilpass-knappen" : "Vis Oppsett-knappen",
               s.showSettings()),
    };
    return {badges, names, extras};
}

// --- Arrangement ---

std::vector<StyleForm::Section> StyleForm::arrangement() const {
    // Builds the longest page. The view mode comes first, then the parts that depend on the
    // layout, and last the presets, icons and panel margins that all layouts share.
    const GalleryStyle& s = style();
    const FocusOptions focus = s.focus();
    const bool isFocus = s.layout == Layout::focus;
    std::vector<Section> out;

    Section mode;
    mode.rows.push_back(picker(F::layout, K::segmented, "Visning", titles<Layout>(), indexOf(s.layout)));
    if (isFocus) {
        mode.rows.push_back(picker(F::perWindow, K::segmented, "Bla gjennom", {t("Apper"), t("Vinduer")},
                                   focus.perWindow ? 1 : 0));
        // When stepping through windows, their titles can be hidden in two ways: the row shows
        // application names, or names are off. Either one brings up the note on where to change
        // it.
        if (focus.perWindow && (!s.showRowTitle() || s.displayedNames() == GalleryStyle::Names::none))
            mode.rows.push_back(note(F::windowTitleNote, "Du kan vise vindustitler under Tekst og detaljer."));
        // Position 1 stands for the joined surface; choose() relies on that order, as it does for
        // the picker above.
        mode.rows.push_back(picker(F::unified, K::segmented, "Glassflater", {t("Separate"), t("Samlet")},
                                   focus.unified ? 1 : 0));
        Row edit = rowOf(F::editFocus, K::button, t("Moduler over og under"));
        edit.subtitle = t("Eget rutenett med innhold fra Galleriet. Midtraden er låst.");
        edit.text = t("Rediger Fokus …");
        mode.rows.push_back(edit);
    }
    out.push_back(mode);

    if (isFocus) {
        Section sizes = Section::titled(t("Fokus"));
        sizes.rows = {
            points(F::clearance, "Luft rundt raden", 20, 144, 1),
            percent(F::rowScale, "Størrelse på midtraden", 0.8, 1.4),
            percent(F::widgetScale, "Modulstørrelse", 0.6, 1.0),
            percent(F::contentSize, "Innhold i modulene", 0.75, 1.75),
            note(F::contentNote, "Skaler tekst, ikoner og knapper innenfor modulene. Velg en modul i Rediger Fokus for å gi den en egen størrelse."),
            points(F::widgetGap, "Mellomrom mellom moduler", 6, 32, 1),
            note(F::smallScreenNote, "På små skjermer tilpasses modulene og luften automatisk for å holde raden midt på skjermen."),
        };
        out.push_back(sizes);
    }

    if (usesRow(s.layout)) {
        Section like;
        Row macOS = rowOf(F::macOS, K::button, t("Som i macOS"));
        macOS.subtitle = t("Klart glass, store ikoner og bare navnet på valgt app.");
        macOS.text = t("Bruk macOS-oppsett");
        // "Kun ikon" comes first, so the flag is turned round: true is position 0. choose() does
        // the same with index == 0, and the two must be changed together.
        Row centre = picker(F::centersIcons, K::segmented, "Sentrer vertikalt", {t("Kun ikon"), t("Ikon og tekst")},
                            s.centersIcons() ? 0 : 1);
        centre.subtitle = s.centersIcons() ? t("Navnet bruker bunnmargen. Glasset vokser likt på begge sider ved behov.")
                                           : t("Ikonet og navnet plasseres samlet i midten.");
        like.rows = {macOS, centre};
        out.push_back(like);
    }

    Section presets = Section::titled(t("Ferdige avstander"));
    Row buttons = rowOf(F::presets, K::presets);
    buttons.choices = titles<SpacingPreset>();
    // A preset is marked when applying it would leave the whole style unchanged. After an
    // adjustment by hand there may be no mark at all.
    for (SpacingPreset p : allCases<SpacingPreset>()) buttons.tinted.push_back(applied(p, s) == s);
    // Undo is offered as long as a style from before a preset is held.
    buttons.undoEnabled = priorDimensions().has_value();
    buttons.title = t("Angre forhåndsvalg");
    buttons.tooltip = t("Tilbake til oppsettet før første forhåndsvalg");
    presets.rows.push_back(buttons);
    out.push_back(presets);

    Section icons = Section::titled(t("Ikoner"));
    Row inset = points(F::iconInset, "Luft i markeringen", 0, 24, 1);
    inset.tooltip = t("Avstand fra appikonet til innsiden av markeringsrammen.");
    Row zoom = percent(F::iconZoom, "Zoom i ikonfeltet", 0.8, 1.2);
    zoom.tooltip = t("Kompenser for gjennomsiktige kanter i appikonet uten å flytte markeringen.");
    icons.rows = {points(F::iconSize, "Ikonstørrelse", 32, 160, 1), inset,
                  points(F::gap, "Mellomrom mellom apper", 0, 36, 1), zoom};
    // The distance to the name has no meaning when names are off.
    if (s.displayedNames() != GalleryStyle::Names::none)
        icons.rows.push_back(points(F::captionGap, "Avstand til navn", 0, 24, 1));
    out.push_back(icons);

    Section panel = Section::titled(t("Panel"));
    panel.rows.push_back(toggle(F::linkedMargins, "Like marger på alle sider", s.linkedMargins()));
    // One field with two meanings: with linked margins it is the margin on all sides, otherwise
    // just left and right, and a row of its own follows for top and bottom.
    panel.rows.push_back(points(F::inset, s.linkedMargins() ? "Marg rundt innholdet" : "Venstre og høyre", 0, 48, 1));
    if (!s.linkedMargins()) panel.rows.push_back(points(F::verticalInset, "Topp og bunn", 0, 48, 1));
    // Automatic corners leave no radius to set here, so a note points to the page with the switch.
    if (s.automaticCorners())
        panel.rows.push_back(note(F::cornerNote, "Hjørnene tilpasses automatisk. Endre dette under Markering og kant."));
    else
        panel.rows.push_back(points(F::radius, "Hjørneradius", 0, 90, 1));
    out.push_back(panel);
    return out;
}

// --- Writes ---

double StyleForm::number(Field field) const {
    const GalleryStyle& s = style();
    const PanelFinish& f = s.finish;
    switch (field) {
    case F::transparency: return f.transparency();
    case F::tintAmount: return f.tintAmount();
    case F::markCorner: return s.markRadius();
    // The edge page and the layout page show the same radius under different fields, so both read
    // it here and both write it in setNumber().
    case F::panelCorner:
    case F::radius: return s.radius();
    case F::markWidth: return s.markWidth();
    case F::selectionAmount: return f.selectionAmount();
    case F::borderWidth: return f.borderWidth();
    case F::borderOpacity: return f.borderOpacity();
    case F::textSize: return s.textSize();
    case F::clearance: return s.focus().clearance();
    case F::rowScale: return s.focus().rowScale();
    case F::widgetScale: return s.focus().widgetScale();
    // The size shared by the modules; sizes set for single modules are not part of this number.
    case F::contentSize: return s.focus().contentSize().shared();
    case F::widgetGap: return s.focus().widgetGap();
    case F::iconSize: return s.iconSize();
    case F::iconInset: return s.iconInset();
    case F::gap: return s.gap();
    case F::iconZoom: return s.iconZoom();
    case F::captionGap: return s.captionGap();
    case F::inset: return s.inset();
    case F::verticalInset: return s.verticalInset();
    // A field that holds no number reads as 0, which cannot be told from a true zero, so ask only
    // for fields of measure rows.
    default: return 0;
    }
}

void StyleForm::setNumber(Field field, double v) {
    // Focus options are replaced as a whole: they are read from the copied style, changed and set
    // back. Going through edit() makes this a single write to the book.
    auto withFocus = [this](const std::function<void(FocusOptions&)>& change) {
        edit([&](GalleryStyle& s) {
            FocusOptions o = s.focus();
            change(o);
            s.setFocus(o);
        });
    };
    switch (field) {
    case F::transparency: return edit([v](GalleryStyle& s) { s.finish.setTransparency(v); });
    case F::tintAmount: return edit([v](GalleryStyle& s) { s.finish.setTintAmount(v); });
    case F::markCorner: return edit([v](GalleryStyle& s) { s.setMarkRadius(v); });
    case F::panelCorner:
    case F::radius: return edit([v](GalleryStyle& s) { s.setRadius(v); });
    case F::markWidth: return edit([v](GalleryStyle& s) { s.setMarkWidth(v); });
    case F::selectionAmount: return edit([v](GalleryStyle& s) { s.finish.setSelectionAmount(v); });
    case F::borderWidth: return edit([v](GalleryStyle& s) { s.finish.setBorderWidth(v); });
    case F::borderOpacity: return edit([v](GalleryStyle& s) { s.finish.setBorderOpacity(v); });
    case F::textSize: return edit([v](GalleryStyle& s) { s.setTextSize(v); });
    case F::clearance: return withFocus([v](FocusOptions& o) { o.setClearance(v); });
    case F::rowScale: return withFocus([v](FocusOptions& o) { o.setRowScale(v); });
    case F::widgetScale: return withFocus([v](FocusOptions& o) { o.setWidgetScale(v); });
    case F::widgetGap: return withFocus([v](FocusOptions& o) { o.setWidgetGap(v); });
    case F::contentSize:
        // Changes the shared size and keeps the sizes of single modules. Going from 1.25 back to
        // 1.0 removes the saved size when no module has its own; with an override present, the
        // size is saved even at 1.0. The comparison uses the value read back from the size, not
        // the one passed in.
        return withFocus([v](FocusOptions& o) {
            FocusContentSize size = o.contentSize();
            size.setShared(v);
            // The plain size is the absence of one, so an untouched board stays unsized.
            if (size.shared() == 1.0 && size.overrides().empty())
                o.setSavedContentSize(std::nullopt);
            else
                o.setSavedContentSize(size);
        });
    case F::iconSize: return edit([v](GalleryStyle& s) { s.setIconSize(v); });
    case F::iconInset: return edit([v](GalleryStyle& s) { s.setIconInset(v); });
    case F::gap: return edit([v](GalleryStyle& s) { s.setGap(v); });
    case F::iconZoom: return edit([v](GalleryStyle& s) { s.setIconZoom(v); });
    case F::captionGap: return edit([v](GalleryStyle& s) { s.setCaptionGap(v); });
    case F::inset: return edit([v](GalleryStyle& s) { s.setInset(v); });
    case F::verticalInset: return edit([v](GalleryStyle& s) { s.setVerticalInset(v); });
    default: return;
    }
}

// Handles the fields shown as toggles; others are ignored.
void StyleForm::setOn(Field field, bool on) {
    switch (field) {
    case F::automaticCorners: return edit([on](GalleryStyle& s) { s.setAutomaticCorners(on); });
    case F::shadow: return edit([on](GalleryStyle& s) { s.finish.shadow = on; });
    case F::details: return edit([on](GalleryStyle& s) { s.details = on; });
    case F::counter: return edit([on](GalleryStyle& s) { s.showCounter = on; });
    case F::shortcuts: return edit([on](GalleryStyle& s) { s.showShortcuts = on; });
    case F::settingsButton: return edit([on](GalleryStyle& s) { s.setShowSettings(on); });
    case F::linkedMargins: return edit([on](GalleryStyle& s) { s.setLinkedMargins(on); });
    default: return;
    }
}

// Positions follow the order in which the builders list their choices. An index outside the list,
// such as -1 for no selection, changes nothing.
void StyleForm::choose(Field field, int index) {
    switch (field) {
    case F::material:
        if (auto m = caseAt<PanelFinish::Material>(index)) edit([m](GalleryStyle& s) { s.finish.material = *m; });
        return;
    case F::scheme:
        if (auto m = caseAt<PanelFinish::Scheme>(index)) edit([m](GalleryStyle& s) { s.finish.scheme = *m; });
        return;
    case F::badges:
        // Stored as the raw value in the user defaults. The form is refreshed by their changed
        // signal, not by the style book.
        if (auto m = caseAt<BadgeMode>(index)) defaults_.set(QString::fromLatin1(badgeModeKey), rawValue(*m));
        return;
    case F::names:
        if (auto n = caseAt<GalleryStyle::Names>(index)) edit([n](GalleryStyle& s) { s.setDisplayedNames(*n); });
        return;
    case F::layout:
        if (auto l = caseAt<Layout>(index)) edit([l](GalleryStyle& s) { s.layout = *l; });
        return;
    case F::rowTitle:
        if (index == 0 || index == 1) edit([index](GalleryStyle& s) { s.setShowRowTitle(index == 1); });
        return;
    case F::centersIcons:
        // The reverse of the other two-way choices: position 0 switches the flag on.
        if (index == 0 || index == 1) edit([index](GalleryStyle& s) { s.setCentersIcons(index == 0); });
        return;
    case F::perWindow:
    case F::unified:
        // Checked before edit(), so an invalid position does not even write an unchanged style.
        if (index != 0 && index != 1) return;
        edit([field, index](GalleryStyle& s) {
            FocusOptions o = s.focus();
            (field == F::perWindow ? o.perWindow : o.unified) = index == 1;
            s.setFocus(o);
        });
        return;
    default: return;
    }
}

// Fields without a colour give an invalid QColor, which setColor() in turn refuses.
QColor StyleForm::color(Field field) const {
    const PanelFinish& f = style().finish;
    switch (field) {
    case F::tint: return f.tint.color();
    case F::selection: return f.selection.color();
    case F::border: return f.border.color();
    default: return {};
    }
}

void StyleForm::setColor(Field field, const QColor& c) {
    // Qt's colour dialog returns an invalid colour when it is cancelled; the old colour then
    // stays.
    if (!c.isValid()) return;
    switch (field) {
    case F::tint: return edit([&c](GalleryStyle& s) { s.finish.tint.setColor(c); });
    case F::selection: return edit([&c](GalleryStyle& s) { s.finish.selection.setColor(c); });
    case F::border: return edit([&c](GalleryStyle& s) { s.finish.border.setColor(c); });
    default: return;
    }
}

// Only the first preset fills the memory. After preset A and then preset B, undo goes back to the
// style from before A.
void StyleForm::remember() {
    if (!memory_->priorDimensions) memory_->priorDimensions = style();
}

void StyleForm::applyPreset(SpacingPreset preset) {
    // Must come before the write: afterwards style() would already be the result of the preset.
    remember();
    book_.setCurrent(applied(preset, style()));
}

void StyleForm::applyMacOS() {
    // Shares the memory with the spacing presets, so the same undo covers both.
    remember();
    book_.setCurrent(style().macOSRow());
}

// Brings back the whole style, not just its distances, so edits made after the preset are lost as
// well. With nothing held it does nothing.
void StyleForm::undo() {
    // The memory is emptied before the book changes, so rows fetched during that change already
    // show undo as unavailable and the next preset starts afresh.
    std::optional<GalleryStyle> prior = std::exchange(memory_->priorDimensions, std::nullopt);
    if (!prior) return;
    // The held style may have another layout; it must not count as a new view mode.
    shownLayout_ = prior->layout;
    book_.setCurrent(std::move(*prior));
}

void StyleForm::editFocus() {
    // The handler is optional; without one the button has no effect.
    if (editFocus_) editFocus_();
}

}  // namespace ovinta
