/*
 * Stacks a header label, a painted box of rows and a footer label, where an empty header or footer
 * takes no room. Rows become children of the box, and the box walks those children when painting
 * to decide where separators belong. addNote() marks a widget with a dynamic property that
 * suppresses the line above it.
 */
#include "settings/views/form_section.h"

#include "settings/views/form_row.h"
#include "settings/views/settings_look.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ovinta {

namespace {

// Shared key between addNote(), which sets the property, and the box's paintEvent(), which reads
// it.
constexpr auto noteProperty = "formNote";

// The white box; the hairlines go between the rows that show.
class SectionBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Relies on children() listing the rows in the order they were added. The layout is a child as
    // well, but it is no widget and the cast skips it.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        SettingsLook::paintBox(p, rect(), 10, SettingsLook::section, SettingsLook::sectionEdge);
        // Without antialiasing the one-pixel lines stay sharp instead of spreading over two pixel
        // rows.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(SettingsLook::separator, 1));
        const QWidget* previous = nullptr;
        for (QObject* child : children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->isHidden()) continue;
            // A line sits on the top edge of a row that has a shown row before it. For row, note,
            // row, just the last gets one; if the first row is hidden, the next shown one starts
            // without a line.
            if (previous && !w->property(noteProperty).toBool()) p.drawLine(12, w->geometry().top(), width() - 12, w->geometry().top());
            previous = w;
        }
    }
};

// Hidden at first, because the setters show the label once it has text.
QLabel* secondaryLabel(QWidget* parent, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setWordWrap(true);
    SettingsLook::setTextColor(label, SettingsLook::secondaryText);
    label->hide();
    return label;
}

}  // namespace

FormSection::FormSection(const QString& header, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    header_ = secondaryLabel(this, SettingsLook::font(12, true));
    header_->setContentsMargins(10, 0, 10, 0);
    // Replaces the secondary colour that secondaryLabel() has just applied.
    SettingsLook::setTextColor(header_, SettingsLook::text);
    box_ = new SectionBox(this);
    rows_ = new QVBoxLayout(box_);
    rows_->setContentsMargins(0, 2, 0, 2);
    rows_->setSpacing(0);
    footer_ = secondaryLabel(this, SettingsLook::caption());
    footer_->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(header_);
    layout->addWidget(box_);
    layout->addWidget(footer_);
    setHeader(header);
}

void FormSection::setHeader(const QString& text) {
    header_->setText(text);
    header_->setVisible(!text.isEmpty());
}

void FormSection::setFooter(const QString& text) {
    footer_->setText(text);
    footer_->setVisible(!text.isEmpty());
}

QString FormSection::header() const {
    return header_->text();
}

QString FormSection::footer() const {
    return footer_->text();
}

void FormSection::addRow(QWidget* row) {
    row->setParent(box_);
    rows_->addWidget(row);
}

void FormSection::addNote(QWidget* note) {
    note->setProperty(noteProperty, true);
    addRow(note);
}

FormRow* FormSection::addRow(const QString& title, QWidget* content) {
    auto* row = new FormRow(title, content);
    addRow(row);
    return row;
}

}  // namespace ovinta
