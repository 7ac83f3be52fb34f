#pragma once
// The system calls that replacing a file goes through. The real ones by default; a test swaps one
// to make a write fail the way a full disk or a broken device does. Called on the writing thread.
#include <functional>

#include <cstdio>
#include <sys/types.h>
#include <unistd.h>

namespace ovinta {

struct FileSystemCalls {
    std::function<ssize_t(int fd, const void* data, size_t size)> write =
        [](int fd, const void* data, size_t size) { return ::write(fd, data, size); };
    std::function<int(int fd)> fsync = [](int fd) { return ::fsync(fd); };
    std::function<int(const char* from, const char* to)> rename =
        [](const char* from, const char* to) { return std::rename(from, to); };
};

}  // namespace ovinta
