#pragma once
// A label with a system symbol before its text, as the Mac's labels with an icon.
#include <QColor>
#include <QLabel>

namespace ovinta {

class SymbolLabel : public QLabel {
    Q_OBJECT
public:
    explicit SymbolLabel(QWidget* parent = nullptr);

    void setSymbol(const QString& symbol, const QColor& color);
    const QString& symbol() const { return symbol_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    QColor color_;
};

}  // namespace ovinta
