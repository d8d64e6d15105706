#pragma once
// The puppets whose hulls lie in a box about a point: what flocking
// gathers a puppet's neighbours with.

#include "Game/Puppet/Entity/PuppetEntity.h"

// Handles of the puppets with hulls in the box of the range about the
// point, the centre entity left out; of more than 6, the 6 farthest from
// the centre. Nothing for a null centre. Not re-entrant: one scratch list
// serves every call.
void jorrGetPuppetsInRange(CEntity *penCenter, CEntityArray &aenResult, const Vector3f &vPoint, FLOAT fRange);
