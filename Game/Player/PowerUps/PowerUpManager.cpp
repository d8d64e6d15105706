/*
 * Compares the power-ups active now with those of the last update and acts on the differences.
 * Update walks every power-up index, changes the material mixer, and calls StartEffect or
 * StopEffect, which keep the list of running effects. The bit mask carries the state between
 * updates, while the shadow flag is worked out afresh each time.
 */
#include "Game/Player/PowerUps/PowerUpManager.h"
#include "Game/Player/PowerUps/PowerUpEffectDatabase.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Puppet/Health/BurnOutMixing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

CPowerUpManager::~CPowerUpManager() {
  for (INDEX i = 0; i < pur_aapeuEffects.Count(); i++) {
    if (CEffectRenderable *per = pur_aapeuEffects[i].apue_hreEffect.Get()) per->DeleteSubtree();
  }
  pur_aapeuEffects.Clear();
}

void CPowerUpManager::StartEffect(CPlayerPuppetEntity *ppup, INDEX iPowerUp, const CPowerUpEffect &pue) {
  CEffectRenderable *per = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
  per->as_penOwner = ppup;
  // A player without a model renderable still gets its effect, only unattached.
  if (ppup->en_pre != nullptr) {
    per->SetParent(ppup->en_pre);
    per->SetModelAttachment(IDENT("Model"));
  }
  per->SetEffect(pue.pue_pefEffect, 1.0f, 1.0f);
  per->SetRelativePlacement(QuatVect::Identity());
  per->Activate();
  per->StartEffect(FALSE);
  CActivePowerUpEffect &apue = pur_aapeuEffects.Push();
  apue.apue_puePowerUp = (PowerUpIndex)iPowerUp;
  apue.apue_hreEffect = per;
}

void CPowerUpManager::StopEffect(INDEX iPowerUp) {
  for (INDEX i = 0; i < pur_aapeuEffects.Count(); i++) {
    if (pur_aapeuEffects[i].apue_puePowerUp != iPowerUp) continue;
    // The handle may already be empty; the list entry is removed all the same.
    if (CEffectRenderable *per = pur_aapeuEffects[i].apue_hreEffect.Get()) per->DeleteSubtree();
    const INDEX iLast = pur_aapeuEffects.Count() - 1;
    // The last entry fills the gap, so order isn't kept: removing entry 0 of three moves entry 2
    // to the front and leaves two.
    if (i != iLast) pur_aapeuEffects[i] = pur_aapeuEffects[iLast];
    pur_aapeuEffects.Pop();
    return;
  }
}

void CPowerUpManager::Update(CMaterialMixer &mm) {
  const CPowerUpEffectDatabase *pued = gamGetPowerUpEffectDatabase();
  if (CODEGUARD_CHECK(pued == nullptr)) return;
  CPlayerPuppetEntity *ppup = pur_henTarget.Get();
  if (CODEGUARD_CHECK(ppup == nullptr)) return;
  ULONG ulNew = 0;
  BOOL bShadow = TRUE;
  for (INDEX iPowerUp = 0; iPowerUp < PI_POWERUP_COUNT; iPowerUp++) {
    const ULONG ulBit = 1UL << iPowerUp;
    const BOOL bActive = ppup->en_piPlayerInventory.IsPowerUpActive(iPowerUp);
    const BOOL bWasActive = (pur_ulApplied & ulBit) != 0;
    const CPowerUpEffect *pue = pued->FindEffect(iPowerUp);
    if (pue == nullptr) {
      // A power-up without a record shows nothing and has no say in the shadow, but its bit is
      // still remembered.
      if (bActive) ulNew |= ulBit;
      continue;
    }
    if (bActive == bWasActive) {
      if (bActive) {
        ulNew |= ulBit;
        // Unchanged power-ups must vote too, or the shadow would return while one that forbids it
        // is still running.
        bShadow = bShadow && pue->pue_bDynamicShadow;
      }
      continue;
    }
    if (pue->pue_pmcMaterial != nullptr) {
      // Only what this manager put in is taken out again.
      const BOOL bMixed = matMixerContains(mm, *pue->pue_pmcMaterial);
      if (bActive && !bMixed) matMixerAdd(mm, *pue->pue_pmcMaterial);
      if (!bActive && bMixed) matMixerRemove(mm, *pue->pue_pmcMaterial);
    }
    if (bActive) {
      if (pue->pue_pefEffect.Get() != nullptr) StartEffect(ppup, iPowerUp, *pue);
      ulNew |= ulBit;
      bShadow = bShadow && pue->pue_bDynamicShadow;
    } else {
      StopEffect(iPowerUp);
    }
  }
  if (CModelRenderable *pmr = ppup->en_pre) {
    if (bShadow) {
      pmr->as_ulFlags |= ASF_CAST_SHADOW;
    } else {
      pmr->as_ulFlags &= ~ASF_CAST_SHADOW;
    }
  }
  // Stored last: with 1 applied and power-ups 0 and 2 active, only 2 is started and the mask
  // becomes 5. The early returns above leave the old mask, so those changes are picked up by a
  // later update.
  pur_ulApplied = ulNew;
}
