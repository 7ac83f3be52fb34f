#pragma once
// The settings window's colours and fonts: a light Mac window with a glass sidebar, white grouped
// sections on a grey ground and the system accent. Every settings view draws with these.
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;
class QDialog;

namespace ovinta::SettingsLook {

inline const QColor windowGround{0xF1, 0xF1, 0xF4};
inline const QColor sidebarGlass{0xE4, 0xE4, 0xEA, 236};
inline const QColor sidebarEdge{0, 0, 0, 20};
inline const QColor windowEdge{0, 0, 0, 60};
inline const QColor section{0xFF, 0xFF, 0xFF};
inline const QColor sectionEdge{0, 0, 0, 18};
inline const QColor separator{0, 0, 0, 22};
inline const QColor text{0x1D, 0x1D, 0x1F};
inline const QColor secondaryText{0x6E, 0x6E, 0x73};
inline const QColor tertiaryText{0, 0, 0, 70};
inline const QColor accent{0x00, 0x7A, 0xFF};
inline const QColor selection{0, 0, 0, 26};
inline const QColor control{0xFF, 0xFF, 0xFF, 230};
inline const QColor controlEdge{0, 0, 0, 34};
inline const QColor field{0, 0, 0, 14};

QFont font(double size, bool bold = false);
// Regular text, 13 points.
inline QFont body() { return font(13); }
// The toolbar's title (third-level title, bold).
inline QFont title() { return font(15, true); }
// Section headers of the sidebar and the forms.
inline QFont header() { return font(11, true); }
inline QFont caption() { return font(11); }
// Digits of equal width.
QFont digits(double size = 13);

// A text field's style sheet: its ground and corner radius, with the accent's ring and one pixel
// less padding while it has the focus. `padding`: vertical and horizontal, unfocused.
QString fieldStyle(const QString& ground, int radius, int vertical, int horizontal, const QString& focusedGround = {});
// A label's (or any widget's) text colour.
void setTextColor(QWidget* widget, const QColor& color);
// A rounded box with a fine edge, its lines on whole pixels.
void paintBox(QPainter& painter, const QRectF& rect, double radius, const QColor& fill, const QColor& edge);
// A sheet's rounded card with its soft shadow in the `shadow` pixels around it.
void paintSheet(QPainter& painter, const QRectF& rect, int shadow);
// Sized to its content and hung over the top of its window, centred, as a sheet hangs.
void placeSheet(QDialog& sheet);

}  // namespace ovinta::SettingsLook
