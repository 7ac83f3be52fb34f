#pragma once
// The shared window-thumbnail store as the gallery library uses it. The store itself belongs to
// the window subsystem above this folder; the coordinator owns it and hands it to the library.
namespace ovinta {

class GalleryThumbnails {
public:
    // Cancels all work and forgets every image.
    virtual void purge() = 0;

protected:
    ~GalleryThumbnails() = default;
};

}  // namespace ovinta
