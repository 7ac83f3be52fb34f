#pragma once
// The lid effect's full-screen overlay, as far as start-up touches it: the report sink it passes
// its frame-timing lines through, set once before the lid controller starts and only in report
// mode.
#include "runtime/report_sink.h"

namespace ovinta {

class LidOverlay {
public:
    virtual ~LidOverlay() = default;
    ReportSink report;
};

}  // namespace ovinta
