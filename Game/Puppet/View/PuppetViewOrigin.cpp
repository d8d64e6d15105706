// Where a puppet's eyes are and how wide it sees.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Reflection/Declare/Declare.h"

// Replaces the players' field of view while positive.
FLOAT plr_fFOVOverride = -1.0f;

// The eye offset carries no rotation and grows with GetEffectStretch(): 1.5 up at a stretch of 2
// becomes 3. Only RS_RIDING takes the sitting offset, so a rider still climbing on or off keeps
// the standing one.
QuatVect CPuppetEntity::GetViewOriginRel(void) {
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp == nullptr) return QuatVect::Identity();
  const CPuppetBodyParams &pbp = ppp->pp_pbpBody;
  const Vector3f vOrigin = en_rsRidingState == RS_RIDING ? pbp.pbp_vViewOriginSitting : pbp.pbp_vViewOrigin;
  return QuatVect(Quaternion::Identity(), vOrigin * GetEffectStretch());
}

QuatVect CPuppetEntity::GetViewPlacement(void) {
  return UsesThirdPersonView() ? GetThirdPersonViewPlacement() : GetOriginPlacement(0);
}

// An override of 0 or below counts as unset, so the initial -1 leaves the choice to the global
// parameters, or to 80 without them.
FLOAT CPuppetEntity::GetFOV(void) {
  if (plr_fFOVOverride > 0.0f) return plr_fFOVOverride;
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  return pggp != nullptr ? pggp->ggp_gppPlayerParams.gpp_fFOV : 80.0f;
}

static constexpr SDeclRecord _adrPuppetViewCvars[] = {
  MD_GLOBAL(plr_fFOVOverride, "FLOAT").Alias("Player FOV override").Flags(MDGF_CONSOLEVAR),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/ViewCvars", _adrPuppetViewCvars);
