#pragma once
// The lid-angle sensor: owns the opened HID device and answers one reading at a time. Its state
// belongs to its serial executor; read() and close() run there (or, in a test, on the one thread
// that uses the sensor), the *Later/*AndWait forms hop there from elsewhere. Jobs run in the order
// they were asked for, so a close never overtakes an earlier read.
#include "platform/hid_service.h"
#include "runtime/serial_executor.h"

#include <functional>
#include <memory>
#include <optional>

namespace ovinta {

class LidSensor {
public:
    struct Reading {
        double angle = 0;  // degrees, 0 (closed) to 180
        bool fine = false;
        bool operator==(const Reading&) const = default;
    };

    explicit LidSensor(HidService* hid);

    // On the sensor's executor only.
    std::optional<Reading> read();
    void close();
    bool supportsFine() const;

    // Off the sensor's executor: runs read() there and blocks until it has answered.
    std::optional<Reading> readAndWait();
    void closeAndWait();
    // Runs read() there and hands the reading to `done` on that executor.
    void readLater(std::function<void(std::optional<Reading>)> done);
    void closeLater();

    SerialExecutor& executor() { return *executor_; }

private:
    struct State;
    std::shared_ptr<State> state_;
    std::shared_ptr<SerialExecutor> executor_;
};

}  // namespace ovinta
