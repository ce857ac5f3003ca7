#pragma once

#include <QPalette>

// The two desktops the windows are looked at under: Fusion's own light palette, and a dark
// palette of the kind dark desktop themes give Fusion (Adwaita-Dark's greys).
namespace karvo::appearance {

QPalette lightPalette();
QPalette darkPalette();

}  // namespace karvo::appearance
