/*
 * Fits one line of text to a width: the font shrinks first, and the text is then elided in that
 * already shrunken font.
 */
#include "panel/views/panel_text.h"

#include "panel/system_font.h"
#include "panel/views/panel_caption.h"

namespace ovinta {

QFont PanelText::fittedFont(double width) const { return SystemFont::shrinkToFit(font, text, width, minimumScale); }

QString PanelText::fittedText(double width) const { return SystemFont::fitted(fittedFont(width), text, width); }

void PanelText::paint(QPainter& p, const QRectF& box) const {
    PanelCaption caption(*this, box);
    caption.paint(p);
}

}  // namespace ovinta
