#pragma once
// CJointLimit: the stops and the drive of one degree of freedom of a joint,
// an angle about an axis or a distance along it. Joints hold their limits by
// value; each substep the joint hands the current coordinate to the limit,
// which appends its stop row and its drive (motor) row to the block:
//
//   jo_jolAxisLimit.AddAngularRows(se, vAxis, fAngle, jo_pboSrc, jo_pboDst,
//                                  se.se_ctRows, jo_uwActiveEquation, 5);
//
// The rows take three row kinds of the joint from the first bit on for an
// angle (the first reserved, then the stop, then the drive) and two for a
// distance (stop, drive); each kind's bit in the joint's active mask is set
// when its row is written. The drive's users change it between physics
// steps through the setters and wake the joint's bodies.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CBody;
struct SSolverEquations;

// A desired position that is not set.
constexpr FLOAT PHY_NO_DESIRED_POSITION = -3e38f;

class CJointLimit {
public:
  FLOAT jol_fLoStop = -3e38f;   // the allowed range; equal stops lock
  FLOAT jol_fHiStop = 3e38f;
  FLOAT jol_fStopCsp = 1e-5f;   // relaxation of the stop row (and the linear drive)
  FLOAT jol_fBounce = 0.0f;     // kept and saved; no row uses it
  FLOAT jol_fFmax = 0.0f;       // the drive's largest force; no drive at 0
  FLOAT jol_fVelocity = 0.0f;   // the drive's velocity and speed limit
  FLOAT jol_fDesiredPosition = PHY_NO_DESIRED_POSITION;
  BOOL jol_bSameAngPosition = TRUE;     // the last SetDesiredPosition kept the old one
  BOOL jol_bAngVelocityUpdated = FALSE;  // the last setter changed the drive

  // The drive's velocity; it counts as an update above one degree per
  // second.
  void SetVelocity(FLOAT fVelocity);
  // A position within one degree of the desired one keeps it and counts as
  // the same; another becomes the desired position and an update.
  void SetDesiredPosition(FLOAT fPosition);
  void SetMaxForce(FLOAT fForce) { jol_fFmax = fForce; }
  BOOL IsSamePosition(void) const { return jol_bSameAngPosition; }

  // The rows of an angle x about the unit world axis A, written at the row
  // counter (which advances by the rows written) with row kinds iFirstBit
  // (reserved, its bit cleared), iFirstBit + 1 (stop) and iFirstBit + 2
  // (drive). The destination takes part in the angular rows only when it
  // turns.
  void AddAngularRows(SSolverEquations &se, const Vector3f &vAxis, FLOAT fAngle, const CBody *pboSrc,
                      const CBody *pboDst, INDEX &iRow, UWORD &uwActive, INDEX iFirstBit) const;
  // The rows of a position x along the unit world axis A: row kinds
  // iFirstBit (stop) and iFirstBit + 1 (drive).
  void AddLinearRows(SSolverEquations &se, const Vector3f &vAxis, FLOAT fPosition, const CBody *pboSrc,
                     const CBody *pboDst, INDEX &iRow, UWORD &uwActive, INDEX iFirstBit) const;
};
