// Made before main even while no other unit includes the header.
#include "Engine/Effects/EffectConstants.h"
