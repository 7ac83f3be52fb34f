/*
 * Loads fontconfig's configuration through FcInit, which returns at once when already initialized.
 */
#include "platform/host/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace ovinta {

void loadFontConfiguration() { FcInit(); }

}  // namespace ovinta
