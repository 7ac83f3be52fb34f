#pragma once
// Large images (a panel's kept layers, window backing stores, a fade's window) come and go with
// every session. The C library hands out blocks that large as fresh mappings and returns them at
// once when freed, so each new one costs a page fault for every page it touches. Kept in the heap
// instead, a freed image's memory serves the next: called once, first thing in the process.
namespace ovinta {

void keepFreedImagesForReuse();

}  // namespace ovinta
