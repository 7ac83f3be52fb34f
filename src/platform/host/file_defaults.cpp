#include "platform/host/file_defaults.h"

#include "platform/host/atomic_file.h"
#include "runtime/localization.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cmath>

namespace ovinta {

namespace {

const QString kBoolean = QStringLiteral("boolean");
const QString kInteger = QStringLiteral("integer");
const QString kReal = QStringLiteral("real");
const QString kText = QStringLiteral("text");
const QString kData = QStringLiteral("data");
const QString kArray = QStringLiteral("array");
const QString kDictionary = QStringLiteral("dictionary");

// JSON has no NaN or infinities, and Qt writes -0.0 as "-0", which reads back as the integer 0:
// those go as text.
QJsonValue encodeReal(double d) {
    if (std::isnan(d)) return QStringLiteral("nan");
    if (std::isinf(d)) return d > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    if (d == 0 && std::signbit(d)) return QStringLiteral("-0");
    return d;
}

std::optional<double> decodeReal(const QJsonValue& v) {
    if (v.isDouble()) return v.toDouble();
    const QString t = v.toString();
    if (t == u"nan") return std::nan("");
    if (t == u"inf") return INFINITY;
    if (t == u"-inf") return -INFINITY;
    if (t == u"-0") return -0.0;
    return std::nullopt;
}

QJsonObject encodeValue(const DefaultsValue& value);

QJsonObject encodeDictionary(const DefaultsDictionary& values) {
    QJsonObject object;
    for (const auto& [key, value] : values) object.insert(key, encodeValue(value));
    return object;
}

QJsonObject encodeValue(const DefaultsValue& value) {
    using T = DefaultsValue::Type;
    switch (value.type()) {
    case T::boolean: return {{kBoolean, *value.boolean()}};
    case T::integer: return {{kInteger, *value.integer()}};
    case T::real: return {{kReal, encodeReal(*value.real())}};
    case T::text: return {{kText, *value.text()}};
    case T::data: return {{kData, QString::fromLatin1(value.data()->toBase64())}};
    case T::array: {
        QJsonArray items;
        for (const auto& item : *value.array()) items.append(encodeValue(item));
        return {{kArray, items}};
    }
    case T::dictionary: return {{kDictionary, encodeDictionary(*value.dictionary())}};
    }
    return {};
}

std::optional<DefaultsDictionary> decodeDictionary(const QJsonObject& object);

std::optional<DefaultsValue> decodeValue(const QJsonValue& json) {
    if (!json.isObject()) return std::nullopt;
    const QJsonObject object = json.toObject();
    if (object.size() != 1) return std::nullopt;
    const QString kind = object.begin().key();
    const QJsonValue v = object.begin().value();
    if (kind == kBoolean) {
        if (!v.isBool()) return std::nullopt;
        return DefaultsValue(v.toBool());
    }
    if (kind == kInteger) {
        // An integral number within 64 bits (Qt's parser already reads 1.0 as 1; the writer never
        // writes a fraction here).
        if (!v.isDouble() || v.toVariant().metaType().id() != QMetaType::LongLong)
            return std::nullopt;
        return DefaultsValue(v.toInteger());
    }
    if (kind == kReal) {
        if (auto d = decodeReal(v)) return DefaultsValue(*d);
        return std::nullopt;
    }
    if (kind == kText) {
        if (!v.isString()) return std::nullopt;
        return DefaultsValue(v.toString());
    }
    if (kind == kData) {
        if (!v.isString()) return std::nullopt;
        auto decoded = QByteArray::fromBase64Encoding(v.toString().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) return std::nullopt;
        return DefaultsValue(*decoded);
    }
    if (kind == kArray) {
        if (!v.isArray()) return std::nullopt;
        DefaultsArray items;
        for (const auto& item : v.toArray()) {
            auto decoded = decodeValue(item);
            if (!decoded) return std::nullopt;
            items.push_back(std::move(*decoded));
        }
        return DefaultsValue(std::move(items));
    }
    if (kind == kDictionary) {
        if (!v.isObject()) return std::nullopt;
        auto decoded = decodeDictionary(v.toObject());
        if (!decoded) return std::nullopt;
        return DefaultsValue(std::move(*decoded));
    }
    return std::nullopt;
}

std::optional<DefaultsDictionary> decodeDictionary(const QJsonObject& object) {
    DefaultsDictionary values;
    for (auto it = object.begin(); it != object.end(); ++it) {
        auto decoded = decodeValue(it.value());
        if (!decoded) return std::nullopt;
        values.insert_or_assign(it.key(), std::move(*decoded));
    }
    return values;
}

}  // namespace

QString FileDefaults::standardPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Ovinta/defaults.json");
}

FileDefaults::FileDefaults(QString path, SystemLog* log, FileSystemCalls calls, QObject* parent)
    : UserDefaults(parent),
      path_(std::move(path)),
      log_(log ? log : &hostLog_),
      calls_(std::move(calls)) {
    AtomicFile::removeLeftovers(path_);
    load();
}

QByteArray FileDefaults::encode(const DefaultsDictionary& values) {
    return QJsonDocument(encodeDictionary(values)).toJson(QJsonDocument::Indented);
}

std::optional<DefaultsDictionary> FileDefaults::decode(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    return decodeDictionary(document.object());
}

void FileDefaults::load() {
    const auto contents = AtomicFile::read(path_);
    if (contents.state == AtomicFile::Contents::State::missing) return;
    std::optional<DefaultsDictionary> decoded;
    if (contents.state == AtomicFile::Contents::State::read) decoded = decode(contents.bytes);
    if (!decoded) {
        unreadable_ = true;
        const QString why = contents.reason.isEmpty() ? QStringLiteral("not the defaults' encoding")
                                                      : contents.reason;
        qWarning("Ovinta: the defaults file %s cannot be read (%s); starting empty",
                 qPrintable(path_), qPrintable(why));
        return;
    }
    values_ = std::move(*decoded);
}

bool FileDefaults::moveUnreadableAside() {
    QString aside;
    for (int n = 1;; ++n) {
        aside = path_ + QStringLiteral(".corrupt-%1").arg(n);
        QFileInfo info(aside);
        if (!info.exists() && !info.isSymLink()) break;
    }
    if (!QFile::rename(path_, aside)) {
        if (QFileInfo::exists(path_) || QFileInfo(path_).isSymLink()) {
            qWarning("Ovinta: cannot move the unreadable defaults file %s aside; not writing",
                     qPrintable(path_));
            writeFailed(L(QStringLiteral("den uleselige fila kunne ikke flyttes til side")));
            return false;
        }
        // Gone meanwhile: nothing left to keep.
        unreadable_ = false;
        return true;
    }
    unreadable_ = false;
    keptAside_ = aside;
    return true;
}

void FileDefaults::save() {
    lastWriteSucceeded_ = false;
    if (unreadable_ && !moveUnreadableAside()) return;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    if (auto error = AtomicFile::write(path_, encode(values_), calls_)) {
        writeFailed(error->message());
        return;
    }
    writeSucceeded();
}

void FileDefaults::writeFailed(const QString& reason) {
    lastWriteSucceeded_ = false;
    // Told once: the following changes fail the same way until a write gets through.
    if (problem_) return;
    problem_ = L(QStringLiteral("Kunne ikke lagre innstillingene: %@"), reason);
    log_->write(QStringLiteral("no.ovinta.Ovinta"), QStringLiteral("Defaults"),
                *problem_ + QStringLiteral(" (") + path_ + QLatin1Char(')'));
    emit problemChanged();
}

void FileDefaults::writeSucceeded() {
    lastWriteSucceeded_ = true;
    if (!problem_) return;
    problem_.reset();
    emit problemChanged();
}

std::optional<DefaultsValue> FileDefaults::value(const QString& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void FileDefaults::set(const QString& key, DefaultsValue value) {
    values_.insert_or_assign(key, std::move(value));
    save();
    emit changed(key);
}

void FileDefaults::remove(const QString& key) {
    values_.erase(key);
    save();
    emit changed(key);
}

QStringList FileDefaults::keys() const {
    QStringList result;
    for (const auto& [key, value] : values_) result.append(key);
    return result;
}

}  // namespace ovinta
