#pragma once
// Which collision hulls of the current world touch a sphere: for blows and
// blasts that hit everything within their reach. Main thread only, between
// physics steps.
//
//   CDynamicContainer<CHull> chuHit;
//   wldCollectHullsInSphere(vBlowAt, 1.5f, chuHit);

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CHull;

// Fills the list with the hulls that touch the sphere (what it held before
// is dropped). Without a current world, or for a sphere that is not finite
// or has a radius below 0 (reported), the list ends empty. A radius of 0
// finds the hulls that hold the position.
void wldCollectHullsInSphere(const Vector3f &vPosition, FLOAT fRadius, CDynamicContainer<CHull> &cOut);
