/*
 * Keeps settings in memory for the main thread while a writer thread merges the changes into a
 * JSON file. A change updates values_ and pending_ together and wakes the writer, which moves
 * pending_ to inFlight_, writes without holding mutex_ and queues an Outcome. An eventfd brings
 * the main thread to takeOutcomes, which updates the problem state; flush gets there without the
 * event loop. When the watcher reports a write, reload takes in the file's values except for keys
 * still waiting to be written here. Signals are emitted with mutex_ released, because a slot may
 * call back into the store and the mutex is not recursive.
 */
#include "platform/host/file_defaults.h"

#include "platform/host/atomic_file.h"
#include "platform/host/file_write_watcher.h"
#include "platform/host/folder_lock.h"
#include "runtime/localization.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cmath>
#include <set>

#include <sys/eventfd.h>
#include <unistd.h>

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
    // A whole real such as 120.0 may stand in the file as 120; it comes back as a double because
    // the kind beside it says "real", not because of how the number looks.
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
    // Reached only by a type outside the enumeration. decodeValue refuses the empty object, since
    // it wants exactly one member.
    return {};
}

// Declared ahead because values and dictionaries decode each other to whatever depth the file
// nests them.
std::optional<DefaultsDictionary> decodeDictionary(const QJsonObject& object);

std::optional<DefaultsValue> decodeValue(const QJsonValue& json) {
    if (!json.isObject()) return std::nullopt;
    const QJsonObject object = json.toObject();
    // One kind for one value: {"text": "a", "integer": 1} is refused rather than one of the two
    // being picked.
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
        // Without the abort option, Qt would skip characters that are not base64 and return
        // different bytes. A character outside Latin-1 becomes "?", which is refused too.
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
            // One bad item refuses the whole array, and through the callers the whole file, so a
            // half-understood file is never taken for a complete one.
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

// The order matters: leftovers go first, the values are loaded before any outcome can arrive, and
// the writer starts last, when everything it uses exists. A log passed in is not owned and has to
// outlive the store.
FileDefaults::FileDefaults(QString path, SystemLog* log, FileSystemCalls calls, QObject* parent)
    : UserDefaults(parent),
      path_(std::move(path)),
      log_(log ? log : &hostLog_),
      calls_(std::move(calls)),
      watcher_(std::make_unique<FileWriteWatcher>(path_)) {
    {
        // Under the lock: a temporary file of another copy's write under way is no leftover.
        FolderLock lock(QFileInfo(path_).absolutePath());
        AtomicFile::removeLeftovers(path_);
    }
    // Watching before reading: a write that lands in between is read again.
    watcher_->watch();
    connect(watcher_.get(), &FileWriteWatcher::written, this, &FileDefaults::reload);
    load();
    outcomeSignal_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Without an eventfd the writer still works, but its outcomes then reach the main thread only
    // through flush().
    if (outcomeSignal_ >= 0) {
        outcomeNotifier_ = std::make_unique<QSocketNotifier>(outcomeSignal_, QSocketNotifier::Read);
        connect(outcomeNotifier_.get(), &QSocketNotifier::activated, this, [this] {
            quint64 count = 0;
            // The first read resets the counter and the next fails on the non-blocking descriptor,
            // which ends the loop. Draining before taking the outcomes means that one queued
            // afterwards signals again and is not missed.
            while (::read(outcomeSignal_, &count, sizeof count) > 0) {}
            takeOutcomes();
        });
    }
    writer_ = std::thread([this] { runWriter(); });
}

FileDefaults::~FileDefaults() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the writer cannot test its condition, miss the notification and
        // then sleep for good.
        stopping_ = true;
    }
    wake_.notify_all();
    // The writer uses outcomeSignal_ until it ends, so the join comes before the close. The
    // notifier goes in between, as it must not watch a closed descriptor.
    writer_.join();
    outcomeNotifier_.reset();
    if (outcomeSignal_ >= 0) ::close(outcomeSignal_);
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

// Runs in the constructor before the writer thread exists, so values_ is filled without the lock.
// A missing file is an ordinary first start and leaves unreadable_ false.
void FileDefaults::load() {
    const auto contents = AtomicFile::read(path_);
    if (contents.state == AtomicFile::Contents::State::missing) return;
    std::optional<DefaultsDictionary> decoded;
    if (contents.state == AtomicFile::Contents::State::read) decoded = decode(contents.bytes);
    if (!decoded) {
        unreadable_ = true;
        // The reason is empty when the bytes were read but did not decode.
        const QString why = contents.reason.isEmpty() ? QStringLiteral("not the defaults' encoding")
                                                      : contents.reason;
        qWarning("Ovinta: the defaults file %s cannot be read (%s); starting empty",
                 qPrintable(path_), qPrintable(why));
        return;
    }
    values_ = std::move(*decoded);
}

namespace {

// Moves an unreadable file aside, never over an earlier one. None when it could not be moved;
// an empty path when it was gone meanwhile.
std::optional<QString> moveAside(const QString& path) {
    QString aside;
    // Takes the first free number: with .corrupt-1 and .corrupt-2 present it picks .corrupt-3. The
    // link test is needed because exists() is false for a link whose target is missing, though the
    // name is taken.
    for (int n = 1;; ++n) {
        aside = path + QStringLiteral(".corrupt-%1").arg(n);
        QFileInfo info(aside);
        if (!info.exists() && !info.isSymLink()) break;
    }
    if (QFile::rename(path, aside)) return aside;
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) return std::nullopt;
    return QString();
}

}  // namespace

// Call it with mutex_ held. If the write of generation 5 fails, failedAt_ is 5 and the writer
// rests; the next change makes generation_ 6 and there is work again. A change made during the
// failing write has the same effect, so the retry then follows at once.
bool FileDefaults::hasWork() const {
    // A failed write is tried again on the next change, not at once.
    return !pending_.empty() && failedAt_ != generation_;
}

void FileDefaults::runWriter() {
    std::unique_lock lock(mutex_);
    while (true) {
        // The lock is held at the top of every round. Work comes before stopping: the writer
        // leaves only when hasWork() is false, so shutting down still writes what is pending, and
        // a failed write does not keep the program from ending.
        wake_.wait(lock, [this] { return stopping_ || hasWork(); });
        if (!hasWork()) return;  // stopping, and everything is written or has failed
        inFlight_ = std::exchange(pending_, {});
        // Remembered now, because generation_ may grow while the lock is released, and a failure
        // must be charged to the changes that were in this write.
        const quint64 generation = generation_;
        writing_ = true;
        // Released for the disk work, so setting a value never waits for a sync. write() also
        // takes mutex_ itself and would deadlock if it were still held.
        lock.unlock();

        // Only this thread changes inFlight_, so it reads it unlocked.
        Outcome outcome = write(inFlight_);

        lock.lock();
        writing_ = false;
        if (outcome.error || outcome.asideFailed) {
            // Back under the changes made since, which are newer.
            for (auto& [key, value] : inFlight_) pending_.try_emplace(key, std::move(value));
            failedAt_ = generation;
        } else {
            failedAt_.reset();
        }
        // Cleared under the same hold of the lock that put failed changes back, so reload() finds
        // an unwritten key in at least one of the two maps.
        inFlight_.clear();
        // Queued before idle_ is notified, so a flush that wakes up finds the outcome of the write
        // it waited for.
        outcomes_.push_back(std::move(outcome));
        idle_.notify_all();
        lock.unlock();
        if (outcomeSignal_ >= 0) {
            const quint64 one = 1;
            [[maybe_unused]] const auto written = ::write(outcomeSignal_, &one, sizeof one);
        }
        lock.lock();
    }
}

FileDefaults::Outcome FileDefaults::write(const Changes& changes) {
    Outcome outcome;
    const QString folder = QFileInfo(path_).absolutePath();
    // On a first run the folder may not exist, and the temporary file could not be created in it.
    // The result is not checked here: a folder still missing shows up as the write's error.
    QDir().mkpath(folder);
    // Read, merge and replace with no other copy's write in between, so none is lost.
    FolderLock lock(folder);
    const auto contents = AtomicFile::read(path_);
    std::optional<DefaultsDictionary> values;
    if (contents.state == AtomicFile::Contents::State::read) values = decode(contents.bytes);
    if (values) {
        // With {a: 1, b: 2} in the file and the changes a = 3 and b removed, the result is {a: 3}.
        // Keys not among the changes keep what the file says, even where memory differs.
        for (const auto& [key, value] : changes) {
            if (value)
                values->insert_or_assign(key, *value);
            else
                values->erase(key);
        }
    } else {
        if (contents.state != AtomicFile::Contents::State::missing) {
            auto aside = moveAside(path_);
            if (!aside) {
                qWarning("Ovinta: cannot move the unreadable defaults file %s aside; not writing",
                         qPrintable(path_));
                outcome.asideFailed = true;
                // Leaves before anything is written, so the unreadable file stays in place. The
                // changes go back to pending_, as after any failed write.
                return outcome;
            }
            outcome.keptAside = *aside;
        }
        // Nothing readable to merge over: the whole of memory, as it is now.
        std::lock_guard memory(mutex_);
        // Memory may already hold changes newer than the ones being written. They are still in
        // pending_, so the next write simply puts them down again.
        values = values_;
    }
    if (auto error = AtomicFile::write(path_, encode(*values), calls_)) outcome.error = error->code;
    return outcome;
}

void FileDefaults::flush() {
    {
        std::unique_lock lock(mutex_);
        // Both tests are needed: a change the writer has not picked up yet shows only in
        // hasWork(), and one being written shows only in writing_. After a failure hasWork() is
        // false, so this returns instead of waiting for a write that may never succeed.
        idle_.wait(lock, [this] { return !writing_ && !hasWork(); });
    }
    takeOutcomes();
    watcher_->takeEvents();
}

void FileDefaults::takeOutcomes() {
    std::deque<Outcome> outcomes;
    {
        std::lock_guard lock(mutex_);
        // Swapped out under the lock and handled after it, since reporting writes to the log and
        // emits signals.
        outcomes.swap(outcomes_);
    }
    for (const auto& outcome : outcomes) {
        if (!outcome.keptAside.isEmpty()) keptAside_ = outcome.keptAside;
        if (outcome.asideFailed) {
            writeFailed(L(QStringLiteral("den uleselige fila kunne ikke flyttes til side")));
            // The unreadable file is still in place, so unreadable_ stays set.
            continue;
        }
        unreadable_ = false;
        if (outcome.error)
            writeFailed(AtomicFile::Error{*outcome.error}.message());
        else
            writeSucceeded();
    }
    // The first write may have made the folder; what others wrote before the watch is read now.
    if (!outcomes.empty() && !watcher_->watching() && watcher_->watch()) reload();
}

void FileDefaults::reload() {
    // The keys not yet on disk first: a key whose write finishes after this still counts as
    // changed here, and the file read after it then holds it.
    std::set<QString> unwritten;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, value] : pending_) unwritten.insert(key);
        for (const auto& [key, value] : inFlight_) unwritten.insert(key);
    }
    const auto contents = AtomicFile::read(path_);
    // A missing, refused or undecodable file changes nothing in memory; dealing with it is left to
    // the next write.
    if (contents.state != AtomicFile::Contents::State::read) return;
    const auto onDisk = decode(contents.bytes);
    if (!onDisk) return;
    QStringList changedKeys;
    {
        std::lock_guard lock(mutex_);
        // Say memory holds {a: 1, b: 2} with b unwritten and the file holds {a: 5, c: 1}. Here b
        // stays because it is unwritten; below, a becomes 5 and c is added, so changed is emitted
        // for a and c. A key neither unwritten nor in the file was removed by another copy and
        // goes.
        for (auto it = values_.begin(); it != values_.end();) {
            if (!unwritten.count(it->first) && !onDisk->count(it->first)) {
                changedKeys.append(it->first);
                it = values_.erase(it);
            } else {
                ++it;
            }
        }
        for (const auto& [key, value] : *onDisk) {
            if (unwritten.count(key)) continue;
            auto it = values_.find(key);
            // Equal values are passed over, so reading back this store's own write emits nothing.
            if (it != values_.end() && it->second == value) continue;
            values_.insert_or_assign(key, value);
            changedKeys.append(key);
        }
    }
    changedKeys.sort();
    for (const auto& key : changedKeys) emit changed(key);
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
    change(key, std::move(value));
}

void FileDefaults::remove(const QString& key) { change(key, std::nullopt); }

void FileDefaults::change(const QString& key, std::optional<DefaultsValue> value) {
    {
        std::lock_guard lock(mutex_);
        if (value)
            values_.insert_or_assign(key, *value);
        else
            values_.erase(key);
        // The value was copied into values_ above, so it can be moved here; the other way round
        // would store an emptied one. A removal is kept as a key without a value, which tells
        // write() to erase it from the file.
        pending_.insert_or_assign(key, std::move(value));
        // Every change counts, even one that sets the same value again, and this is what lets the
        // writer retry after a failure.
        ++generation_;
    }
    wake_.notify_one();
    emit changed(key);
}

QStringList FileDefaults::keys() const {
    QStringList result;
    for (const auto& [key, value] : values_) result.append(key);
    return result;
}

}  // namespace ovinta
