#pragma once
// Frame timing of one lid canvas for the report: after a second of frames in one burst, one line
// "lid fps=… medianMs=… p95Ms=…". A pause of more than 0.25 s starts a new burst.
#include <QString>

#include <optional>
#include <vector>

namespace ovinta {

class LidPresentationStats {
public:
    // The presentation time in seconds; answers the line to write, once per burst.
    std::optional<QString> presented(double x);

private:
    double last_ = 0;
    std::vector<double> times_;
    bool reported_ = false;
};

}  // namespace ovinta
