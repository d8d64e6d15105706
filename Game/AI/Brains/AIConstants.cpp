// Made before main even while no other unit includes the header.
#include "Game/AI/Brains/AIConstants.h"
