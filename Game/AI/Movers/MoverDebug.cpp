/*
 * Puts the movers' debug spheres and points on the brain that owns the mover, in the
 * character-mover category. Setters and removal both go through BrainHandle, so without a mover or
 * a brain they do nothing. The setters do not test whether debugging is on; aiShowMoverRanges does
 * that for its callers and removes the named objects while it is off.
 */
#include "Game/AI/Movers/MoverDebug.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"

namespace {

// On FALSE mh is left as it was, so callers must return before using it.
BOOL BrainHandle(SMoveCharacter *pmc, CMetaHandle &mh) {
  CBrainEntity *pbr = pmc != nullptr ? pmc->GetBrain() : nullptr;
  if (pbr == nullptr) return FALSE;
  mh = CMetaHandle(pbr, pbr->mdGetDataType());
  return TRUE;
}

CDebugViewPoint *BrainPoint(SMoveCharacter *pmc, const char *strName) {
  CMetaHandle mh;
  if (!BrainHandle(pmc, mh)) return nullptr;
  return dbgFindOrAddDebugObject<CDebugViewPoint>(mh, dbg_idCharacterMovers, strName, FALSE);
}

}  // namespace

BOOL aiIsMoverDebugActive(void) { return dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idCharacterMovers); }

void aiSetMoverDebugSphere(SMoveCharacter *pmc, const char *strName, const Vector3f &vCenter, FLOAT fRadius,
                           COLOR col) {
  CDebugViewPoint *pdvp = BrainPoint(pmc, strName);
  if (pdvp == nullptr) return;
  pdvp->dvp_vPoint = vCenter;
  pdvp->dvp_fRadius = fRadius;
  pdvp->dvp_col = col;
  pdvp->do_bDrawLabel = TRUE;
}

// Unlike the sphere, this leaves do_bDrawLabel as it finds it.
void aiSetMoverDebugPoint(SMoveCharacter *pmc, const char *strName, const Vector3f &vPoint, COLOR col) {
  CDebugViewPoint *pdvp = BrainPoint(pmc, strName);
  if (pdvp == nullptr) return;
  pdvp->dvp_vPoint = vPoint;
  pdvp->dvp_fRadius = 0.2f;
  pdvp->dvp_col = col;
}

void aiRemoveMoverDebugObject(SMoveCharacter *pmc, const char *strName) {
  CMetaHandle mh;
  if (!BrainHandle(pmc, mh)) return;
  dbgRemoveDebugObjects(mh, IDENT(), dbg_idCharacterMovers, strName);
}

void aiShowMoverRanges(SMoveCharacter *pmc, const Vector3f &vCenter, const char *const *astrNames,
                       const FLOAT *afRadii, INDEX ctRanges) {
  static const COLOR acol[] = {0x40FF0000UL, 0x400000FFUL, 0x4000FF00UL, 0x40FFFF00UL, 0x40FF00FFUL};
  const BOOL bActive = aiIsMoverDebugActive();
  // Both arrays need ctRanges entries. Colours repeat after five: range 5 takes 5 % 5 = 0, the
  // first colour again.
  for (INDEX i = 0; i < ctRanges; i++) {
    if (bActive) aiSetMoverDebugSphere(pmc, astrNames[i], vCenter, afRadii[i], acol[i % 5]);
    else aiRemoveMoverDebugObject(pmc, astrNames[i]);
  }
}
