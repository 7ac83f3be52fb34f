#include "platform/sim/sim_display_options.h"

#include "platform/sim/sim_mac.h"

namespace ovinta {

bool SimDisplayOptions::reduceMotion() const { return mac_.reduceMotion(); }
bool SimDisplayOptions::reduceTransparency() const { return mac_.reduceTransparency(); }
bool SimDisplayOptions::increaseContrast() const { return mac_.increaseContrast(); }
SystemAppearance SimDisplayOptions::appearance() const { return mac_.appearance(); }

}  // namespace ovinta
