#pragma once
// What movers ask of navigation: the process-wide switch that lets them turn
// a blocked straight move into a path request, and the world information's
// answers about the current world's navigation mesh.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// Console variable, off by default and not saved: while it is 0 no mover
// and no brain asks for navigation (data may still install the navigation
// mover itself).
extern BOOL gam_bMoversUseNavigation;

// The world information exists and the current world has a mesh that is
// not empty.
BOOL aiHasNavigationMesh(void);
// Whether a character walks straight from A to B with the fall and jump
// heights; FALSE without a world information.
BOOL aiCanMoveFromAToB(const Vector3f &vA, const Vector3f &vB, FLOAT fFallHeight, FLOAT fJumpHeight);
