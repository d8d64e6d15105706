// Made before main even while no other unit includes the header.
#include "Engine/World/WorldConstants.h"
