#pragma once
// An Accessibility element: a handle on one user-interface element of one process. Copies share
// the element's messaging timeout (as a reference would). Two elements are equal when they name
// the same element of the same process, also when they came from separate reads, and equal
// elements hash equally.
#include "runtime/clock.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace ovinta {

class AXElement {
public:
    AXElement() = default;  // no element
    // For implementations: `token` names the element within its process.
    AXElement(std::int32_t pid, std::uint64_t token) : ref_(std::make_shared<Ref>(pid, token)) {}

    bool isNull() const { return !ref_; }
    explicit operator bool() const { return bool(ref_); }
    std::int32_t pid() const { return ref_ ? ref_->pid : 0; }
    std::uint64_t token() const { return ref_ ? ref_->token : 0; }

    // The element's own messaging timeout; zero means the system-wide default applies. Set it
    // through Accessibility::setMessagingTimeout().
    Duration messagingTimeout() const { return ref_ ? Duration(ref_->timeout.load()) : Duration::zero(); }
    void storeMessagingTimeout(Duration d) const {
        if (ref_) ref_->timeout.store(d.count());
    }

    bool operator==(const AXElement& o) const { return pid() == o.pid() && token() == o.token() && isNull() == o.isNull(); }
    std::size_t hash() const {
        std::size_t h = std::hash<std::int32_t>()(pid());
        return h ^ (std::hash<std::uint64_t>()(token()) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    }

private:
    struct Ref {
        Ref(std::int32_t p, std::uint64_t t) : pid(p), token(t) {}
        std::int32_t pid;
        std::uint64_t token;
        mutable std::atomic<Duration::rep> timeout{0};
    };
    std::shared_ptr<const Ref> ref_;
};

}  // namespace ovinta

template <>
struct std::hash<ovinta::AXElement> {
    std::size_t operator()(const ovinta::AXElement& e) const { return e.hash(); }
};
