#pragma once
// What grabbing, carrying and throwing share: the manipulation values in
// force, how heavy an object counts and where the puppet looks.

#include "Game/Puppet/Entity/PuppetEntity.h"

class CBaseEntity;

// A grabbed object's joint limits scale with this carrying force per unit
// of the maximum carrying mass.
constexpr FLOAT GRAB_FORCE_PER_CARRYING_MASS = 60.0f;
// The hold point's distance in front of the eyes while nothing is charged.
constexpr FLOAT GRAB_HOLD_DISTANCE = 2.0f;

// 0 for a massless object, 1 at and above the maximum carrying mass; a
// maximum of 0 or below makes every object heavy.
FLOAT grbCarryingRatio(FLOAT fMass, FLOAT fMaxCarryingMass);
// Whether the object is too heavy to be turned or centred.
BOOL grbIsHeavy(FLOAT fMass, FLOAT fMaxCarryingMass);
// The entity owning the carried object, when it is an entity with a
// mechanism's worth of services.
CBaseEntity *grbCarriedEntity(CPuppetEntity *pen);
// Heading, pitch and bank of the puppet's model (its placement without a
// model).
Vector3f grbLookAngles(CPuppetEntity *pen);
// The unit direction of the heading and pitch.
Vector3f grbLookDirection(FLOAT fHeading, FLOAT fPitch);
// Posts the named script event on the puppet when a script handles it.
void grbPostEvent(CPuppetEntity *pen, const char *strEvent);
