/*
 * Keeps the puppet inside a band of distances from the foe, and lets it stand while it is well
 * within the band. MoveStep takes the two edges from aiMoverAreaRange and expresses the puppet's
 * place between them as a ratio, 0 at the inner edge and 1 at the outer. Near either edge it walks
 * to a desired distance inside the band; elsewhere it stops.
 */
#include "Game/AI/Movers/FoeDistance/FoeDistanceMovers.h"
#include "Game/AI/Movers/MoverParams.h"
#include "Game/AI/Movers/MoverDebug.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include <algorithm>
#include <cmath>

CDataType *CMCStayInArea::mdGetDataType(void) const { return mdTypeOf<CMCStayInArea>(); }

void CMCStayInArea::mdPostRead(void) {
  static const char strOwner[] = "CMCStayInArea::mdPostRead()";
  SMoveCharacter::mdPostRead();
  rvcFixFloat(mc_fInnerRange, 0.0f, strOwner, "mc_fInnerRange");
  rvcFixFloat(mc_fOuterRange, 0.0f, strOwner, "mc_fOuterRange");
}

CharacterMoverResult CMCStayInArea::MoveStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr) return CMR_OK;
  FLOAT fInner = 0.0f, fOuter = 0.0f;
  aiMoverAreaRange(this, mc_fInnerRange, mc_fOuterRange, fInner, fOuter);
  const Vector3f vBrain = pbr->en_mcd.mcd_vBrain;
  const Vector3f vFoe = GetFoePosition();
  FLOAT fRatio = aiFiniteOrZero(pbr->en_asd.asd_fAreaRatio);
  // A tactic brings its own ranges, so the ratio is worked out anew from the level distance: with
  // ranges 8 and 16, a foe at 10 gives 0.25.
  if (pbr->en_mrMoverReason == MR_TACTIC) {
    Vector3f vFlat = vFoe - vBrain;
    vFlat.y = 0.0f;
    const FLOAT fDistance = Length(vFlat);
    // Without a band between the ranges the inner range is the only edge.
    fRatio = fOuter > fInner ? std::clamp((fDistance - fInner) / (fOuter - fInner), 0.0f, 1.0f)
                             : (fDistance <= fInner ? 0.0f : 1.0f);
    fRatio = aiFiniteOrZero(fRatio);
  }
  const FLOAT fCore = aiStayInAreaCoreRatio();
  const FLOAT fLo = 0.5f - fCore / 2.0f, fHi = 0.5f + fCore / 2.0f;
  // en_fRnd spreads puppets over the core: with a core ratio of 0.5 and ranges 8 and 16, a value
  // of 0.5 gives 12.
  const FLOAT fDesired = fInner + (fOuter - fInner) * (fLo + (fHi - fLo) * pen->en_fRnd);
  const FLOAT fShell = aiStayInAreaShellRatio();
  {
    // The hysteresis rings lie inside the shell edges by half the hysteresis
    // ratio, mirrored about the middle of the area.
    const FLOAT fHysteresis = std::clamp(fShell / 2.0f + aiStayInAreaHysteresisRatio() / 2.0f, 0.0f, 1.0f);
    static const char *const astrNames[] = {"inner core", "outer core", "desired range", "inner hysteresis",
                                            "outer hysteresis"};
    const FLOAT fBand = fOuter - fInner;
    const FLOAT afRadii[] = {fInner + fBand * fLo, fInner + fBand * fHi, fDesired, fInner + fBand * fHysteresis,
                             fInner + fBand * (1.0f - fHysteresis)};
    aiShowMoverRanges(this, vFoe, astrNames, afRadii, 5);
  }
  if (fRatio < fShell / 2.0f || fRatio > 1.0f - fShell / 2.0f) {
    // The point lies on the line from foe to brain, so one formula serves both for closing in and
    // for backing off.
    Vector3f vTarget = vFoe - aiNormalizeCapped(vFoe - vBrain) * fDesired;
    AdjustAltitude(vTarget);
    MoveToPoint(vTarget, FALSE, pbr->en_mcd.mcd_bFoeSeenOnLastTest);
  } else {
    pen->StopMoving();
  }
  return CMR_OK;
}
