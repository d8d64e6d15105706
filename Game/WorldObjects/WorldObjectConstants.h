#pragma once
// Debug categories of world objects.

#include "Engine/Core/Startup/StaticRegistration.h"

DEBUG_CATEGORY(dbg_idExistingRides, "Existing rides");
DEBUG_CATEGORY(dbg_idRoad, "Road");
DEBUG_CATEGORY(dbg_idRoadClipPlanes, "Road clip planes");
