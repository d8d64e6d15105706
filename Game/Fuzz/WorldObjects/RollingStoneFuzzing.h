#pragma once
// A rolling stone whose effect parameters come from outside bytes, for the
// fuzz entry point and the test that runs its seeds. The bytes are a
// metadata file of CVQ1RollingStoneEffectParams. A stone on a ball model is
// set up in the puppets' fuzz world, booted, launched, and touches a solid
// hull and a character's at speeds from a crawl to its launch over a second
// of steps, is damaged, replicated and goes. Whatever the bytes, the
// parameters' numbers are finite after reading, the sound ring's index stays
// in the ring, every shake made is finite, and the stone goes with what it
// made.

#include "Game/Projectiles/Fuzz/ProjectileEntitiesFuzzing.h"
#include "Game/Environment/Effects/ShakerEffectEntity.h"
#include "Game/WorldObjects/RollingStones/VQ1RollingStoneEntity.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/World/Events/EntityEvents.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr INDEX RST_FUZZ_RATE = 30;

inline BOOL rstFuzzFinite(const CShakingParams &sp) {
  const FLOAT af[] = {sp.sp_fHotSpot, sp.sp_fFallOff, sp.sp_fDamping, sp.sp_fYIntensity, sp.sp_fZIntensity,
                      sp.sp_fBIntensity, sp.sp_fYFreq, sp.sp_fZFreq, sp.sp_fBFreq, sp.sp_fConstIntensityPeriod};
  for (FLOAT f : af) {
    if (!std::isfinite(f)) return FALSE;
  }
  return TRUE;
}

// Runs the bytes; FALSE when they hold no effect parameters.
inline BOOL rstFuzzRollingStone(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  SProjectileFuzzScene &pfsc = prjFuzzScene(pfw);
  Ptr<CVQ1RollingStoneEffectParams> prsep(filFuzzReadObject<CVQ1RollingStoneEffectParams>(pubData, ctBytes));
  // Damaged files may name others to load: those loads end here.
  resRunPendingResourceTasks();
  if (prsep.Get() == nullptr) return FALSE;
  FUZZ_CHECK(std::isfinite(prsep->rsep_fRollEffectPeriodRandom) && std::isfinite(prsep->rsep_fRollSoundVolumeRandom) &&
             std::isfinite(prsep->rsep_fRollSoundPitchRandom));
  FUZZ_CHECK(rstFuzzFinite(prsep->rsep_spHitShakingParams) && rstFuzzFinite(prsep->rsep_spRollShakingParams));

  Ptr<CModelConfiguration> pmcBall = tstBoxMechanismModel(1.0f);
  CMechanismPartTemplate &mpt = pmcBall->mc_pmthMechanisms->mts_cmtMechanisms[0]->mt_mptRoot;
  if (auto *pht = dynamic_cast<CPrimitiveHullTemplate *>(mpt.mpt_astShapes[0].mst_phtHull)) {
    pht->pht_pdPrimitive = CPrimitiveDesc(PRT_SPHERE, 1.0f, 1.0f, 1.0f);
  }
  CVQ1RollingStoneProperties *prsp = new (mdTypeOf<CVQ1RollingStoneProperties>()) CVQ1RollingStoneProperties;
  prsp->ep_pmcModel = pmcBall;
  prsp->ep_prsepEffectParams = prsep;
  prsp->ep_fStartSpeed = 12.0f;
  prsp->ep_vStartDirHPB = Vector3f(30.0f, 10.0f, 0.0f);
  CVQ1RollingStoneEntity *pen = new (mdTypeOf<CVQ1RollingStoneEntity>()) CVQ1RollingStoneEntity;
  wldAddEntity(pen);
  pen->OnCreate(prsp);
  pen->OnUpdateProperties(prsp);
  pen->OnBoot();
  obDeleteObject(prsp);
  const Handle<CVQ1RollingStoneEntity> hen(pen);
  ETrigger eeTrigger;
  pen->HandleEvent(eeTrigger);

  CHull *aphuOther[2] = {pfsc.pfs_phuWall, pfsc.pfs_phuPuppet};
  const FLOAT afSpeed[] = {0.05f, 0.2f, 0.35f, 2.0f, 12.0f};
  INDEX iTouch = 0;
  prjFuzzSteps(RST_FUZZ_RATE, RST_FUZZ_RATE, 1, [] {});
  for (INDEX iStep = 0; iStep < RST_FUZZ_RATE && hen.Get() != nullptr; iStep++) {
    CVQ1RollingStoneEntity *penLive = hen.Get();
    CBody *pbo = penLive->GetStoneBody();
    CHull *phuThis = nullptr;
    for (CAspect *pas = pbo != nullptr ? pbo->as_pasFirstChild : nullptr; pas != nullptr; pas = pas->as_pasNextSibling) {
      if ((phuThis = dynamic_cast<CHull *>(pas)) != nullptr) break;
    }
    for (CHull *phuOther : aphuOther) {
      if (phuOther == nullptr) continue;
      SContactNotification cn;
      cn.cn_phuThis = phuThis;
      cn.cn_phuOther = phuOther;
      cn.cn_pmaOther = pfsc.pfs_pjm.Get();
      const FLOAT fSpeed = afSpeed[iTouch++ % 5];
      cn.cn_vVelocityThis = Vector3f(0.3f, -1.0f, 0.2f) * fSpeed;
      cn.cn_vPoint = penLive->CEntity::GetPlacement().v - Vector3f(0, 0.2f * (FLOAT)(iTouch % 4), 0);
      cn.cn_vNormal = Vector3f(0, -1, 0);
      penLive->OnTouch(cn);
      if (hen.Get() == nullptr) break;
    }
    if (hen.Get() == nullptr) break;
    FUZZ_CHECK(hen.Get()->en_iFreeSS >= 0 && hen.Get()->en_iFreeSS < RST_SOUND_SOURCES);
    prjFuzzSteps(1, RST_FUZZ_RATE, 0, [] {});
  }
  for (INDEX i = 0; i < wldGetCurrentWorld()->wo_cenEntities.Count(); i++) {
    if (auto *penShaker = dynamic_cast<CShakerEffectEntity *>(wldGetCurrentWorld()->wo_cenEntities[i])) {
      FUZZ_CHECK(penShaker->en_preShaker == nullptr || rstFuzzFinite(penShaker->en_preShaker->sr_spShakingParams));
    }
  }
  if (CVQ1RollingStoneEntity *penLive = hen.Get()) {
    CDamage dmg;
    dmg.dmg_slAmount = 500;
    dmg.dmg_eType = DMT_EXPLOSION;
    penLive->ReceiveDamage(dmg);
    FUZZ_CHECK(std::isfinite(penLive->en_fMovingDuration));
    penLive->PrepareNetSync();
    penLive->ApplyReceivedState(0);
    penLive->Delete();
  }
  FUZZ_CHECK(hen.Get() == nullptr);
  // Shakers and surface effects go by themselves.
  prjFuzzSteps(10 * RST_FUZZ_RATE, RST_FUZZ_RATE, 0, [] {});
  return TRUE;
}

// A seed: effect parameters of constant graphs, shaking at the strengths
// given, rolling every period.
inline std::string rstFuzzSeed(FLOAT fHitShake, FLOAT fRollShake, FLOAT fRollPeriod) {
  pupFuzzDeclareTypes();
  CVQ1RollingStoneEffectParams *prsep = new (mdTypeOf<CVQ1RollingStoneEffectParams>()) CVQ1RollingStoneEffectParams;
  prsep->rsep_ghHitShakingStrengthOverVelocity.gh_fValue = fHitShake;
  prsep->rsep_ghRollShakingStrengthOverVelocity.gh_fValue = fRollShake;
  prsep->rsep_ghRollEffectPeriodOverVelocity.gh_fValue = fRollPeriod;
  prsep->rsep_fRollEffectPeriodRandom = 0.5f;
  prsep->rsep_idHitMaterialEffect = IDENT("Dust");
  prsep->rsep_idRollMaterialEffect = IDENT("Dust");
  const std::string str = filFuzzObjectBytes(mdTypeOf<CVQ1RollingStoneEffectParams>(), prsep);
  obDeleteObject(prsep);
  FUZZ_CHECK(!str.empty());
  return str;
}
inline std::string rstFuzzRumbleSeed(void) { return rstFuzzSeed(1.0f, 0.4f, 0.1f); }
inline std::string rstFuzzQuietSeed(void) { return rstFuzzSeed(0.0f, 0.0f, 0.0f); }
