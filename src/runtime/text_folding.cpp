#include "runtime/text_folding.h"

namespace ovinta {

QString foldForSearch(QStringView text) {
    QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QString kept;
    kept.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        char32_t code = decomposed[i].unicode();
        qsizetype width = 1;
        if (decomposed[i].isHighSurrogate() && i + 1 < decomposed.size() &&
            decomposed[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(decomposed[i], decomposed[i + 1]);
            width = 2;
        }
        if (!QChar::isMark(code)) kept.append(QStringView(decomposed).sliced(i, width));
        i += width - 1;
    }
    // Compose again so what is left (Hangul, for one) compares as the user typed it.
    return kept.toCaseFolded().normalized(QString::NormalizationForm_C);
}

}  // namespace ovinta
