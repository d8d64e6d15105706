#pragma once
// Debug categories of the puppet's movement.

#include "Engine/Core/Startup/StaticRegistration.h"
// The steering-radius and move/rotate-ratio categories are the puppet's.
#include "Game/Puppet/PuppetConstants.h"

IDENT_CONSTANT(mov_idSteeringCircleKind, "Steering circle");
