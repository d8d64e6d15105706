/*
 * Computes values, names and copies for the curve kinds other than the linear one. Each point kind
 * turns x into stored units with gr_fInvStretchX, works on points 0 and 1 and multiplies the
 * result by gr_fStretchY, so the inverse must match gr_fStretchX before a curve is read. Cloning
 * builds a default curve of the same kind and lets that kind's CopyFrom replace its contents. A
 * combination evaluates, names and clones through its operands, so these calls recurse down a tree
 * of curves.
 */
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include <cmath>

// Appends rather than replaces, so it belongs in constructors, where the array is still empty.
static void SetPoints(CControlPointArray &acp, const Vector2f &v0, const Vector2f &v1) {
  acp.SetAllocationStep(16);
  acp.Push().cp_vPos = v0;
  acp.Push().cp_vPos = v1;
}

// ---- shared by the kinds with a point array

CControlPoint *CPointGraph::GetControlPointPtr(INDEX iPoint) {
  CControlPointArray &acp = GetPoints();
  if (iPoint < 0 || iPoint >= acp.Count()) return nullptr;
  return &acp[iPoint];
}

INDEX CPointGraph::GetControlPointCount(void) {
  return GetPoints().Count();
}

// The cast accepts any curve with a point array; kinds with further members check for their own
// kind first and then call this for the shared part.
void CPointGraph::CopyFrom(const CGraph &grOther) {
  const CPointGraph *ppg = dynamic_cast<const CPointGraph *>(&grOther);
  if (ppg == nullptr || ppg == this) return;
  CopyGraphMembers(grOther);
  grCopyControlPoints(GetPoints(), ppg->GetPoints());
}

// T must be the concrete kind, and a member added to a kind is missing from clones until its
// CopyFrom carries it over.
template<class T> static CGraph *CloneOf(const T &gr) {
  T *pgr = grNewGraph<T>();
  pgr->CopyFrom(gr);
  return pgr;
}

// ---- steps

CStepGraph::CStepGraph() {
  gr_ulFlags = 4;
  SetPoints(sg_acpControlPoints, Vector2f(0, 0), Vector2f(1, 1));
}
CDataType *CStepGraph::mdGetDataType(void) const { return mdTypeOf<CStepGraph>(); }
CString CStepGraph::mdGetName(void) { return "Step"; }
CGraph *CStepGraph::Clone(void) const { return CloneOf(*this); }

void CStepGraph::CopyFrom(const CGraph &grOther) {
  const CStepGraph *psg = dynamic_cast<const CStepGraph *>(&grOther);
  if (psg == nullptr || psg == this) return;
  CPointGraph::CopyFrom(grOther);
  sg_ctSteps = psg->sg_ctSteps;
}

FLOAT CStepGraph::Evaluate(FLOAT fX) {
  const CControlPointArray &acp = sg_acpControlPoints;
  if (acp.Count() < 2) return 0.0f;
  const FLOAT fT = fX * gr_fInvStretchX;
  const Vector2f v0 = acp[0].cp_vPos, v1 = acp[1].cp_vPos;
  const FLOAT fW = (v1.x - v0.x) / (FLOAT)sg_ctSteps;
  const FLOAT fH = (v1.y - v0.y) / (FLOAT)sg_ctSteps;
  // With the default points and 5 steps, fW and fH are 0.2: x = 0.5 gives 2.5, so step 2 and the
  // value 0.4. The step is not limited to sg_ctSteps, so the stairs go on past point 1: x = 1.3
  // gives step 6 and 1.2.
  const INDEX iStep = mthTruncToIndex((fT - v0.x) / fW);
  return (v0.y + (FLOAT)iStep * fH) * gr_fStretchY;
}

// ---- step up and step down: one evaluation for both

static FLOAT EvaluateRamp(const CGraph &gr, const CControlPointArray &acp, FLOAT fX) {
  if (acp.Count() < 2) return 0.0f;
  const FLOAT fT = fX * gr.gr_fInvStretchX;
  const Vector2f v0 = acp[0].cp_vPos, v1 = acp[1].cp_vPos;
  FLOAT fValue;
  // Testing the end first also covers points with equal or reversed x: the two tests then catch
  // every x except NaN, and the division below gets a positive span. For the default step down, x
  // = 0.25 gives 1 + 0.25 * (0 - 1) / 1 = 0.75.
  if (fT >= v1.x) {
    fValue = v1.y;
  } else if (fT <= v0.x) {
    fValue = v0.y;
  } else {
    fValue = v0.y + (fT - v0.x) * (v1.y - v0.y) / (v1.x - v0.x);
  }
  return fValue * gr.gr_fStretchY;
}

CStepUpGraph::CStepUpGraph() { SetPoints(sug_acpControlPoints, Vector2f(0, 0), Vector2f(1, 1)); }
CStepUpGraph::CStepUpGraph(const Vector2f &vStart, const Vector2f &vEnd) { SetPoints(sug_acpControlPoints, vStart, vEnd); }
CDataType *CStepUpGraph::mdGetDataType(void) const { return mdTypeOf<CStepUpGraph>(); }
FLOAT CStepUpGraph::Evaluate(FLOAT fX) { return EvaluateRamp(*this, sug_acpControlPoints, fX); }
CString CStepUpGraph::mdGetName(void) { return "StepUp"; }
CGraph *CStepUpGraph::Clone(void) const { return CloneOf(*this); }

CStepDownGraph::CStepDownGraph() { SetPoints(sdg_acpControlPoints, Vector2f(0, 1), Vector2f(1, 0)); }
CDataType *CStepDownGraph::mdGetDataType(void) const { return mdTypeOf<CStepDownGraph>(); }
FLOAT CStepDownGraph::Evaluate(FLOAT fX) { return EvaluateRamp(*this, sdg_acpControlPoints, fX); }
CString CStepDownGraph::mdGetName(void) { return "StepDown"; }
CGraph *CStepDownGraph::Clone(void) const { return CloneOf(*this); }

// ---- sine

CSineGraph::CSineGraph() {
  gr_ulFlags = 4;
  SetPoints(sg_acpControlPoints, Vector2f(0, 0), Vector2f(1, 1));
}
CDataType *CSineGraph::mdGetDataType(void) const { return mdTypeOf<CSineGraph>(); }
CString CSineGraph::mdGetName(void) { return "Sine"; }
CGraph *CSineGraph::Clone(void) const { return CloneOf(*this); }

FLOAT CSineGraph::Evaluate(FLOAT fX) {
  const CControlPointArray &acp = sg_acpControlPoints;
  if (acp.Count() < 2) return 0.0f;
  const FLOAT fT = fX * gr_fInvStretchX;
  const Vector2f v0 = acp[0].cp_vPos, v1 = acp[1].cp_vPos;
  // Point 0 sets the phase and the middle line; point 1 sets the period and the peak, not the
  // value at its own x. With the default points x = 0.25 gives 1 and x = 0.75 gives -1.
  return (v0.y + (v1.y - v0.y) * std::sin(2.0f * MTH_PI * (fT - v0.x) / (v1.x - v0.x))) * gr_fStretchY;
}

FLOAT CSineGraph::EvaluateAtTime(const Time &tm) {
  const CControlPointArray &acp = sg_acpControlPoints;
  if (acp.Count() < 2) return 0.0f;
  const FLOAT fPeriod = acp[acp.Count() - 1].cp_vPos.x - acp[0].cp_vPos.x;
  const ULONG ulLow = (ULONG)((UQUAD)tm.value & 0xFFFFFFFFull);
  const SLONG slHigh = (SLONG)(tm.value >> 32);
  // The low half counts in units of 2^-32; halved and divided by 2^31 it is the same fraction, so
  // 0x80000000 gives 0.5.
  const FLOAT f1 = std::fmod((FLOAT)(ulLow >> 1) / 2147483648.0f, fPeriod);
  // The whole part is cut at bit 16 because a FLOAT has 24 significant bits: each half converts
  // exactly, where all 32 bits at once could be rounded before fmod sees them.
  const FLOAT f2 = std::fmod((FLOAT)(SLONG)(slHigh & ~0xFFFF), fPeriod);
  const FLOAT f3 = std::fmod((FLOAT)(slHigh & 0xFFFF), fPeriod);
  // The three remainders can add up to almost three periods, so the sum is reduced once more.
  return Evaluate(std::fmod(f3 + f2 + f1, fPeriod));
}

// ---- random

CRandomGraph::CRandomGraph() {
  gr_ulFlags = 4;
  SetPoints(rg_acpControlPoints, Vector2f(0, 0), Vector2f(0.2f, 1));
}
CDataType *CRandomGraph::mdGetDataType(void) const { return mdTypeOf<CRandomGraph>(); }
CString CRandomGraph::mdGetName(void) { return "Random"; }
CGraph *CRandomGraph::Clone(void) const { return CloneOf(*this); }

void CRandomGraph::CopyFrom(const CGraph &grOther) {
  const CRandomGraph *prg = dynamic_cast<const CRandomGraph *>(&grOther);
  if (prg == nullptr || prg == this) return;
  CPointGraph::CopyFrom(grOther);
  rg_iRndBase = prg->rg_iRndBase;
}

FLOAT CRandomGraph::Evaluate(FLOAT fX) {
  const CControlPointArray &acp = rg_acpControlPoints;
  if (acp.Count() < 2) return 0.0f;
  const FLOAT fT = fX * gr_fInvStretchX;
  const Vector2f v0 = acp[0].cp_vPos, v1 = acp[1].cp_vPos;
  // x only picks an entry number, so the value holds across an interval as wide as the distance
  // between the points. With the default width 0.2, x = 0.5 gives 2.5 and entry 2; a base of 7
  // makes that entry 9.
  const INDEX iEntry = mthTruncToIndex((fT - v0.x) / (v1.x - v0.x) + (FLOAT)rg_iRndBase);
  return (v0.y + mthGetRandomFloat(iEntry) * (v1.y - v0.y)) * gr_fStretchY;
}

// ---- single value

CValueGraph::CValueGraph() {}
CValueGraph::CValueGraph(FLOAT fValue) {
  vg_cpControlPoint.cp_vPos.y = fValue;
  // Brings gr_fSingleValue in line with the new point; it would otherwise stay 0.
  OnChanged();
}
CDataType *CValueGraph::mdGetDataType(void) const { return mdTypeOf<CValueGraph>(); }
FLOAT CValueGraph::Evaluate(FLOAT) { return vg_cpControlPoint.cp_vPos.y * gr_fStretchY; }
CControlPoint *CValueGraph::GetControlPointPtr(INDEX iPoint) { return iPoint == 0 ? &vg_cpControlPoint : nullptr; }
// The inverse of OnChanged: with gr_fStretchY = 2 a single value of 6 stores y = 3, which
// OnChanged turns back into 6.
void CValueGraph::SetPointFromSingleValue(void) { vg_cpControlPoint.cp_vPos.y = gr_fSingleValue / gr_fStretchY; }
void CValueGraph::OnChanged(void) { gr_fSingleValue = vg_cpControlPoint.cp_vPos.y * gr_fStretchY; }
CString CValueGraph::mdGetName(void) { return CString::PrintF("%1", fmtOption(Evaluate(0.0f), ".2f")); }
CGraph *CValueGraph::Clone(void) const { return CloneOf(*this); }

void CValueGraph::CopyFrom(const CGraph &grOther) {
  const CValueGraph *pvg = dynamic_cast<const CValueGraph *>(&grOther);
  if (pvg == nullptr || pvg == this) return;
  CopyGraphMembers(grOther);
  vg_cpControlPoint = pvg->vg_cpControlPoint;
}

// ---- combination

CCombineGraph::CCombineGraph() {
  cg_pgrFirst = grNewGraph<CValueGraph>(0.0f);
  cg_pgrSecond = grNewGraph<CValueGraph>(0.0f);
}

CCombineGraph::~CCombineGraph() {
  grDeleteGraph(cg_pgrFirst);
  grDeleteGraph(cg_pgrSecond);
}

CDataType *CCombineGraph::mdGetDataType(void) const { return mdTypeOf<CCombineGraph>(); }
CGraph *CCombineGraph::Clone(void) const { return CloneOf(*this); }

FLOAT CCombineGraph::Evaluate(FLOAT fX) {
  // A damaged file may leave an operand out: it counts as 0.
  const FLOAT fA = cg_pgrFirst != nullptr ? cg_pgrFirst->Evaluate(fX) : 0.0f;
  const FLOAT fB = cg_pgrSecond != nullptr ? cg_pgrSecond->Evaluate(fX) : 0.0f;
  switch (cg_gcoOperation) {
    case GCO_MIN: return fA < fB ? fA : fB;
    case GCO_MAX: return fA > fB ? fA : fB;
    case GCO_MULTIPLY: return fA * fB;
    case GCO_ADD: return fA + fB;
    case GCO_SUB: return fA - fB;
    default: return 0.0f;
  }
}

CString CCombineGraph::mdGetName(void) {
  const CString strA = cg_pgrFirst != nullptr ? cg_pgrFirst->mdGetName() : CString();
  const CString strB = cg_pgrSecond != nullptr ? cg_pgrSecond->mdGetName() : CString();
  switch (cg_gcoOperation) {
    case GCO_MIN: return CString::PrintF("Min(%1, %2)", strA, strB);
    case GCO_MAX: return CString::PrintF("Max(%1, %2)", strA, strB);
    case GCO_MULTIPLY: return CString::PrintF("%1*%2", strA, strB);
    case GCO_ADD: return CString::PrintF("%1+%2", strA, strB);
    case GCO_SUB: return CString::PrintF("%1-%2", strA, strB);
    default: return CString();
  }
}

void CCombineGraph::CopyFrom(const CGraph &grOther) {
  const CCombineGraph *pcg = dynamic_cast<const CCombineGraph *>(&grOther);
  if (pcg == nullptr || pcg == this) return;
  CopyGraphMembers(grOther);
  cg_gcoOperation = pcg->cg_gcoOperation;
  // The old operands include the default ones a fresh clone was constructed with. The self-copy
  // test above keeps this from deleting the very curves that are cloned next.
  grDeleteGraph(cg_pgrFirst);
  grDeleteGraph(cg_pgrSecond);
  cg_pgrFirst = pcg->cg_pgrFirst != nullptr ? pcg->cg_pgrFirst->Clone() : nullptr;
  cg_pgrSecond = pcg->cg_pgrSecond != nullptr ? pcg->cg_pgrSecond->Clone() : nullptr;
}
