#pragma once
// The appearance form as a plain model: for one of its four pages, the sections and rows it
// shows (titles, choices, ranges, enabled states, notes and footers), decided anew from the
// current style, the stored badge mode and Reduce Transparency, and the writes of every row.
// Every write goes to the style book at once; the view rebuilds its rows when their shape
// changes and otherwise only refreshes their values.
//
// Main thread only.
#include "model/gallery_style.h"
#include "model/spacing_preset.h"

#include <QColor>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ovinta {

class DisplayOptions;
class StyleBook;
class UserDefaults;

class StyleForm final : public QObject {
    Q_OBJECT
public:
    enum class Page { layout, theme, edge, labels };

    // What a row edits (or, for buttons and notes, what it is).
    enum class Field {
        // glass and colours
        material, scheme, transparency, tint, tintAmount, opaqueNote,
        // selection and border
        automaticCorners, markCorner, panelCorner, selection, markWidth, selectionAmount, border, borderWidth,
        borderOpacity, shadow,
        // text and details
        badges, names, rowTitle, textSize, details, counter, shortcuts, settingsButton,
        // arrangement
        layout, perWindow, windowTitleNote, unified, editFocus, clearance, rowScale, widgetScale, contentSize,
        contentNote, widgetGap, smallScreenNote, macOS, centersIcons, presets, iconSize, iconInset, gap, iconZoom,
        captionGap, linkedMargins, inset, verticalInset, cornerNote, radius,
    };

    enum class Kind {
        popUp,      // a pop-up menu of `choices`
        segmented,  // a segmented picker of `choices`
        toggle,     // a switch
        measure,    // a MeasureControl: `lower`...`upper` by `step`, as a percentage or in `unit`
        color,      // a colour well without opacity
        value,      // a read-only value (`text`), in monospaced digits
        note,       // a line of secondary text (`text`)
        button,     // a labelled row with a button titled `text`
        presets,    // the spacing presets (`tinted`, one per preset) and the undo button
    };

    struct Row {
        Field field = Field::material;
        Kind kind = Kind::note;
        QString title;
        QString subtitle;
        QString tooltip;
        QStringList choices;
        int choice = -1;
        bool on = false;
        double lower = 0;
        double upper = 1;
        double step = 1;
        bool percentage = false;
        QString unit;
        QString text;
        bool enabled = true;
        std::vector<bool> tinted;
        bool undoEnabled = false;
        bool operator==(const Row&) const = default;
        // The same control with the same titles, choices and range: only its value may differ.
        bool sameShape(const Row& other) const;
    };

    struct Section {
        QString header;
        QString footer;
        std::vector<Row> rows;
        bool operator==(const Section&) const = default;
        const Row* row(Field field) const;
        static Section titled(QString header) {
            Section s;
            s.header = std::move(header);
            return s;
        }
    };

    // The style as it was before the first preset; shared by the form's pages while they are
    // shown one after another.
    struct Memory {
        std::optional<GalleryStyle> priorDimensions;
    };

    // `displayOptions` may be none (Reduce Transparency off).
    StyleForm(StyleBook& book, Page page, UserDefaults& defaults, DisplayOptions* displayOptions,
              std::shared_ptr<Memory> memory = std::make_shared<Memory>(), QObject* parent = nullptr);

    Page page() const { return page_; }
    const GalleryStyle& style() const;
    bool opaque() const;
    const std::optional<GalleryStyle>& priorDimensions() const { return memory_->priorDimensions; }
    // The locale the read-only corner values are written in.
    void setLocale(const QLocale& locale);

    std::vector<Section> sections() const;
    // The row of `field` in the current sections, if shown.
    std::optional<Row> row(Field field) const;

    // --- Writes (each one change of the style, or of "switcher.badges") ---
    double number(Field field) const;
    void setNumber(Field field, double value);
    void setOn(Field field, bool on);
    void choose(Field field, int index);
    QColor color(Field field) const;
    // A colour is stored as its sRGB red, green and blue; its opacity is dropped.
    void setColor(Field field, const QColor& color);
    void applyPreset(SpacingPreset preset);
    void applyMacOS();
    void undo();
    // "Rediger Fokus …".
    void editFocus();
    void setEditFocus(std::function<void()> action) { editFocus_ = std::move(action); }

    // " pt" after the radius with 0 or 1 fraction digits in `locale`.
    static QString cornerText(double radius, const QLocale& locale);

signals:
    void changed();

private:
    void edit(const std::function<void(GalleryStyle&)>& change);
    void styleChanged();
    void remember();

    std::vector<Section> materials() const;
    std::vector<Section> edge() const;
    std::vector<Section> labels() const;
    std::vector<Section> arrangement() const;

    StyleBook& book_;
    Page page_;
    UserDefaults& defaults_;
    DisplayOptions* display_;
    std::shared_ptr<Memory> memory_;
    QLocale locale_;
    GalleryStyle::Layout shownLayout_;
    std::function<void()> editFocus_;
};

}  // namespace ovinta
