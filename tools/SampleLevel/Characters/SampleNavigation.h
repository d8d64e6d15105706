#pragma once
// The sample level's navigation: a walkable floor the mesh builder samples,
// a marker that seeds the mesh beside the start, and the mesh itself, built
// into the world before it is written.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Game/AI/Navigation/Mesh/NavMeshMarkerEntity.h"

class CExceptionContext;
class CModelConfiguration;
class CResourceFile;
class CWorld;

// Half the side of the navigation floor (metres): it covers the whole 100 m
// floor's top, at y = 0.
#define SMP_NAV_FLOOR_HALF 50.0f

// A model of the level's file without a mechanism whose only mesh carries a
// collision mesh of the floor's top (a flat grid, facing up): a static model
// of it gets a model hull, which the mesh builder samples. Nothing is drawn.
// Null, with the error in the context, when the collision mesh is refused.
CModelConfiguration *smpNewNavigationFloorModel(CExceptionContext &ec, CResourceFile *prf);
// A navigation mesh marker with the ID at the position, made as the level's
// placed properties make it.
CNavMeshMarkerEntity *smpAddNavMeshMarker(CWorld *pwo, ULONG ulID, const Vector3f &vPosition);
// Builds the current world's navigation mesh from its hulls and seeds; an
// error in the context when it comes out empty.
void smpBuildNavigationMesh(CExceptionContext &ec, CWorld *pwo);
