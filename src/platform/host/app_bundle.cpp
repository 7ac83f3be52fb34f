/*
 * Loads a bundle folder's property list and strings table at construction and answers lookups from
 * them. The constructor reads both files, keeps an error text for each and warns on failure,
 * leaving the failed part empty so that the object stays usable. Property lists go through a
 * recursive reader that turns XML elements into DefaultsValue objects. Only resourcePath() goes
 * back to the disk afterwards.
 */
#include "platform/host/app_bundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace ovinta {

namespace {

// The translations the program ships; the texts themselves are Norwegian.
const QString kLocalization = QStringLiteral("nb.lproj");

// Reads one property list by recursive descent: dictionary() and value() call each other for
// nested containers. Both answer none only once the XML reader holds an error, so run() can judge
// success by that error alone. An instance serves a single run, since the reader moves forward
// through the text.
class PropertyListReader {
public:
    explicit PropertyListReader(const QByteArray& xml) : xml_(xml) {}

    std::optional<DefaultsDictionary> run(QString* error) {
        std::optional<DefaultsDictionary> result;
        if (xml_.readNextStartElement() && xml_.name() == u"plist") {
            if (xml_.readNextStartElement() && xml_.name() == u"dict") {
                if (auto dict = dictionary()) result = std::move(*dict);
            } else if (!xml_.hasError()) {
                // A syntax error has already stopped the reader with a better message, so this one
                // is raised only when the XML itself is sound.
                fail(QStringLiteral("the property list holds no dictionary"));
            }
        } else if (!xml_.hasError()) {
            fail(QStringLiteral("not a property list"));
        }
        if (xml_.hasError()) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(xml_.lineNumber()).arg(xml_.errorString());
            return std::nullopt;
        }
        return result;
    }

private:
    void fail(const QString& message) {
        // The first error wins: its text and position are kept while the callers unwind.
        if (!xml_.hasError()) xml_.raiseError(message);
    }

    // At the start of <dict>; ends after </dict>.
    std::optional<DefaultsDictionary> dictionary() {
        DefaultsDictionary entries;
        // The loop ends both at the closing tag and on a syntax error, which is why the error is
        // checked after it.
        while (xml_.readNextStartElement()) {
            if (xml_.name() != u"key") {
                fail(QStringLiteral("expected <key>, found <%1>").arg(xml_.name()));
                return std::nullopt;
            }
            const QString key = xml_.readElementText();
            // False when the dictionary closes right after a key, or when the XML breaks off
            // there; fail() then keeps the syntax error.
            if (!xml_.readNextStartElement()) {
                fail(QStringLiteral("the key \"%1\" has no value").arg(key));
                return std::nullopt;
            }
            auto v = value();
            if (!v) return std::nullopt;
            // When a key appears twice, the later value replaces the earlier one.
            entries.insert_or_assign(key, std::move(*v));
        }
        if (xml_.hasError()) return std::nullopt;
        return entries;
    }

    // At the start of a value element; ends after its end.
    std::optional<DefaultsValue> value() {
        // Copied because the reader's name refers to its current element, and the reads below move
        // past it.
        const auto name = xml_.name().toString();
        if (name == u"dict") {
            auto d = dictionary();
            if (!d) return std::nullopt;
            return DefaultsValue(std::move(*d));
        }
        if (name == u"array") {
            DefaultsArray items;
            // An empty array element skips the loop and gives an empty array, not none.
            while (xml_.readNextStartElement()) {
                auto v = value();
                if (!v) return std::nullopt;
                items.push_back(std::move(*v));
            }
            if (xml_.hasError()) return std::nullopt;
            return DefaultsValue(std::move(items));
        }
        // Reads up to the closing tag, also for true and false, so the caller's loop continues
        // with the next sibling. A child element inside a plain value raises an error here.
        const QString text = xml_.readElementText();
        if (xml_.hasError()) return std::nullopt;
        bool ok = true;
        std::optional<DefaultsValue> result;
        // A date stays text exactly as written; it is not parsed or checked.
        if (name == u"string" || name == u"date") {
            result = DefaultsValue(text);
        } else if (name == u"true") {
            result = DefaultsValue(true);
        } else if (name == u"false") {
            result = DefaultsValue(false);
        } else if (name == u"integer") {
            // The whole trimmed text must be a decimal number that fits 64 bits: " 42 " gives 42,
            // while "4x" and an empty element are errors.
            qint64 n = text.trimmed().toLongLong(&ok);
            if (ok) result = DefaultsValue(n);
        } else if (name == u"real") {
            double d = text.trimmed().toDouble(&ok);
            if (ok) result = DefaultsValue(d);
        } else if (name == u"data") {
            // Encoded data is often wrapped and indented. simplified() turns each run of white
            // space into one space and remove() drops those, so "AQ", a line break and "ID" decode
            // as "AQID". Any other stray character fails the decoding.
            auto bytes = QByteArray::fromBase64Encoding(text.simplified().remove(u' ').toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
            ok = bool(bytes);
            if (ok) result = DefaultsValue(*bytes);
        } else {
            fail(QStringLiteral("unknown element <%1>").arg(name));
            return std::nullopt;
        }
        // Reports text that did not convert; the result is still none in that case.
        if (!ok) fail(QStringLiteral("<%1> holds \"%2\"").arg(name, text));
        return result;
    }

    QXmlStreamReader xml_;
};

}  // namespace

// Goes up two folders from the executable: /Applications/Ovinta.app/Contents/MacOS becomes
// /Applications/Ovinta.app. The application object must exist first, because Qt takes the folder
// from it.
QString AppBundle::locate() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../.."));
}

AppBundle::AppBundle() : AppBundle(locate()) {}

AppBundle::AppBundle(QString bundlePath) : bundlePath_(QDir::cleanPath(bundlePath)) {
    QFile plist(bundlePath_ + QStringLiteral("/Contents/Info.plist"));
    if (!plist.open(QIODevice::ReadOnly)) {
        infoError_ = plist.errorString();
    } else if (auto info = parsePropertyList(plist.readAll(), &infoError_)) {
        info_ = std::move(*info);
    }
    if (!infoError_.isEmpty())
        qWarning("Ovinta: cannot read %s: %s", qPrintable(plist.fileName()), qPrintable(infoError_));

    QFile table(bundlePath_ + QStringLiteral("/Contents/Resources/") + kLocalization +
                QStringLiteral("/Localizable.strings"));
    // A table that is absent is skipped silently; one that exists but cannot be opened or parsed
    // is reported.
    if (table.exists()) {
        std::optional<StringsTable> parsed;
        if (table.open(QIODevice::ReadOnly))
            parsed = StringsTable::fromData(table.readAll(), &stringsError_);
        else
            stringsError_ = table.errorString();
        if (parsed) strings_ = std::move(*parsed);
        if (!stringsError_.isEmpty())
            qWarning("Ovinta: cannot read %s: %s", qPrintable(table.fileName()),
                     qPrintable(stringsError_));
    }
}

std::optional<DefaultsDictionary> AppBundle::parsePropertyList(const QByteArray& xml,
                                                               QString* error) {
    return PropertyListReader(xml).run(error);
}

std::optional<QString> AppBundle::resourcePath(const QString& name, const QString& type) const {
    QStringView extension = type;
    // The type may come with or without its dot: "icon" with "png" or ".png" both give icon.png.
    // An empty type leaves the name as it is, for names that already carry their extension.
    if (extension.startsWith(u'.')) extension = extension.mid(1);
    const QString file = extension.isEmpty() ? name : name + u'.' + extension.toString();
    // Without this check an empty name would match the Resources folder itself.
    if (file.isEmpty()) return std::nullopt;
    const QString resources = bundlePath_ + QStringLiteral("/Contents/Resources/");
    // Shared resources first, then the localised ones.
    for (const QString& path : {resources + file, resources + kLocalization + u'/' + file}) {
        if (QFileInfo::exists(path)) return path;
    }
    return std::nullopt;
}

// Answers a copy, which is cheap even for a large array or dictionary because copies share the
// contents.
std::optional<DefaultsValue> AppBundle::infoValue(const QString& key) const {
    auto it = info_.find(key);
    if (it == info_.end()) return std::nullopt;
    return it->second;
}

}  // namespace ovinta
