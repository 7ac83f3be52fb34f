#pragma once
// The labelled number row of the settings pages: a slider, a text field holding the value, the
// unit and a two-button stepper, all bound to one number that the page owns. Every value written
// goes through Measure::adjusted (snapped to the step, held to the range); the field commits on
// Return and when it loses the focus, and Escape drops what was typed. It stores nothing itself.
//
//     auto* delay = new MeasureControl(L("Før første gjentakelse"), {get, set}, 150, 1500, 10,
//                                      false, QStringLiteral("ms"));
//     connect(model, &Model::changed, delay, &MeasureControl::refresh);
#include "settings/measure.h"
#include "settings/views/form_row.h"

#include <QLocale>
#include <QPointer>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;

namespace ovinta {

class MeasureControl : public FormRow {
    Q_OBJECT
public:
    struct Binding {
        std::function<double()> get;
        std::function<void(double)> set;
    };

    MeasureControl(const QString& title, Binding value, double lower, double upper, double step,
                   bool percentage = false, const QString& unit = {}, QLocale locale = QLocale(),
                   QWidget* parent = nullptr);

    // The number as it is now, with this control's rules.
    Measure measure() const;
    // What the field shows: the typed draft while there is one, else the value.
    QString fieldText() const;
    const std::optional<QString>& draft() const { return draft_; }
    QString accessibilityValue() const { return measure().accessibilityValue(); }

    QSlider* slider() const { return slider_; }
    QLineEdit* field() const { return field_; }
    QLabel* unitLabel() const { return unit_; }
    QToolButton* stepUp() const { return up_; }
    QToolButton* stepDown() const { return down_; }

    // Commits the draft (as Return does): the value changes only for a parsable finite number.
    void commit();
    // Drops the draft (as Escape does).
    void cancel();

public slots:
    // The bound number changed elsewhere.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void write(std::optional<double> value);

    Binding binding_;
    double lower_;
    double upper_;
    double step_;
    bool percentage_;
    QString unitText_;
    QLocale locale_;
    std::optional<QString> draft_;
    QSlider* slider_;
    QLineEdit* field_;
    QLabel* unit_;
    QToolButton* up_;
    QToolButton* down_;
    bool refreshing_ = false;
};

}  // namespace ovinta
