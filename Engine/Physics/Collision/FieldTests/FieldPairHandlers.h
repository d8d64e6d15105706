#pragma once
// Pair handlers of primitive hulls against field hulls. Fluids lift what
// reaches into them and slow it; force fields push bodies along their
// direction and damp them; winds and dummies do nothing to primitives.
// The handlers run on the collision threads and do not touch the bodies:
// each records a field entry in its thread context, and the collision
// job's collect applies the entries on the main thread once the threads
// have joined.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Physics/Collision/ThreadContext.h"
#include "Engine/Physics/Collision/FieldTests/FieldEntry.h"
#include "Engine/Physics/Collision/FieldTests/SubmergedParts.h"

class CPrimitiveHull;
class CFluidHull;
class CForceFieldHull;

// The lift of a fluid on a primitive hull for an immersed volume q:
// -(world gravity x the body's gravity multiplier) x q x (the hull's
// buoyancy adjustment x the fluid's density).
Vector3f phyBuoyancyForce(const CPrimitiveHull &phuPrimitive, const CFluidHull &phuFluid, FLOAT fQuantity);

// The step time that field damping uses: the project's time step while a
// simulation timer runs, else 0.02 s.
FLOAT phyFieldStepTime(void);
// The factor that a field's damping leaves of a velocity over a step:
// exp(-fDampingFactor x fStep), at most 1 (a negative factor or one that is
// no number damps nothing).
FLOAT phyFieldDamping(FLOAT fDampingFactor, FLOAT fStep);

// Handlers: hull A the primitive, hull B the field. They make no contacts:
// 1 when the pair touched, else 0.
INDEX phyCollidePrimitiveFluid(SCollisionThreadContext &ctc, SHullPair &hp);
INDEX phyCollidePrimitiveForceField(SCollisionThreadContext &ctc, SHullPair &hp);
INDEX phyCollideNothing(SCollisionThreadContext &ctc, SHullPair &hp);

// The rows of primitive against fluid, force field, wind and dummy.
void phyRegisterFieldPairHandlers(void);

// Applies and empties the field entries of contexts 0..iLastThread, in
// thread order (main thread, after the detection): a force field's entry
// sets the body's linear velocity, adds the force, sets the angular
// velocity and tells the owner. A fluid's entry puts a hull below 0.998 of
// its volume on the fluid's partly submerged list and, while a simulation
// timer runs, adds its force and torque, damps the body's x and z linear
// and angular velocities and puts a hull with an owner on the submerged
// list. A force field's entries count only for hulls with an owner.
// A simulated step (context 0 in step mode) starts new submersion lists.
void phyApplyFieldEntries(INDEX iLastThread);
