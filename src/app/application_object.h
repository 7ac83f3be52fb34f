#pragma once
// The application object of this process, as the coordinator and the menu use it: quitting
// (which runs the coordinator's termination sequence first) and coming to the front.
namespace ovinta {

class ApplicationObject {
public:
    virtual ~ApplicationObject() = default;
    // Asks the application to quit; the coordinator's termination runs before the loop ends.
    virtual void terminate() = 0;
    // Un-hides this application and makes it the active one.
    virtual void activate() = 0;
};

}  // namespace ovinta
