#pragma once
// A grouped section of a settings form: an optional header above, the rows in one white rounded
// box with hairlines between them, and an optional footer below in the secondary style.
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace ovinta {

class FormRow;

class FormSection : public QWidget {
    Q_OBJECT
public:
    explicit FormSection(const QString& header = {}, QWidget* parent = nullptr);

    void setHeader(const QString& text);
    void setFooter(const QString& text);
    QString header() const;
    QString footer() const;
    // The section takes the row (or any widget that fills a row).
    void addRow(QWidget* row);
    FormRow* addRow(const QString& title, QWidget* content);
    // A note that belongs to the row above it: no hairline between them.
    void addNote(QWidget* note);
    // The rows' box, where the rows are.
    QWidget* box() const { return box_; }

private:
    QLabel* header_;
    QLabel* footer_;
    QWidget* box_;
    QVBoxLayout* rows_;
};

}  // namespace ovinta
