/*
 * Checks how values announce their changes. A published value runs its own action and then its
 * subscribers on each assignment, equal or not, whereas the combinator maps two sources to one
 * result and reports it at subscription and then when the result differs. A Qt signal paired with
 * a getter can stand in for either kind of source.
 */
#include "runtime/observation.h"

#include <gtest/gtest.h>

#include <QObject>

namespace ovinta {
namespace {

TEST(PublishedTest, AfterChangeRunsOnEveryAssignmentButNotAtConstruction) {
    std::vector<std::pair<int, int>> changes;  // (old, new)
    // Still null while value is being constructed, so the action must not run before it is set
    // below.
    Published<int>* self = nullptr;
    // The action gets the old value after the new one is stored, which is why get() gives 6 beside
    // the old 5 in the first pair.
    Published<int> value(5, [&](const int& old) { changes.push_back({old, self->get()}); });
    self = &value;
    EXPECT_TRUE(changes.empty());
    value = 6;
    value = 6;  // an equal value still counts as an assignment
    value.set(1);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{5, 6}, {6, 6}, {6, 1}}));
}

TEST(PublishedTest, SubscribersHearAssignmentsAfterTheActionAndStopWhenReleased) {
    std::vector<std::string> order;
    Published<int> value(0, [&](const int&) { order.push_back("action"); });
    auto sub = value.subscribe([&](const int& v) { order.push_back("heard " + std::to_string(v)); });
    value = 3;
    sub.reset();
    value = 4;
    EXPECT_EQ(order, (std::vector<std::string>{"action", "heard 3", "action"}));
}

TEST(LatestOfTest, FiresOnceAtSubscriptionThenOnlyOnMappedChanges) {
    Published<int> a(1);
    Published<int> b(1);
    std::vector<bool> heard;
    auto sub = latestOf(a, b, [](const int& x, const int& y) { return x + y > 3; },
                        std::function<void(const bool&)>([&](const bool& v) { heard.push_back(v); }));
    EXPECT_EQ(heard, std::vector<bool>{false});
    a = 2;  // 3: still false
    b = 1;  // unchanged
    EXPECT_EQ(heard, std::vector<bool>{false});
    b = 5;  // 7: true
    a = 9;  // still true
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    // The sum is now 0 + 5, still above 3, so nothing is heard until b drops as well.
    a = 0;
    b = 0;  // false once
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
    sub.reset();
    a = 10;
    EXPECT_EQ(heard.size(), 3u);
}

// A model object's Qt signal and getter work as one side of the combinator.
class Counter : public QObject {
public:
    int value() const { return value_; }
    void setValue(int v) {
        value_ = v;
        // The signal fires inside this call and the source then reads value(), so value_ must be
        // stored first. Qt emits nothing when the name stays the same.
        setObjectName(QString::number(v));
    }

private:
    int value_ = 0;
};

TEST(LatestOfTest, AcceptsAQtSignalAsASource) {
    Counter counter;
    Published<int> limit(2);
    auto source = observeSignal<int>(&counter, &QObject::objectNameChanged,
                                     [](Counter* c) { return c->value(); });
    std::vector<bool> heard;
    auto sub = latestOf<int, int>(source, limit, [](const int& v, const int& l) { return v >= l; },
                                  [&](const bool& v) { heard.push_back(v); });
    // Against the limit 2, the start value 0 is heard as false, 1 changes nothing, 2 turns the
    // result true and 3 keeps it. Raising the limit to 4 makes 3 >= 4 false.
    counter.setValue(1);
    counter.setValue(2);
    counter.setValue(3);
    limit = 4;
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace ovinta
