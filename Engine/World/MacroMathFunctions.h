#pragma once
// Math functions that the macro language offers its programs.

#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Entity.h"

// Obsolete: warns on every call, then draws like mthRndF.
FLOAT macRnd(void);
FLOAT macLenV3f(const Vector3f &v);
// -1 when either entity is gone.
FLOAT macGetDistance(const Handle<CEntity> &hen1, const Handle<CEntity> &hen2);
// The second entity's position in the first's frame; zero when either is gone.
Vector3f macGetRelDistance3D(const Handle<CEntity> &hen1, const Handle<CEntity> &hen2);
// (heading, pitch, 0) in degrees of the direction towards the second entity
// in the first's frame; zero when either is gone.
Vector3f macGetViewAngle(const Handle<CEntity> &hen1, const Handle<CEntity> &hen2);
