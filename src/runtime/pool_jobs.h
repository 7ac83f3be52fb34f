#pragma once
// Work done on Qt's global thread pool while the caller waits: for painting into images of one's
// own. Qt's raster engine spreads every larger fill painted outside that pool over the pool's
// threads and waits for them, a wake-up of several threads for each shape; painted on one of the
// pool's threads, a fill goes in one piece. Jobs must not touch what belongs to the main thread
// (its objects, pixmaps, icons), nor draw text: a pool thread loads the fonts anew for itself.
#include <functional>
#include <vector>

namespace ovinta {

// Runs the jobs on Qt's pool and returns when all are done (one after the other, here, when
// called on one of the pool's threads).
void runOnPool(const std::vector<std::function<void()>>& jobs);

}  // namespace ovinta
