#pragma once
// The Apple event that launched the process, as far as the program reads it: the event's
// identifier and its parameters, each a descriptor that may carry an enumeration code and
// parameters of its own.
#include <cstdint>
#include <optional>
#include <vector>

namespace ovinta {

constexpr std::uint32_t fourCharCode(const char (&code)[5]) {
    return (std::uint32_t(std::uint8_t(code[0])) << 24) | (std::uint32_t(std::uint8_t(code[1])) << 16) |
           (std::uint32_t(std::uint8_t(code[2])) << 8) | std::uint32_t(std::uint8_t(code[3]));
}

struct WorkspaceLaunchEvent {
    static constexpr std::uint32_t openApplication = fourCharCode("oapp");
    static constexpr std::uint32_t propertyData = fourCharCode("prdt");
    static constexpr std::uint32_t loginItem = fourCharCode("lgit");

    // Defined below the class: a member of the event's own type needs the type complete.
    struct Parameter;

    std::uint32_t eventID = 0;                // of the event itself; 0 for a parameter
    std::optional<std::uint32_t> enumCode;    // when the descriptor is an enumeration
    std::vector<Parameter> parameters;

    const WorkspaceLaunchEvent* parameter(std::uint32_t keyword) const;

    // A launch by the system at login: 'oapp' with 'prdt' = 'lgit'.
    static WorkspaceLaunchEvent atLogin();
    // An ordinary launch (Finder, the command line).
    static WorkspaceLaunchEvent ordinary();
};

// keyword → descriptor
struct WorkspaceLaunchEvent::Parameter {
    std::uint32_t keyword = 0;
    WorkspaceLaunchEvent descriptor;
};

inline const WorkspaceLaunchEvent* WorkspaceLaunchEvent::parameter(std::uint32_t keyword) const {
    for (const auto& [k, d] : parameters)
        if (k == keyword) return &d;
    return nullptr;
}

inline WorkspaceLaunchEvent WorkspaceLaunchEvent::atLogin() {
    WorkspaceLaunchEvent prdt;
    prdt.enumCode = loginItem;
    WorkspaceLaunchEvent e;
    e.eventID = openApplication;
    e.parameters.push_back({propertyData, prdt});
    return e;
}

inline WorkspaceLaunchEvent WorkspaceLaunchEvent::ordinary() {
    WorkspaceLaunchEvent e;
    e.eventID = openApplication;
    return e;
}

}  // namespace ovinta
