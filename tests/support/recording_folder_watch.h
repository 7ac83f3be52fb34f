#pragma once
// The host's folder watch, counting the listings it answers; it can fail listings and hide birth
// times, as a file system without them does.
#include "platform/host/host_folder_watch.h"

#include <atomic>

namespace ovinta::test {

class RecordingFolderWatch final : public FolderWatch {
public:
    explicit RecordingFolderWatch(HostFolderWatch& host) : host_(host) {}
    std::unique_ptr<Watch> watch(const QString& folder, std::function<void(const Event&)> told) override {
        return host_.watch(folder, std::move(told));
    }
    std::optional<QStringList> entries(const QString& folder) const override {
        ++listings;
        if (listingFails) return std::nullopt;
        return host_.entries(folder);
    }
    std::optional<FileStatus> status(const QString& path) const override {
        auto status = host_.status(path);
        if (status && noBirthTimes) status->birth.reset();
        return status;
    }
    std::optional<QByteArray> attribute(const QString& path, const QString& name, int capacity) const override {
        return host_.attribute(path, name, capacity);
    }
    bool imageComplete(const QString& path) const override { return host_.imageComplete(path); }

    mutable std::atomic<int> listings{0};
    std::atomic<bool> listingFails{false};
    std::atomic<bool> noBirthTimes{false};

private:
    HostFolderWatch& host_;
};

}  // namespace ovinta::test
