#pragma once
// Debug categories of the puppet's movement.

#include "Engine/Core/Startup/StaticRegistration.h"

DEBUG_CATEGORY(dbg_idPuppetMinSteeringRadius, "Puppet min steering radius");
DEBUG_CATEGORY(dbg_idPuppetMoveRotateRatios, "Puppet move/rotate ratios");
IDENT_CONSTANT(mov_idSteeringCircleKind, "Steering circle");
