/*
 * Gives the puppet code one shared set of identifiers, so that users refer to a C++ name instead
 * of repeating a text. Names with the pup_id prefix stand for a collision name and for puppet
 * kinds, while those with dbg_id pair a debug category with its readable label. The include guard
 * matters, as a second expansion in one source file would declare the same names again.
 */
#pragma once
// Names and debug categories of the puppet core.

#include "Engine/Core/Startup/StaticRegistration.h"

// Collision name of the navigation feelers.
IDENT_CONSTANT(pup_idNavigationFeelers, "puppet_navigation_feelers");
// Puppet kinds.
IDENT_CONSTANT(pup_idHusk, "Husk");
// Code that compares kinds should use these identifiers: a misspelt one fails to compile, while a
// misspelt text would just not match.
IDENT_CONSTANT(pup_idFirecracker, "Firecracker");
IDENT_CONSTANT(pup_idBlastman, "Blastman");

// The label is free text and may hold spaces, slashes or brackets; the identifier before it has to
// be a valid C++ name and unique in this list.
DEBUG_CATEGORY(dbg_idCorpseFall, "Corpse fall");
DEBUG_CATEGORY(dbg_idCurrentState, "Current state");
DEBUG_CATEGORY(dbg_idFieldOfView, "Field of view (FOV)");
DEBUG_CATEGORY(dbg_idLivingPuppets, "Living puppets");
DEBUG_CATEGORY(dbg_idMeleeMomentRange, "Melee moment/range");
DEBUG_CATEGORY(dbg_idModelDamage, "Model damage");
DEBUG_CATEGORY(dbg_idPuppetAllowedMovingArea, "Puppet allowed moving area");
// Its label begins with the whole label of the category above, so the two can be told apart only
// by the full text.
DEBUG_CATEGORY(dbg_idPuppetAllowedMovingAreaIntersections, "Puppet allowed moving area intersections");
DEBUG_CATEGORY(dbg_idPuppetAnimationQueue, "Puppet animation queue");
DEBUG_CATEGORY(dbg_idPuppetAttachments, "Puppet attachments");
DEBUG_CATEGORY(dbg_idPuppetCurrentPathMarker, "Puppet current path marker");
DEBUG_CATEGORY(dbg_idPuppetDamageImpact, "Puppet damage impact");
DEBUG_CATEGORY(dbg_idPuppetGoalPoint, "Puppet goal point");
// Separate from the goal point category, though the label again extends the previous one.
DEBUG_CATEGORY(dbg_idPuppetGoalPointReached, "Puppet goal point reached");
DEBUG_CATEGORY(dbg_idPuppetHealth, "Puppet health");
DEBUG_CATEGORY(dbg_idPuppetKicksNonPuppetImpulse, "Puppet kicks non puppet impulse");
DEBUG_CATEGORY(dbg_idPuppetLocalNavigation, "Puppet local navigation");
DEBUG_CATEGORY(dbg_idPuppetLookTarget, "Puppet look target");
DEBUG_CATEGORY(dbg_idPuppetManualForceImpulse, "Puppet manual force impulse");
DEBUG_CATEGORY(dbg_idPuppetMechanismBoundingBox, "Puppet mechanism bounding box");
DEBUG_CATEGORY(dbg_idPuppetMinSteeringRadius, "Puppet min steering radius");
DEBUG_CATEGORY(dbg_idPuppetMoveRotateRatios, "Puppet move/rotate ratios");
DEBUG_CATEGORY(dbg_idPuppetMovingAbilities, "Puppet moving abilities");
DEBUG_CATEGORY(dbg_idPuppetMovingType, "Puppet moving type");
DEBUG_CATEGORY(dbg_idPuppetMovingVectors, "Puppet moving vectors");
DEBUG_CATEGORY(dbg_idPuppetNavigationFeelers, "Puppet navigation feelers");
DEBUG_CATEGORY(dbg_idPuppetPath, "Puppet path");
DEBUG_CATEGORY(dbg_idPuppetPlacements, "Puppet placements");
DEBUG_CATEGORY(dbg_idPuppetShootoutAngles, "Puppet shootout angles");
DEBUG_CATEGORY(dbg_idPuppetSightSound, "Puppet sight sound");
DEBUG_CATEGORY(dbg_idPuppetToolThrowDirection, "Puppet tool throw direction");
DEBUG_CATEGORY(dbg_idPuppetToolThrowingAngles, "Puppet tool throwing angles");
// One category covers four kinds of origin: view, target, look and shoot.
DEBUG_CATEGORY(dbg_idPuppetViewOrigins, "Puppet view/target/look/shoot origins");
DEBUG_CATEGORY(dbg_idPuppetWoundDamage, "Puppet wound damage");
DEBUG_CATEGORY(dbg_idPuppetRiderCount, "Puppet's count of riders");
