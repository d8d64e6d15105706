#pragma once
// The puppets whose hulls lie in a box about a point: what flocking
// gathers a puppet's neighbours with; and every puppet within a distance
// of a point, for callers that want all of them in this frame.

#include "Game/Puppet/Entity/PuppetEntity.h"

// Handles of the puppets with hulls in the box of the range about the
// point, the centre entity left out; of more than 6, the 6 farthest from
// the centre. Nothing for a null centre. Not re-entrant: one scratch list
// serves every call.
void jorrGetPuppetsInRange(CEntity *penCenter, CEntityArray &aenResult, const Vector3f &vPoint, FLOAT fRange);

// Every puppet with a hull near the point whose placement lies within the
// range of it (a sphere), the centre entity left out, appended to the list
// once each in the grid's order; no cap. The pointers hold for the frame
// (no handles are made). Nothing for a null centre. Not re-entrant, as
// above.
void jorrFindPuppetsWithin(CEntity *penCenter, CStaticStackArray<CEntity *> &apenResult, const Vector3f &vPoint,
                           FLOAT fRange);
