/*
 * Holds the common part of graphs: stretch factors, a change counter and control points that are
 * stored unstretched but read and written in stretched units. Edits raise the counter and then
 * call OnChanged. The point access defined here has no points to offer, so the shared loops and
 * accessors do nothing until GetControlPointPtr and GetControlPointCount supply some.
 */
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Memory/Memory.h"
#include <cmath>

void grDeleteGraph(CGraph *pgr) {
  if (pgr == nullptr) return;
  // Needs the live object for its data type, so it comes before the delete.
  memUncount(pgr, pgr->mdGetDataType());
  delete pgr;
}

void grCopyControlPoints(CControlPointArray &acpDest, const CControlPointArray &acpSource) {
  // Without this test, Clear would empty the source as well.
  if (&acpDest == &acpSource) return;
  acpDest.Clear();
  if (acpSource.Count() == 0) return;
  acpDest = acpSource;
}

BOOL grArePointsOrdered(const CControlPointArray &acp) {
  for (INDEX i = 1; i < acp.Count(); i++) {
    // Equal x values count as ordered. The negated form also makes a NaN fail.
    if (!(acp[i - 1].cp_vPos.x <= acp[i].cp_vPos.x)) return FALSE;
  }
  return TRUE;
}

void CGraph::CountChange(void) {
  gr_ctChanges++;
  OnChanged();
}

FLOAT CGraph::SnapX(FLOAT fX) const {
  // Rounds halves upward: 2.5 becomes 3 and -2.5 becomes -2.
  return (gr_ulFlags & GRF_SNAPX) ? std::floor(fX + 0.5f) : fX;
}

// The inverse is copied along with its stretch so the two stay in step. Control points are not
// copied and OnChanged is not called.
void CGraph::CopyGraphMembers(const CGraph &grOther) {
  gr_fStretchY = grOther.gr_fStretchY;
  gr_fStretchX = grOther.gr_fStretchX;
  gr_ulFlags = grOther.gr_ulFlags;
  gr_ctChanges = grOther.gr_ctChanges;
  gr_ctControlPointsID = grOther.gr_ctControlPointsID;
  gr_fSingleValue = grOther.gr_fSingleValue;
  gr_fInvStretchX = grOther.gr_fInvStretchX;
}

void CGraph::mdPostRead(void) {
  gr_fInvStretchX = 1.0f / gr_fStretchX;
}

void CGraph::mdPostChange(CMetaPointer, CMetaPointer mpChanged) {
  if (!mpChanged.IsValid()) return;
  // The changed member is recognised by its address. The point is updated first, so OnChanged
  // already sees it.
  if (mpChanged.mp_pvObject == &gr_fSingleValue) SetPointFromSingleValue();
  gr_ctChanges++;
  gr_fInvStretchX = 1.0f / gr_fStretchX;
  OnChanged();
}

// Stored points stay untouched, so the graph scales: a stored x of 0.5 reads as 2 at stretch 4 and
// as 4 at stretch 8.
void CGraph::SetStretchX(FLOAT fStretchX) {
  gr_ctChanges++;
  gr_fStretchX = fStretchX;
  gr_fInvStretchX = 1.0f / fStretchX;
  OnChanged();
}

void CGraph::SetStretchY(FLOAT fStretchY) {
  gr_ctChanges++;
  gr_fStretchY = fStretchY;
  OnChanged();
}

void CGraph::DeleteControlPoint(INDEX) {
  conInfo("Can't delete control point\n");
}

BOOL CGraph::DeleteControlPoints(const CStaticStackArray<INDEX> &) {
  conInfo("Can't delete control points.");
  return FALSE;
}

BOOL CGraph::SetControlPoint(INDEX iPoint, FLOAT fX, FLOAT fY, BOOL) {
  // Snapping happens in stretched units, before the division: 2.6 at stretch 4 snaps to 3 and is
  // stored as 0.75.
  fX = SnapX(fX);
  CControlPoint *pcp = GetControlPointPtr(iPoint);
  if (pcp == nullptr) return FALSE;
  pcp->cp_vPos = Vector2f(fX / gr_fStretchX, fY / gr_fStretchY);
  CountChange();
  return TRUE;
}

BOOL CGraph::GetControlPoint(INDEX iPoint, Vector2f &vPoint) {
  CControlPoint *pcp = GetControlPointPtr(iPoint);
  if (pcp == nullptr) return FALSE;
  vPoint = Vector2f(pcp->cp_vPos.x * gr_fStretchX, pcp->cp_vPos.y * gr_fStretchY);
  return TRUE;
}

FLOAT CGraph::EvaluateAtTime(const Time &tm) {
  return Evaluate(timToSeconds(tm));
}

BOOL CGraph::IsValid(void) { return TRUE; }
BOOL CGraph::IsSingleValue(void) { return FALSE; }
BOOL CGraph::HasSingleValueEditor(void) { return FALSE; }

// Compares stretched values. Without points the result stays MTH_INFINITY, and GetMaxY gives its
// negative.
FLOAT CGraph::GetMinY(void) {
  FLOAT fMin = MTH_INFINITY;
  Vector2f v;
  for (INDEX i = 0; i < GetControlPointCount(); i++) {
    if (GetControlPoint(i, v) && v.y < fMin) fMin = v.y;
  }
  return fMin;
}

FLOAT CGraph::GetMaxY(void) {
  FLOAT fMax = -MTH_INFINITY;
  Vector2f v;
  for (INDEX i = 0; i < GetControlPointCount(); i++) {
    if (GetControlPoint(i, v) && v.y > fMax) fMax = v.y;
  }
  return fMax;
}

// Indices without a point are skipped. Each move goes through SetControlPoint, so it snaps and
// counts a change of its own, and one more is counted at the end, even for an empty list.
BOOL CGraph::MoveControlPoints(FLOAT fDX, FLOAT fDY, const CStaticStackArray<INDEX> &aiPoints) {
  for (INDEX i = 0; i < aiPoints.Count(); i++) {
    Vector2f v;
    if (!GetControlPoint(aiPoints[i], v)) continue;
    SetControlPoint(aiPoints[i], v.x + fDX, v.y + fDY, FALSE);
  }
  CountChange();
  return TRUE;
}

INDEX CGraph::AddControlPoint(FLOAT, FLOAT, INDEX) {
  conInfo("Control point can be added only to linear type of graph.\n");
  return -1;
}

CControlPoint *CGraph::GetControlPointPtr(INDEX) { return nullptr; }
INDEX CGraph::GetControlPointCount(void) { return 0; }
void CGraph::SetPointFromSingleValue(void) {}
void CGraph::OnChanged(void) {}
CString CGraph::mdGetName(void) { return "Base"; }
