#pragma once
// The music controller as the gallery library uses it while it plays the local songs. The
// controller belongs to the music subsystem above this folder; the coordinator owns it and hands
// it to the library.
namespace ovinta {

class GalleryMusic {
public:
    // The source becomes the local files (and is stored).
    virtual void useLocalFiles() = 0;
    // Forgets pending work, readings, artwork, the local track and the last player.
    virtual void clear() = 0;

protected:
    ~GalleryMusic() = default;
};

}  // namespace ovinta
