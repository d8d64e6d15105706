#pragma once
// What the melee tests and the melee fuzz entry share: a box model with the
// two-bone skeleton (the blow lands at bone "Arm", one unit above the
// model's origin) and the attack animation "Strike" of half a second, and
// parameters with the melee attack "Strike" and the run-over attack
// "Trample".

#include "Game/Tests/Support/TestAnimations.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Tests/Precache/TwoBoneModel.h"

inline Ptr<CModelConfiguration> mltStrikerModel(void) {
  Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(1.0f);
  pmc->mc_psklSkeletion = tbmSkeleton();
  tstAddAnimations(pmc, {{"Strike", 5}});
  return pmc;
}

// A blow at "Arm" of radius 2 dealing 10 punch damage.
inline CMeleeBlast mltBlast(const char *strName) {
  CMeleeBlast mb;
  mb.mb_idBlast = IDENT(strName);
  mb.mb_idAttachment = IDENT("Arm");
  mb.mb_fDamageRadius = 2.0f;
  mb.mb_dtDamageType = DMT_PUNCH;
  mb.mb_slDamage = 10.0f;
  mb.mb_idSoundWhenFoeKicked = IDENT("Thud");
  return mb;
}

inline void mltAddAttacks(CPuppetParams &pp) {
  CMeleeAttack &ma = pp.pp_paPuppetAttack.pa_cmaMelee.Push();
  ma.ma_idName = IDENT("Strike");
  ma.ma_idAnimation = IDENT("Strike");
  ma.sp_cmbMeleeBlasts.Push() = mltBlast("Hit");
  CMeleeBlast &mbMissing = ma.sp_cmbMeleeBlasts.Push();
  mbMissing = mltBlast("Nowhere");
  mbMissing.mb_idAttachment = IDENT("Missing");
  CRunOverFoeAttack &rof = pp.pp_paPuppetAttack.pa_crofRunOverFoe.Push();
  rof.rof_idName = IDENT("Trample");
  rof.rof_cmbMeleeBlasts.Push() = mltBlast("Kick");
}
