#pragma once
// The narrow phase's dispatch of primitive hulls against model hulls: the
// mesh test is chosen by the primitive's kind (spheres, boxes, capsules and
// cylinders) and registered by the code that brings it:
//
//   phyRegisterPrimitiveMeshTest(PRT_SPHERE, phyCollideSphereMesh);
//
// A kind without a registered test produces nothing.

#include "Engine/Base/Types.h"
#include "Engine/Physics/Collision/PairDispatch.h"

// Registers the test of a primitive kind (hull A) against a model hull
// (hull B); null unregisters.
void phyRegisterPrimitiveMeshTest(PrimitiveType prt, FPrimitivePairTest pfTest);
FPrimitivePairTest phyGetPrimitiveMeshTest(PrimitiveType prt);
// Hull A a primitive hull, hull B a model hull: nothing when the mesh's box
// is empty; a walking support that is not a box is reported; then the test
// of hull A's kind, whose result is returned (0 without one).
INDEX phyDispatchPrimitiveMesh(SCollisionThreadContext &ctc, SHullPair &hp);
