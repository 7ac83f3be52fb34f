#pragma once
// One labelled row of a settings form: the title at the leading edge with an optional second line
// under it, and the control (or any content) at the trailing edge. A row that depends on another
// setting is hidden or disabled, never reset, so its stored value survives.
#include <QWidget>

class QLabel;
class QHBoxLayout;

namespace ovinta {

class FormRow : public QWidget {
    Q_OBJECT
public:
    explicit FormRow(const QString& title, QWidget* content = nullptr, QWidget* parent = nullptr);

    void setSubtitle(const QString& text);
    void setTitle(const QString& text);
    QString title() const;
    QString subtitle() const;
    // Replaces the trailing content; the row takes it.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

    // Hidden rows leave the section without a gap or separator.
    void setRowHidden(bool hidden);

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    QLabel* title_;
    QLabel* subtitle_;
    QHBoxLayout* layout_;
    QWidget* content_ = nullptr;
};

// A plain value shown at a row's trailing edge, in the secondary colour.
QLabel* valueLabel(const QString& value);

}  // namespace ovinta
