#pragma once
// Names and debug categories of the puppet kinds.

#include "Engine/Core/Startup/StaticRegistration.h"

// Collision hulls of legged characters while they swim.
IDENT_CONSTANT(pup_idHullSwimmingSmall, "SwimmingSmall");
IDENT_CONSTANT(pup_idHullSwimming, "Swimming");

DEBUG_CATEGORY(dbg_idLeggedAnimationSelection, "Legged puppet animation selection");
DEBUG_CATEGORY(dbg_idLeggedAnimationSelection3D, "Legged puppet animation selection 3D");
DEBUG_CATEGORY(dbg_idLeggedKnockOutDirection, "Legged puppet knock out direction");
DEBUG_CATEGORY(dbg_idLeggedKnockOutSchemeAnimation, "Legged puppet knock out scheme animation");
DEBUG_CATEGORY(dbg_idLeggedMoving, "Legged puppet moving");
DEBUG_CATEGORY(dbg_idLeggedMovingVectors, "Legged puppet moving vectors");
DEBUG_CATEGORY(dbg_idSpireSpaceShipBeam, "Spire space ship beam");
