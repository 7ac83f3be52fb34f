/*
 * Provides two Accessibility services for tests. One answers single-attribute reads from nodes
 * that the test builds beforehand, and counts those reads by attribute name. The other forwards
 * each call to another service while it logs sets and actions, remembers the default timeout and
 * can make one multiple-attribute read fail. The read counts and the log are kept under a mutex,
 * so they can be asked for while another thread makes calls.
 */
#pragma once
// An Accessibility tree of any shape for the tab search's bounds, and a decorator that records
// calls and injects failures into a real (simulated) one.
#include "platform/accessibility.h"

#include <map>
#include <mutex>
#include <vector>

namespace ovinta::test {

// Build the tree with add(), set() and addChild() before reading starts, as the mutex covers only
// the counts. Code under test must read through copyAttribute(): multiple reads answer an empty
// reply, sets and actions fail, and no observer is created.
class TreeAccessibility final : public Accessibility {
public:
    static constexpr std::int32_t pid = 42;

    // A new node with that role; answers its element.
    AXElement add(const QString& role) {
        AXElement e(pid, ++next_);
        nodes_[e.token()][QStringLiteral("AXRole")] = AXValue(role);
        return e;
    }
    // Creates the node if the token is new, so attributes can also be given to the application
    // element, which add() never makes.
    void set(const AXElement& e, const QString& name, AXValue v) { nodes_[e.token()][name] = std::move(v); }
    // Takes the list out, appends and stores it again, so children keep the order in which they
    // were added. Only the element is stored, so one node can sit under several parents or even
    // below itself.
    void addChild(const AXElement& parent, const AXElement& child) {
        auto& v = nodes_[parent.token()][QStringLiteral("AXChildren")];
        auto list = v.elements().value_or(std::vector<AXElement>{});
        list.push_back(child);
        v = AXValue(list);
    }
    // Counts failed reads too, since copyAttribute() counts before it looks anything up.
    int reads(const QString& name) const {
        std::lock_guard lock(mutex_);
        auto it = counts_.find(name);
        return it == counts_.end() ? 0 : it->second;
    }

    bool isProcessTrusted(bool) override { return true; }
    // Token 0 is kept for applications; nodes from add() start at 101.
    AXElement applicationElement(std::int32_t p) override { return AXElement(p, 0); }
    AXError setMessagingTimeout(const AXElement& e, double s) override {
        e.storeMessagingTimeout(fromSeconds(s));
        return AXError::success;
    }
    void setDefaultMessagingTimeout(double) override {}
    // An unknown node answers invalidUIElement, while a known node without the attribute answers
    // attributeUnsupported. Nodes are found by token alone, whatever the element's process.
    AXReply copyAttribute(const AXElement& e, const QString& a) override {
        {
            std::lock_guard lock(mutex_);
            ++counts_[a];
        }
        auto n = nodes_.find(e.token());
        if (n == nodes_.end()) return {AXError::invalidUIElement, {}};
        auto v = n->second.find(a);
        if (v == n->second.end()) return {AXError::attributeUnsupported, {}};
        return {AXError::success, v->second};
    }
    AXMultiReply copyAttributes(const AXElement&, const QStringList&) override { return {}; }
    AXError setAttribute(const AXElement&, const QString&, const AXValue&) override { return AXError::failure; }
    AXError isAttributeSettable(const AXElement&, const QString&, bool&) override { return AXError::failure; }
    AXError attributeNames(const AXElement&, QStringList&) override { return AXError::failure; }
    AXError actionNames(const AXElement&, QStringList&) override { return AXError::failure; }
    AXError performAction(const AXElement&, const QString&) override { return AXError::failure; }
    std::unique_ptr<AXObserver> createObserver(std::int32_t, AXObserver::Callback, AXError*) override {
        return nullptr;
    }

private:
    std::uint64_t next_ = 100;
    std::map<std::uint64_t, std::map<QString, AXValue>> nodes_;
    mutable std::mutex mutex_;
    std::map<QString, int> counts_;
};

// Passes everything to `base`, writing down the sets and actions, and fails the nth
// multiple-attribute read with `multiError` when asked to.
class RecordingAccessibility final : public Accessibility {
public:
    // Keeps only a reference, so the base must outlive this object.
    explicit RecordingAccessibility(Accessibility& base) : base_(base) {}

    // Answers a copy made under the lock, which later calls do not change.
    std::vector<QString> log() const {
        std::lock_guard lock(mutex_);
        return log_;
    }
    // Reads are numbered from 1 over the life of this object, including those made before this
    // call. With n = 3 the third read fails, and the fourth reaches the base again.
    void failMultiReadNumber(int n, AXError error) {
        failAt_ = n;
        multiError_ = error;
    }
    double defaultTimeout() const { return defaultTimeout_; }

    bool isProcessTrusted(bool p) override { return base_.isProcessTrusted(p); }
    AXElement applicationElement(std::int32_t pid) override { return base_.applicationElement(pid); }
    AXError setMessagingTimeout(const AXElement& e, double s) override { return base_.setMessagingTimeout(e, s); }
    void setDefaultMessagingTimeout(double s) override {
        defaultTimeout_ = s;
        base_.setDefaultMessagingTimeout(s);
    }
    AXReply copyAttribute(const AXElement& e, const QString& a) override { return base_.copyAttribute(e, a); }
    AXMultiReply copyAttributes(const AXElement& e, const QStringList& a) override {
        // The failing read is counted as well and never reaches the base.
        int n = ++multiReads_;
        if (n == failAt_) return {multiError_, {}};
        return base_.copyAttributes(e, a);
    }
    AXError setAttribute(const AXElement& e, const QString& a, const AXValue& v) override {
        // Noted before forwarding, so a set that the base refuses is logged too. A true value
        // gives "set name=true"; a value that is not a boolean is logged as false.
        note(QStringLiteral("set %1=%2").arg(a, v.boolean().value_or(false) ? u"true" : u"false"));
        return base_.setAttribute(e, a, v);
    }
    AXError isAttributeSettable(const AXElement& e, const QString& a, bool& s) override {
        return base_.isAttributeSettable(e, a, s);
    }
    AXError attributeNames(const AXElement& e, QStringList& n) override { return base_.attributeNames(e, n); }
    AXError actionNames(const AXElement& e, QStringList& n) override { return base_.actionNames(e, n); }
    AXError performAction(const AXElement& e, const QString& a) override {
        note(QStringLiteral("perform ") + a);
        return base_.performAction(e, a);
    }
    std::unique_ptr<AXObserver> createObserver(std::int32_t pid, AXObserver::Callback cb, AXError* err) override {
        return base_.createObserver(pid, std::move(cb), err);
    }

private:
    void note(const QString& s) {
        std::lock_guard lock(mutex_);
        log_.push_back(s);
    }
    Accessibility& base_;
    mutable std::mutex mutex_;
    std::vector<QString> log_;
    int multiReads_ = 0;
    // 0 matches no read, because the counter is raised to 1 before the first comparison.
    int failAt_ = 0;
    AXError multiError_ = AXError::failure;
    double defaultTimeout_ = 0;
};

}  // namespace ovinta::test
