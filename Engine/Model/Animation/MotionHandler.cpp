/*
 * Passes a query's results through a handler, one target and one channel at a time, and maintains
 * the handler list of a model instance's anim queue. AdjustQuery works out which channels are
 * present, calls the matching operation for each and gathers the answers into the changed flags
 * and its return value. A derived handler can override single operations or AdjustQuery as a
 * whole.
 */
#include "Engine/Model/Animation/MotionHandler.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Model/Instances/ModelInstance.h"

BOOL CMotionHandler::AdjustQuery(CEvaluationQuery &eq) {
  const INDEX ctTargets = eq.eq_aidEnvelopes.Count();
  // These counts guard the indexing below: with 5 targets and an empty colour array, colours are
  // skipped.
  const BOOL bPositions = eq.eq_apePositions.Count() == ctTargets;
  const BOOL bScaled = eq.eq_afPosLengths.Count() == ctTargets;
  const BOOL bRotations = eq.eq_areRotations.Count() == ctTargets;
  const BOOL bStrengths = eq.eq_aseStrengths.Count() == ctTargets;
  const BOOL bColors = eq.eq_aceColors.Count() == ctTargets;
  BOOL bAny = FALSE;
  for (INDEX i = 0; i < ctTargets; i++) {
    const IDENT &id = eq.eq_aidEnvelopes[i];
    if (bPositions) {
      CPositionEval &pe = eq.eq_apePositions[i];
      // When lengths are present only the scaled operation is called, so a handler that overrides
      // AdjustPosition alone leaves such a query's positions unchanged.
      const BOOL b = bScaled ? AdjustScaledPosition(id, pe.er_vDefault, pe.er_vResult, eq.eq_afPosLengths[i])
                             : AdjustPosition(id, pe.er_vDefault, pe.er_vResult);
      // Or-ed in, so a flag set by an envelope or an earlier handler survives a FALSE here.
      pe.er_ulChanged |= (ULONG)b;
      bAny |= b;
    }
    if (bRotations) {
      CRotationEval &re = eq.eq_areRotations[i];
      const BOOL b = AdjustRotation(id, re.er_vDefault, re.er_vResult);
      re.er_ulChanged |= (ULONG)b;
      bAny |= b;
    }
    if (bStrengths) {
      CStrengthEval &se = eq.eq_aseStrengths[i];
      const BOOL b = AdjustStrength(id, se.er_vDefault, se.er_vResult);
      se.er_ulChanged |= (ULONG)b;
      bAny |= b;
    }
    if (bColors) {
      CColorEval &ce = eq.eq_aceColors[i];
      const BOOL b = AdjustColor(id, ce.er_vDefault, ce.er_vResult);
      ce.er_ulChanged |= (ULONG)b;
      bAny |= b;
    }
  }
  return bAny;
}

BOOL CMotionHandler::AdjustPosition(const IDENT &, const Vector3f &, Vector3f &) { return FALSE; }
BOOL CMotionHandler::AdjustRotation(const IDENT &, const Quaternion &, Quaternion &) { return FALSE; }
BOOL CMotionHandler::AdjustStrength(const IDENT &, const FLOAT &, FLOAT &) { return FALSE; }
BOOL CMotionHandler::AdjustColor(const IDENT &, const COLOR &, COLOR &) { return FALSE; }
BOOL CMotionHandler::AdjustScaledPosition(const IDENT &, const Vector3f &, Vector3f &, FLOAT) { return FALSE; }

void CModelInstance::AddMotionHandler(CMotionHandler *pmh) {
  CAnimQueueImp *paqi = mi_aqAnimQueue.aq_paqi;
  if (CODEGUARD_CHECK(paqi == nullptr || pmh == nullptr)) return;
  // A handler listed twice would adjust the same results twice in one evaluation.
  if (CODEGUARD_CHECK(paqi->aq_amhMotionHandlers.Contains(pmh))) return;
  // The list keeps the bare pointer, so a handler has to be removed before it is destroyed.
  paqi->aq_amhMotionHandlers.Add(pmh);
  paqi->aq_ulAge++;
}

void CModelInstance::RemoveMotionHandler(CMotionHandler *pmh) {
  CAnimQueueImp *paqi = mi_aqAnimQueue.aq_paqi;
  if (paqi == nullptr || !paqi->aq_amhMotionHandlers.Contains(pmh)) return;
  // Each handler sees the results of those before it, so the order of the remaining ones must not
  // change.
  paqi->aq_amhMotionHandlers.RemoveKeepOrder(pmh);
  paqi->aq_ulAge++;
}
