#include "Game/Environment/CameraControls/CameraControl.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Reflection/Types/DataType.h"
#include <algorithm>
#include <cmath>

namespace {
// Pitch in degrees against the share of the largest value.
const Vector2f _avBehind[] = {Vector2f(0, 1), Vector2f(15, 0.8f), Vector2f(30, 0.4f), Vector2f(45, 0.05f),
                              Vector2f(90, 0)};
const Vector2f _avAbove[] = {Vector2f(-90, 1.5f), Vector2f(0, 3), Vector2f(90, 1.5f)};
constexpr FLOAT _fBehindStretch = 9.0f;

// Whether the curve is one its reader would give back as it was stored.
BOOL IsUsableGraph(CLinearGraph *pgr) {
  if (pgr == nullptr) return FALSE;
  const FLOAT fX = pgr->gr_fStretchX, fY = pgr->gr_fStretchY;
  if (!std::isfinite(fX) || !std::isfinite(fY) || fX == 0.0f) return FALSE;
  if (!std::isfinite(pgr->lg_fRepeatFactor)) return FALSE;
  const CControlPointArray &acp = pgr->lg_acpControlPoints;
  if (acp.Count() == 0) return FALSE;
  for (INDEX i = 0; i < acp.Count(); i++) {
    if (!std::isfinite(acp[i].cp_vPos.x) || !std::isfinite(acp[i].cp_vPos.y)) return FALSE;
  }
  return pgr->IsValid();
}

// The curve when usable; otherwise the default one, reported. A read curve
// is overwritten in place: it is an object of the file being read, which the
// reader still visits after this control.
void RepairGraph(CLinearGraph *&pgr, CLinearGraph *(*pfnDefault)(void), const char *strMember) {
  if (IsUsableGraph(pgr)) return;
  CLinearGraph *pgrDefault = pfnDefault();
  if (pgr == nullptr) {
    pgr = pgrDefault;
  } else {
    pgr->CopyFrom(*pgrDefault);
    grDeleteGraph(pgrDefault);
  }
  gmReportValueRepair("CCameraControl", strMember, "the default curve");
}

FLOAT FiniteValue(CLinearGraph *pgr, FLOAT fX) {
  if (pgr == nullptr) return 0.0f;
  const FLOAT f = pgr->Evaluate(fX);
  return std::isfinite(f) ? f : 0.0f;
}
}  // namespace

CLinearGraph *envNewDefaultBehindDistanceGraph(void) {
  CLinearGraph *pgr = grNewGraph<CLinearGraph>(_avBehind, (INDEX)(sizeof(_avBehind) / sizeof(_avBehind[0])));
  pgr->gr_fStretchY = _fBehindStretch;
  return pgr;
}

CLinearGraph *envNewDefaultAboveDistanceGraph(void) {
  return grNewGraph<CLinearGraph>(_avAbove, (INDEX)(sizeof(_avAbove) / sizeof(_avAbove[0])));
}

CCameraControl::CCameraControl() {
  cc_pgrBehindDistanceOverPitch = envNewDefaultBehindDistanceGraph();
  cc_pgrAboveDistanceOverPitch = envNewDefaultAboveDistanceGraph();
}

CCameraControl::~CCameraControl() {
  grDeleteGraph(cc_pgrBehindDistanceOverPitch);
  grDeleteGraph(cc_pgrAboveDistanceOverPitch);
  cc_pgrBehindDistanceOverPitch = nullptr;
  cc_pgrAboveDistanceOverPitch = nullptr;
}

void CCameraControl::mdPostRead(void) {
  RepairGraph(cc_pgrBehindDistanceOverPitch, envNewDefaultBehindDistanceGraph, "cc_pgrBehindDistanceOverPitch");
  RepairGraph(cc_pgrAboveDistanceOverPitch, envNewDefaultAboveDistanceGraph, "cc_pgrAboveDistanceOverPitch");
  cc_fMinPitch = gmSafeFloat(cc_fMinPitch, -90.0f, "CCameraControl", "cc_fMinPitch");
  cc_fMaxPitch = gmSafeFloat(cc_fMaxPitch, 90.0f, "CCameraControl", "cc_fMaxPitch");
}

CString CCameraControl::mdGetName(void) { return CString(cc_idName.GetName()); }

FLOAT CCameraControl::GetBehindDistance(FLOAT fPitchDeg) const {
  return FiniteValue(cc_pgrBehindDistanceOverPitch, fPitchDeg);
}

FLOAT CCameraControl::GetAboveDistance(FLOAT fPitchDeg) const {
  return FiniteValue(cc_pgrAboveDistanceOverPitch, fPitchDeg);
}

FLOAT CCameraControl::ClampPitch(FLOAT fPitch) const {
  // Limits set at run time may still be broken: those sides stay open.
  const FLOAT fA = std::isfinite(cc_fMinPitch) ? cc_fMinPitch : -90.0f;
  const FLOAT fB = std::isfinite(cc_fMaxPitch) ? cc_fMaxPitch : 90.0f;
  const FLOAT fToRad = MTH_PI / 180.0f;
  return std::clamp(fPitch, std::min(fA, fB) * fToRad, std::max(fA, fB) * fToRad);
}
