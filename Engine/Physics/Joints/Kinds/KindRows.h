#pragma once
// Rows that several joint kinds share: the gap between the two
// anchors, the three rows that lock or drive the relative rotation, and the
// correction of the orientation error between the two joint frames.

#include "Engine/Physics/Joints/AnchoredJoint.h"
#include "Engine/Physics/Solver/SolverEquations.h"

// A substep without a usable duration divides by it: the kinds write no
// rows then.
BOOL phyIsStepUsable(const SSolverEquations &se);
// The world anchors as each body carries them: a_d - a_s (a_d is the
// position of jo_qvPosInDst without a destination).
Vector3f phyAnchorGap(const CAnchoredJoint &jo, const SSolverEquations &se);
// One row: the source's linear and angular parts, the destination's only
// with a destination, and the bias; bounds and softness stay as they are.
void phyWriteJointRow(SSolverEquations &se, INDEX iRow, const Vector3f &vLinSrc, const Vector3f &vAngSrc,
                      BOOL bDst, const Vector3f &vLinDst, const Vector3f &vAngDst, FLOAT fBias);
// Three rows from iRow that read w_s - w_d on the world axes (the
// destination's part only with a destination), asking for vBias.
void phyWriteAngularRows(SSolverEquations &se, INDEX iRow, BOOL bDst, const Vector3f &vBias);
// The same rows, each bounded by +-fTorque and without softness.
void phyWriteBoundedAngularRows(SSolverEquations &se, INDEX iRow, BOOL bDst, const Vector3f &vBias, FLOAT fTorque);
// The velocity that turns the source's joint frame onto the destination's
// at the fraction 0.2 per step, the shorter way round: twice the vector
// part of the error, in world axes.
Vector3f phyOrientationCorrection(const CAnchoredJoint &jo, const SSolverEquations &se);
// The angle of a direction in its frame's plane, -atan2(fA, fB), brought
// into [0, 2 pi): the steering and rolling angles of a wheel, the heading
// and pitch of a motor.
FLOAT phyAxisAngle(FLOAT fA, FLOAT fB);
// Sets the bits from iFirst to iFirst + ct - 1 of the mask.
inline void phySetRowBits(UWORD &uwActive, INDEX iFirst, INDEX ct) {
  uwActive |= (UWORD)(((1u << ct) - 1u) << iFirst);
}
