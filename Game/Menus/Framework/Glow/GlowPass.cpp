/*
 * Holds the shared glow pass flag, lowered until a halo is rendered.
 */
#include "Game/Menus/Framework/Glow/GlowPass.h"

BOOL men_bWidgetGlowPass = FALSE;
