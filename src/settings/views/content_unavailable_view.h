#pragma once
// The Mac's content-unavailable view: a large symbol, a title and a description, centred in the
// room it is given.
#include <QWidget>

namespace ovinta {

class ContentUnavailableView : public QWidget {
    Q_OBJECT
public:
    ContentUnavailableView(const QString& symbol, const QString& title, const QString& description = {},
                           QWidget* parent = nullptr);

    const QString& symbol() const { return symbol_; }
    const QString& title() const { return title_; }
    const QString& description() const { return description_; }

    QSize sizeHint() const override { return {320, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    QString title_;
    QString description_;
};

}  // namespace ovinta
