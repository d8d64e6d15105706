#pragma once
// Rows that several joint kinds share: the gap between the two
// anchors, the three rows that lock or drive the relative rotation, and the
// correction of the orientation error between the two joint frames.

#include "Engine/Physics/Joints/AnchoredJoint.h"
#include "Engine/Physics/Joints/JointLimit.h"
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
// The three angular rows of phyWriteAngularRows at se_ctRows, which
// advances by 3, each bounded by +-fTorque, without relaxation.
void phyAddTorqueRows(SSolverEquations &se, BOOL bDst, const Vector3f &vBias, FLOAT fTorque);
// The velocity that turns the source's joint frame onto the destination's
// at the fraction 0.2 per step, the shorter way round: twice the vector
// part of the error, in world axes.
Vector3f phyOrientationCorrection(const CAnchoredJoint &jo, const SSolverEquations &se);
// One row on the source alone at se_ctRows, which advances: the linear
// and angular parts, the velocity it asks for, its bounds and no
// relaxation. The row written.
INDEX phyAddSourceRow(SSolverEquations &se, const Vector3f &vLinear, const Vector3f &vAngular, FLOAT fBias,
                      FLOAT fLow, FLOAT fHigh);
// -atan2(fA, fB) brought into [0, 2 pi): the heading-like angles of the
// kinds.
FLOAT phyWrappedAngle(FLOAT fA, FLOAT fB);
// The rows of a joint whose source may only turn about the destination
// frame's Y axis (heading) and its own frame's X axis (pitch): the row that
// keeps the two axes perpendicular, asking for fGain x their cosine (kind
// 3), then the heading limit's rows (kinds 4 to 6) and the pitch limit's
// (7 to 9). The two world axes go to avAxes.
void phyAddHeadingPitchRows(const CAnchoredJoint &jo, SSolverEquations &se, FLOAT fGain,
                            const CJointLimit &jolHeading, const CJointLimit &jolPitch, UWORD &uwActive,
                            Vector3f avAxes[2]);
// Sets the bits from iFirst to iFirst + ct - 1 of the mask.
inline void phySetRowBits(UWORD &uwActive, INDEX iFirst, INDEX ct) {
  uwActive |= (UWORD)(((1u << ct) - 1u) << iFirst);
}
