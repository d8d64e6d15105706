// The runaway guards of the write-back: a body whose numbers left the finite
// range, or that fell out of the level, is frozen where it was instead of
// spreading NaNs through its island or falling for ever. Its owner is
// named in the log once per physics domain, however often it happens.

#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Base/Log/Log.h"
#include <algorithm>
#include <cmath>

static BOOL IsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

BOOL SolverContext::FreezeRunaway(CBody *pbo, QuatVect &qvTarget, Vector3f &v, Vector3f &w) {
  const BOOL bInfinite = !phyIsPlacementValid(qvTarget) || !IsFinite(v) || !IsFinite(w);
  if (!bInfinite && !(qvTarget.v.y < PHY_WORLD_FLOOR)) return FALSE;
  SFrozenBody fb;
  fb.fb_penOwner = pbo->GetOwner();
  fb.fb_vPosition = pbo->as_qvAbsPlacement.v;
  fb.fb_vVelocity = v;
  fb.fb_bFellOff = !bInfinite;
  sc_afbFrozen.push_back(fb);
  qvTarget = pbo->as_qvAbsPlacement;
  v = w = Vector3f(0, 0, 0);
  return TRUE;
}

void SolverContext::ReportFrozen(CPhysicsDomain &pd) {
  for (const SFrozenBody &fb : sc_afbFrozen) {
    CString strEntity("<unknown>");
    if (CEntity *pen = fb.fb_penOwner) {
      const Handle<CEntity> hen(pen);
      CStaticStackArray<Handle<CEntity>> &ahen = pd.pd_ahenFrozenEntities;
      if (std::find(ahen.sa_pItems, ahen.sa_pItems + ahen.Count(), hen) != ahen.sa_pItems + ahen.Count()) continue;
      ahen.Push() = hen;
      strEntity = CString::PrintF("%1:%2", pen->mdGetName(), pen->en_ulEntityID);
    }
    const char *strTemplate =
      fb.fb_bFellOff
        ? "Entity %1 was frozen at coordinates %2,%3,%4 (velocity %5,%6,%7) to prevent it from falling down from "
          "the world.\n"
        : "Entity %1 was frozen at coordinates %2,%3,%4 (velocity %5,%6,%7) to prevent it from going into "
          "infinity.\n";
    conReportOnce(LL_ERROR, strTemplate, strEntity, fb.fb_vPosition.x, fb.fb_vPosition.y, fb.fb_vPosition.z,
                  fb.fb_vVelocity.x, fb.fb_vVelocity.y, fb.fb_vVelocity.z);
  }
  sc_afbFrozen.clear();
}
