#pragma once
// The host's font configuration: fontconfig reads its configuration files and font caches the
// first time anyone asks (some ten milliseconds on a cold start), and Qt's font list asks first.
namespace ovinta {

// Reads them now, on the calling thread; does nothing once read. Safe on any thread, before and
// while Qt starts.
void loadFontConfiguration();

}  // namespace ovinta
