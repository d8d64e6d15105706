#pragma once
// SSolverEquations: the equation block that the joints of a cluster fill for
// the solver once per substep, and what they read of the cluster's bodies.
// Each solver context owns one (SolverContext::sc_seEquations); the solver
// sizes it for the cluster, resets the rows to their defaults every substep
// and then asks the joints, in cluster order, to append their rows:
//
//   void CMyJoint::SetupEquations(SSolverEquations &se) {
//     const INDEX iRow = se.se_ctRows;
//     se.SetRowVector(se.se_mJacobianSrc, iRow, 0, vAxis);   // linear part
//     se.se_afBias[iRow] = 0.2f / se.se_fStepTime * fError;
//     se.se_ctRows = iRow + 1;
//   }
//
// A row is six floats, linear x, y, z then angular x, y, z, stored with a
// stride of 6 (row r starts at r x 6). Bodies are addressed by their solver
// index (CBody::bo_iIslandIndex); -1 is no body. Row defaults: Jacobians,
// biases and softness terms 0, bounds -3e38 and 3e38, no friction row.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include <vector>

// Floats per row of a Jacobian matrix, and per body of the state and
// velocity arrays.
constexpr INDEX PHY_ROW_STRIDE = 6;
constexpr INDEX PHY_BODY_STATE_STRIDE = 7;
constexpr INDEX PHY_BODY_VELOCITY_STRIDE = 6;
// A position error e asks for the velocity 0.2 x e / step time.
constexpr FLOAT PHY_JOINT_ERROR_GAIN = 0.2f;
// Bounds that stand for none.
constexpr FLOAT PHY_NO_BOUND = 3e38f;

struct SSolverEquations {
  // Per row: the source body's and the destination body's Jacobian (6 each);
  // a joint without a destination writes nothing into the second.
  std::vector<FLOAT> se_mJacobianSrc;
  std::vector<FLOAT> se_mJacobianDst;
  // Per row: the velocity the row asks for (J v); the solver divides it by
  // the step time.
  std::vector<FLOAT> se_afBias;
  // Per row: the bounds of the row's multiplier (a force); for a row with a
  // friction row, se_afHigh is the coefficient on that row's multiplier.
  std::vector<FLOAT> se_afLow, se_afHigh;
  // Per row: the two softness terms; with d the row's effective inverse mass
  // and t the step time, the row's factor is
  // 1 / ((relaxation / t + 1) d + compliance / t).
  std::vector<FLOAT> se_afRelaxation, se_afCompliance;
  // Per row: the row whose multiplier bounds this one, or -1.
  std::vector<INDEX> se_aiFrictionRow;
  // Per body: position x, y, z, then the rotation x, y, z, w.
  std::vector<FLOAT> se_mBodyStates;
  INDEX se_ctBodyStates = 0;
  // Per body: linear, then angular velocity.
  std::vector<FLOAT> se_afBodyVelocities;
  // Per body, zeroed every substep: the correction velocity the body's
  // walking contacts asked for (the integrator reads the vertical one).
  std::vector<FLOAT> se_afContactCorrection;
  // The rows written so far in this substep: the next joint's first row.
  INDEX se_ctRows = 0;
  // The rows the block holds for the cluster (the sum of the joints'
  // maxima); rows at or past it are never written.
  INDEX se_ctMaxRows = 0;
  // The substep's duration in seconds.
  FLOAT se_fStepTime = 0.0f;

  SSolverEquations() = default;
  SSolverEquations(const SSolverEquations &) = delete;
  SSolverEquations &operator=(const SSolverEquations &) = delete;

  // Grows the per-row arrays to hold ctMaxRows rows (they never shrink) and
  // sets se_ctMaxRows.
  void SetupRows(INDEX ctMaxRows);
  // The rows back to their defaults, no rows written, the contact
  // corrections zeroed.
  void ResetRows(void);
  // Rows iFirst up to (not including) iEnd back to their defaults.
  void ResetRowRange(INDEX iFirst, INDEX iEnd);
  // Sizes the per-body arrays for the bodies, all zero.
  void SetupBodies(INDEX ctBodies);

  // The six floats of a row of a Jacobian (no bounds check).
  FLOAT *JacobianSrc(INDEX iRow) { return &se_mJacobianSrc[(size_t)iRow * PHY_ROW_STRIDE]; }
  FLOAT *JacobianDst(INDEX iRow) { return &se_mJacobianDst[(size_t)iRow * PHY_ROW_STRIDE]; }
  // The six velocities of a body (no bounds check).
  const FLOAT *BodyVelocities(INDEX iBody) const {
    return &se_afBodyVelocities[(size_t)iBody * PHY_BODY_VELOCITY_STRIDE];
  }

  // Whether the row lies in the block; a row outside it reports the code
  // guard once.
  BOOL IsRowInBlock(INDEX iRow) const;
  // Three entries of a row of a Jacobian at column 0 (linear part) or 3
  // (angular part).
  void SetRowVector(std::vector<FLOAT> &aMatrix, INDEX iRow, INDEX iColumn, const Vector3f &v);
  // The block's rows into three consecutive rows at that column.
  void SetRowBlock(std::vector<FLOAT> &aMatrix, INDEX iRow, INDEX iColumn, const Matrix33f &m);
  // Three consecutive entries of a per-row array.
  void SetRowValues(std::vector<FLOAT> &aValues, INDEX iRow, const Vector3f &v);
  // The placement of a body by solver index; the identity for no body, an
  // index below 0 or beyond the bodies.
  QuatVect GetBodyState(INDEX iBody) const;
  void SetBodyState(INDEX iBody, const QuatVect &qv);
  // Three consecutive floats of a per-body array from an offset; zero
  // outside the array.
  static Vector3f GetBodyVector(const std::vector<FLOAT> &aValues, INDEX iOffset);
};
