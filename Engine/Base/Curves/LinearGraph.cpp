/*
 * Evaluates and edits the curve that joins its points with straight lines. Evaluate searches the
 * points from left to right and so relies on non-decreasing x. Moving and, unless told to skip the
 * check, setting points test that order on a copy and write it back only when it holds, so a
 * refused edit leaves the curve as it was. Adding keeps the order by choosing the place of
 * insertion. Successful edits end in CountChange.
 */
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"

CLinearGraph::CLinearGraph() {
  gr_ulFlags = 3;
  lg_acpControlPoints.SetAllocationStep(16);
  lg_acpControlPoints.Push();
}

// Points are stored as given and their order is not checked here; IsValid reports it. With
// ctPoints = 0 the curve has no points and evaluates to 0.
CLinearGraph::CLinearGraph(const Vector2f *avPoints, INDEX ctPoints) {
  lg_acpControlPoints.SetAllocationStep(16);
  for (INDEX i = 0; i < ctPoints; i++) lg_acpControlPoints.Push().cp_vPos = avPoints[i];
}

CDataType *CLinearGraph::mdGetDataType(void) const { return mdTypeOf<CLinearGraph>(); }
CString CLinearGraph::mdGetName(void) { return "Linear"; }
BOOL CLinearGraph::IsValid(void) { return grArePointsOrdered(lg_acpControlPoints); }

CGraph *CLinearGraph::Clone(void) const {
  CLinearGraph *pgr = grNewGraph<CLinearGraph>();
  pgr->CopyFrom(*this);
  return pgr;
}

void CLinearGraph::CopyFrom(const CGraph &grOther) {
  const CLinearGraph *plg = dynamic_cast<const CLinearGraph *>(&grOther);
  if (plg == nullptr || plg == this) return;
  CPointGraph::CopyFrom(grOther);
  lg_fRepeatFactor = plg->lg_fRepeatFactor;
}

FLOAT CLinearGraph::Evaluate(FLOAT fX) {
  const CControlPointArray &acp = lg_acpControlPoints;
  const INDEX ct = acp.Count();
  if (ct == 0) return 0.0f;
  const FLOAT fT = fX * gr_fInvStretchX;
  const Vector2f vFirst = acp[0].cp_vPos, vLast = acp[ct - 1].cp_vPos;
  if (ct == 1 || fT <= vFirst.x) return vFirst.y * gr_fStretchY;
  if (fT >= vLast.x) return vLast.y * gr_fStretchY;
  // With a repeat factor r the span is walked r times.
  const FLOAT fSpan = vLast.x - vFirst.x;
  // For points at x = 0 and 1 and a factor of 2, x = 0.75 gives fD = 1.5, one whole span and fE =
  // 0.5, the middle of the second walk.
  const FLOAT fD = (fT - vFirst.x) * lg_fRepeatFactor;
  // mthTruncF of the quotient, inline: curves are read often. Well inside
  // one span (the common case) the quotient is below 1 and its whole part
  // 0, which needs no division.
  FLOAT fWhole = 0.0f;
  if (!(fD >= 0.0f && fD <= fSpan * 0.9999f)) {
    const FLOAT fQuotient = fD / fSpan;
    // Casting an out-of-range float to an integer is undefined, so the limits admit only what 32
    // bits hold. Larger floats have no fraction left and pass unchanged, as does NaN.
    fWhole = fQuotient > -2147483904.0f && fQuotient < 2147483648.0f ? (FLOAT)(INDEX)fQuotient : fQuotient;
  }
  const FLOAT fE = vFirst.x + fD - fSpan * fWhole;
  for (INDEX i = 1; i < ct; i++) {
    const Vector2f v0 = acp[i - 1].cp_vPos, v1 = acp[i].cp_vPos;
    if (!(v1.x >= fE)) continue;
    // Avoids dividing by zero. In ordered points only the first pair can get here, when fE falls
    // on the first x; at a later jump the segment ending there has already matched and gives its
    // y.
    if (v0.x == v1.x) return (v0.y + v1.y) / 2.0f * gr_fStretchY;
    return (v1.y + (fE - v1.x) * (v0.y - v1.y) / (v0.x - v1.x)) * gr_fStretchY;
  }
  // Reached when no segment ends at or beyond fE, as with a NaN x.
  return 0.0f;
}

void CLinearGraph::DeleteControlPoint(INDEX iPoint) {
  if (iPoint < 0 || iPoint >= lg_acpControlPoints.Count()) return;
  if (lg_acpControlPoints.Count() == 1) {
    conInfo("Can't delete last control point. \n");
    return;
  }
  lg_acpControlPoints.RemoveAtKeepOrder(iPoint);
  CountChange();
}

BOOL CLinearGraph::DeleteControlPoints(const CStaticStackArray<INDEX> &aiPoints) {
  INDEX ctListed = aiPoints.Count();
  // A list as long as the array loses its last entry, so that point survives: with 3 points and
  // the list 0, 1, 2, point 2 is kept.
  if (ctListed == lg_acpControlPoints.Count()) {
    conInfo("Can't delete all control points.\n");
    ctListed--;
  }
  CControlPointArray acpKept;
  acpKept.SetAllocationStep(lg_acpControlPoints.sa_ctAllocationStep);
  for (INDEX i = 0; i < lg_acpControlPoints.Count(); i++) {
    BOOL bListed = FALSE;
    // Indices are compared with positions in the unchanged array, so earlier removals shift
    // nothing and the list needs no sorting.
    for (INDEX j = 0; j < ctListed; j++) bListed |= aiPoints[j] == i;
    if (!bListed) acpKept.Push(lg_acpControlPoints[i]);
  }
  grCopyControlPoints(lg_acpControlPoints, acpKept);
  CountChange();
  return TRUE;
}

BOOL CLinearGraph::SetControlPoint(INDEX iPoint, FLOAT fX, FLOAT fY, BOOL bSkipOrderCheck) {
  if (iPoint < 0 || iPoint >= lg_acpControlPoints.Count()) return FALSE;
  CControlPointArray acpCopy(lg_acpControlPoints);
  // Snapping works on the stretched x, before the division: with gr_fStretchX = 2 an x of 6 is
  // stored as 3.
  acpCopy[iPoint].cp_vPos = Vector2f(SnapX(fX) / gr_fStretchX, fY / gr_fStretchY);
  if (!bSkipOrderCheck && !grArePointsOrdered(acpCopy)) return FALSE;
  grCopyControlPoints(lg_acpControlPoints, acpCopy);
  CountChange();
  return TRUE;
}

BOOL CLinearGraph::MoveControlPoints(FLOAT fDX, FLOAT fDY, const CStaticStackArray<INDEX> &aiPoints) {
  CControlPointArray acpCopy(lg_acpControlPoints);
  for (INDEX i = 0; i < aiPoints.Count(); i++) {
    const INDEX iPoint = aiPoints[i];
    if (iPoint < 0 || iPoint >= acpCopy.Count()) continue;
    const Vector2f v = acpCopy[iPoint].cp_vPos;
    const FLOAT fX = SnapX(v.x * gr_fStretchX + fDX);
    const FLOAT fY = v.y * gr_fStretchY + fDY;
    acpCopy[iPoint].cp_vPos = Vector2f(fX / gr_fStretchX, fY / gr_fStretchY);
  }
  // The order is checked once, after all moves: shifting x = 1 and 2 by 5 passes through 6, 2 but
  // ends in 6, 7.
  if (!grArePointsOrdered(acpCopy)) return FALSE;
  grCopyControlPoints(lg_acpControlPoints, acpCopy);
  CountChange();
  return TRUE;
}

INDEX CLinearGraph::AddControlPoint(FLOAT fX, FLOAT fY, INDEX iID) {
  const Vector2f vNew(SnapX(fX) / gr_fStretchX, fY / gr_fStretchY);
  CControlPoint cpNew;
  cpNew.cp_vPos = vNew;
  // An ID of -1 asks for the next number; an ID given by the caller does not advance the counter.
  if (iID == -1) iID = gr_ctControlPointsID++;
  cpNew.cp_iID = iID;
  CControlPointArray acpNew;
  acpNew.SetAllocationStep(lg_acpControlPoints.sa_ctAllocationStep);
  INDEX iNew = -1;
  for (INDEX i = 0; i < lg_acpControlPoints.Count(); i++) {
    // Before the first point further right; after points of the same x.
    if (iNew == -1 && lg_acpControlPoints[i].cp_vPos.x > vNew.x) {
      iNew = acpNew.Count();
      acpNew.Push(cpNew);
    }
    acpNew.Push(lg_acpControlPoints[i]);
  }
  if (iNew == -1) {
    iNew = acpNew.Count();
    acpNew.Push(cpNew);
  }
  grCopyControlPoints(lg_acpControlPoints, acpNew);
  CountChange();
  return iNew;
}
