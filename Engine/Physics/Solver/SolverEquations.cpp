/*
 * Stores the joint rows and body states of one cluster in flat arrays and checks the writes made
 * through its setters. SetupRows fixes how many rows are usable, ResetRows gives those rows their
 * defaults, and the setters then refuse a row at or past that limit. After a larger cluster the
 * arrays are longer than the limit, so se_ctMaxRows, not an array's size, decides which rows
 * count.
 */
#include "Engine/Physics/Solver/SolverEquations.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <algorithm>

// Grows an array to at least the size; it never shrinks, so clusters of
// changing sizes reuse what earlier ones left.
template<class T> static void GrowEquationArray(std::vector<T> &a, size_t ct) {
  if (a.size() < ct) a.resize(ct);
}

void SSolverEquations::SetupRows(INDEX ctMaxRows) {
  se_ctMaxRows = std::max(ctMaxRows, (INDEX)0);
  se_ctRows = 0;
  const size_t ctRows = (size_t)se_ctMaxRows;
  // Growing alone does not make rows ready: new entries are 0, which means bounds of 0 and row 0
  // as friction row, and old entries keep their values. ResetRows has to run before joints append.
  GrowEquationArray(se_mJacobianSrc, ctRows * PHY_ROW_STRIDE);
  GrowEquationArray(se_mJacobianDst, ctRows * PHY_ROW_STRIDE);
  GrowEquationArray(se_afBias, ctRows);
  GrowEquationArray(se_afLow, ctRows);
  GrowEquationArray(se_afHigh, ctRows);
  GrowEquationArray(se_afRelaxation, ctRows);
  GrowEquationArray(se_afCompliance, ctRows);
  GrowEquationArray(se_aiFrictionRow, ctRows);
}

void SSolverEquations::ResetRows(void) {
  ResetRowRange(0, se_ctMaxRows);
  std::fill(se_afContactCorrection.begin(), se_afContactCorrection.end(), 0.0f);
  se_ctRows = 0;
}

void SSolverEquations::ResetRowRange(INDEX iFirst, INDEX iEnd) {
  iFirst = std::max(iFirst, (INDEX)0);
  iEnd = std::min(iEnd, se_ctMaxRows);
  // An empty range must stop here, since a negative count cast to size_t would become huge.
  if (iFirst >= iEnd) return;
  const size_t i0 = (size_t)iFirst, ct = (size_t)(iEnd - iFirst);
  std::fill_n(se_mJacobianSrc.begin() + i0 * PHY_ROW_STRIDE, ct * PHY_ROW_STRIDE, 0.0f);
  std::fill_n(se_mJacobianDst.begin() + i0 * PHY_ROW_STRIDE, ct * PHY_ROW_STRIDE, 0.0f);
  std::fill_n(se_afBias.begin() + i0, ct, 0.0f);
  std::fill_n(se_afLow.begin() + i0, ct, -PHY_NO_BOUND);
  std::fill_n(se_afHigh.begin() + i0, ct, PHY_NO_BOUND);
  std::fill_n(se_afRelaxation.begin() + i0, ct, 0.0f);
  std::fill_n(se_afCompliance.begin() + i0, ct, 0.0f);
  std::fill_n(se_aiFrictionRow.begin() + i0, ct, -1);
}

// Unlike the rows, these arrays are sized exactly and zeroed each time. A zeroed state is not a
// valid rotation, so SetBodyState must follow for each body.
void SSolverEquations::SetupBodies(INDEX ctBodies) {
  const size_t ct = (size_t)std::max(ctBodies, (INDEX)0);
  se_ctBodyStates = (INDEX)ct;
  se_mBodyStates.assign(ct * PHY_BODY_STATE_STRIDE, 0.0f);
  se_afBodyVelocities.assign(ct * PHY_BODY_VELOCITY_STRIDE, 0.0f);
  se_afContactCorrection.assign(ct * 3, 0.0f);
}

BOOL SSolverEquations::IsRowInBlock(INDEX iRow) const {
  // A joint writing past the rows it announced would write past the block.
  return !CODEGUARD_CHECK(iRow < 0 || iRow >= se_ctMaxRows);
}

void SSolverEquations::SetRowVector(std::vector<FLOAT> &aMatrix, INDEX iRow, INDEX iColumn, const Vector3f &v) {
  if (!IsRowInBlock(iRow) || CODEGUARD_CHECK(iColumn != 0 && iColumn != 3)) return;
  const size_t o = (size_t)iRow * PHY_ROW_STRIDE + (size_t)iColumn;
  if (CODEGUARD_CHECK(o + 3 > aMatrix.size())) return;
  aMatrix[o] = v.x;
  aMatrix[o + 1] = v.y;
  aMatrix[o + 2] = v.z;
}

// Each row is checked by itself: with 10 rows, a block at row 8 writes rows 8 and 9 and drops the
// third.
void SSolverEquations::SetRowBlock(std::vector<FLOAT> &aMatrix, INDEX iRow, INDEX iColumn, const Matrix33f &m) {
  SetRowVector(aMatrix, iRow, iColumn, Vector3f(m.m00, m.m01, m.m02));
  SetRowVector(aMatrix, iRow + 1, iColumn, Vector3f(m.m10, m.m11, m.m12));
  SetRowVector(aMatrix, iRow + 2, iColumn, Vector3f(m.m20, m.m21, m.m22));
}

void SSolverEquations::SetRowValues(std::vector<FLOAT> &aValues, INDEX iRow, const Vector3f &v) {
  const FLOAT af[3] = {v.x, v.y, v.z};
  for (INDEX i = 0; i < 3; i++) {
    // Stops at the first bad row, so a start at -1 writes nothing, even where rows 0 and 1 exist.
    if (!IsRowInBlock(iRow + i) || CODEGUARD_CHECK((size_t)(iRow + i) >= aValues.size())) return;
    aValues[(size_t)(iRow + i)] = af[i];
  }
}

QuatVect SSolverEquations::GetBodyState(INDEX iBody) const {
  if (iBody < 0 || iBody >= se_ctBodyStates) return QuatVect::Identity();
  const FLOAT *pf = &se_mBodyStates[(size_t)iBody * PHY_BODY_STATE_STRIDE];
  return QuatVect(Quaternion(pf[3], pf[4], pf[5], pf[6]), Vector3f(pf[0], pf[1], pf[2]));
}

void SSolverEquations::SetBodyState(INDEX iBody, const QuatVect &qv) {
  if (iBody < 0 || iBody >= se_ctBodyStates) return;
  FLOAT *pf = &se_mBodyStates[(size_t)iBody * PHY_BODY_STATE_STRIDE];
  pf[0] = qv.v.x, pf[1] = qv.v.y, pf[2] = qv.v.z;
  pf[3] = qv.q.x, pf[4] = qv.q.y, pf[5] = qv.q.z, pf[6] = qv.q.w;
}

// iOffset counts floats, not bodies: body 2's angular velocity starts at 2 x 6 + 3 = 15. For body
// -1 the same sum gives -3, hence zero.
Vector3f SSolverEquations::GetBodyVector(const std::vector<FLOAT> &aValues, INDEX iOffset) {
  if (iOffset < 0 || (size_t)iOffset + 3 > aValues.size()) return Vector3f(0, 0, 0);
  return Vector3f(aValues[(size_t)iOffset], aValues[(size_t)iOffset + 1], aValues[(size_t)iOffset + 2]);
}
