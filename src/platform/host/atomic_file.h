#pragma once
// A file that is only ever replaced whole: the new bytes go to a temporary "<file>.XXXXXX" beside
// it, are synced, and the temporary file is renamed over the old one; then the folder is synced.
// Every step is checked, so a full disk or an input/output error is seen; on any failure the old
// file stays exactly as it was and the temporary file is removed. Reading never blocks: what is
// not a regular file (a FIFO, a device, a folder) is refused.
#include "platform/host/file_system_calls.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace ovinta {

class AtomicFile {
public:
    // Why a write failed: the system's error number.
    struct Error {
        int code = 0;
        // The reason as a Norwegian phrase ("disken er full").
        QString message() const;
        friend bool operator==(const Error&, const Error&) = default;
    };

    // What reading found.
    struct Contents {
        enum class State { missing, read, refused };
        State state = State::missing;
        QByteArray bytes;
        // Why it was refused, for the log.
        QString reason;
    };

    static Contents read(const QString& path);

    // Removes the temporary files that writers killed mid-write left beside `path`: regular files
    // named "<file>.XXXXXX" with six letters or digits, nothing else. Answers how many.
    static int removeLeftovers(const QString& path);

    // Replaces the file at `path` (through symbolic links, as far as they go) with `bytes`. A new
    // file gets the usual permissions, a replaced one keeps its own.
    static std::optional<Error> write(const QString& path, const QByteArray& bytes,
                                      const FileSystemCalls& calls = {});
};

}  // namespace ovinta
