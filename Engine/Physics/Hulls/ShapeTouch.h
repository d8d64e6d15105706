#pragma once
// Which hulls touch a primitive shape at a placement: a temporary hull of
// the shape joins the collision domain, the hulls near its box are
// collected, and each pair runs through the narrow phase in query-only
// mode. Main thread only, between physics steps.
//
//   CDynamicContainer<CHull> chu;
//   phyCollectHullsTouchingShape(qvAt, CPrimitiveDesc(PRT_SPHERE, 2, 2, 2),
//                                CCollisionCategory("solid"), chu);

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CHull;
class CCollisionDomain;
class CCollisionCategory;
class CPrimitiveDesc;

// Appends the hulls of the domain near the shape to the list, then keeps
// only the entries (those listed before included) that touch the shape.
// Hulls whose category relation to the shape's ignores it do not touch it.
void CollectHullsTouchingShape(CCollisionDomain *pcd, const QuatVect &qvPlacement, const CPrimitiveDesc &pd,
                               const CCollisionCategory &ca, CDynamicContainer<CHull> &chuHulls);
// The same in the current world's collision domain; without one the list
// stays as it is and a warning is logged once.
void phyCollectHullsTouchingShape(const QuatVect &qvPlacement, const CPrimitiveDesc &pd, const CCollisionCategory &ca,
                                  CDynamicContainer<CHull> &chuHulls);
