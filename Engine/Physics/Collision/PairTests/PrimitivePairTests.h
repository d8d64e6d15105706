#pragma once
// The pair tests of the primitives: spheres against the four kinds in
// closed form (one contact each), capsules and cylinders against each
// other and everything against boxes by separating axes. Each takes its
// pair ordered as its name says (hull A of the first kind) and returns 0
// when the hulls do not touch, non-zero otherwise; contacts go through SCollisionThreadContext::
// EmitContact with normals from hull A towards hull B.
//
//   phyRegisterRoundPairTests();   // once, with the other pair handlers

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Physics/Collision/ThreadContext.h"

INDEX phyCollideSphereSphere(SCollisionThreadContext &ctc, SHullPair &hp);
INDEX phyCollideSphereBox(SCollisionThreadContext &ctc, SHullPair &hp);
INDEX phyCollideCapsuleSphere(SCollisionThreadContext &ctc, SHullPair &hp);
INDEX phyCollideCylinderSphere(SCollisionThreadContext &ctc, SHullPair &hp);
INDEX phyCollideCapsuleCapsule(SCollisionThreadContext &ctc, SHullPair &hp);
INDEX phyCollideCylinderCylinder(SCollisionThreadContext &ctc, SHullPair &hp);
INDEX phyCollideCylinderCapsule(SCollisionThreadContext &ctc, SHullPair &hp);
// Against boxes (the box hull B of the first two), by separating axes with
// the box's walking support honoured.
INDEX phyCollideCapsuleBox(SCollisionThreadContext &ctc, SHullPair &hp);
INDEX phyCollideCylinderBox(SCollisionThreadContext &ctc, SHullPair &hp);
INDEX phyCollideBoxBox(SCollisionThreadContext &ctc, SHullPair &hp);

// Puts the tests above into the primitive-pair dispatch table.
void phyRegisterRoundPairTests(void);

// Clips a segment given in a cylinder's frame to the cylinder's radius
// around its local Y axis (0.01 of tolerance on the radius): the part of the
// segment inside, as 0 or 2 points (a segment that only grazes the radius
// gives its touching point twice).
void phyClipSegmentToRadius(const Vector3f &v0, const Vector3f &v1, FLOAT fRadius, INDEX &ctPoints,
                            Vector3f avPoints[2]);
