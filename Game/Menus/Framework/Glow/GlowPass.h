#pragma once
// Raised while a widget's halo is rendered: widget colours then follow the
// glow colours of their schemes.

#include "Engine/Base/Types.h"

extern BOOL men_bWidgetGlowPass;
