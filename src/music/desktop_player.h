#pragma once
// The two desktop players the music module reads and drives.
#include "runtime/enum_text.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace ovinta {

class Workspace;

enum class DesktopPlayer { music, spotify };

template <>
struct EnumText<DesktopPlayer> {
    static constexpr EnumCase<DesktopPlayer> cases[] = {
        {DesktopPlayer::music, u"Musikk"},
        {DesktopPlayer::spotify, u"Spotify"},
    };
};

inline constexpr std::array<DesktopPlayer, 2> desktopPlayers = {DesktopPlayer::music, DesktopPlayer::spotify};

QString bundleIdentifier(DesktopPlayer player);
// The event class of its transport commands: "hook" or "spfy".
QString commandClass(DesktopPlayer player);
// Main thread: the first running, not terminated instance's process identifier.
std::optional<std::int32_t> runningPlayer(DesktopPlayer player, const Workspace& workspace);

}  // namespace ovinta
