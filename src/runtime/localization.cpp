/*
 * Looks a key up in the installed strings table and fills the placeholders of the text it finds.
 * The lookup falls back to the key itself, so translation and fallback go through the same
 * formatter. That copies the format from left to right and replaces a placeholder only where an
 * argument of the right kind exists.
 */
#include "runtime/localization.h"

#include "runtime/strings_table.h"

namespace ovinta {

namespace {

// Length of the conversion at `pos` (just after '%' and any "n$"), and whether it takes a number.
struct Conversion {
    qsizetype length = 0;
    bool number = false;
};

// A length of 0 means that no known conversion starts here. `pos` may equal the size of the
// format, which gives an empty rest.
Conversion conversionAt(const QString& format, qsizetype pos) {
    static const QStringView numberConversions[] = {u"lld", u"llu", u"ld", u"lu", u"d", u"i", u"u"};
    QStringView rest = QStringView(format).sliced(pos);
    if (rest.startsWith(u'@')) return {1, false};
    for (QStringView c : numberConversions)
        if (rest.startsWith(c)) return {c.size(), true};
    return {};
}

}  // namespace

QString formatLocalized(const QString& format, std::initializer_list<FormatArgument> arguments) {
    if (!format.contains(u'%')) return format;
    const FormatArgument* args = arguments.begin();
    const qsizetype count = qsizetype(arguments.size());
    QString out;
    out.reserve(format.size() + 16);
    qsizetype next = 0;  // the argument the next unnumbered placeholder takes
    qsizetype i = 0;
    while (i < format.size()) {
        QChar c = format[i];
        if (c != u'%') {
            out.append(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == u'%') {
            out.append(u'%');
            i += 2;
            continue;
        }
        // Optional position: digits followed by '$'.
        qsizetype p = i + 1;
        qsizetype position = -1;
        qsizetype digitsEnd = p;
        while (digitsEnd < format.size() && format[digitsEnd].isDigit()) ++digitsEnd;
        // In "%2$@" the digits give index 1 and the conversion starts after the '$'. In "%5d"
        // there is no '$', so `p` stays at the digit and nothing matches.
        if (digitsEnd > p && digitsEnd < format.size() && format[digitsEnd] == u'$') {
            position = format.mid(p, digitsEnd - p).toLongLong() - 1;
            p = digitsEnd + 1;
        }
        Conversion conversion = conversionAt(format, p);
        qsizetype index = position >= 0 ? position : next;
        bool fits = conversion.length > 0 && index >= 0 && index < count &&
                    std::holds_alternative<qint64>(args[index].value()) == conversion.number;
        // Only the '%' is copied; what follows passes through as plain text, and `next` keeps its
        // argument for a later placeholder.
        if (!fits) {
            out.append(c);
            ++i;
            continue;
        }
        if (position < 0) ++next;
        const auto& value = args[index].value();
        if (conversion.number)
            out.append(QString::number(std::get<qint64>(value)));
        else
            out.append(std::get<QString>(value));
        i = p + conversion.length;
    }
    return out;
}

QString L(const QString& key) {
    // The shared pointer keeps the table alive until the text is copied, even if another table is
    // installed meanwhile.
    auto table = StringsTable::installed();
    if (const QString* translation = table->find(key)) return *translation;
    return key;
}

QString L(const QString& key, std::initializer_list<FormatArgument> arguments) {
    return formatLocalized(L(key), arguments);
}

}  // namespace ovinta
