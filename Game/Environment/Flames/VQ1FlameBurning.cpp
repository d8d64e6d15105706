// The flame's step: damage ticks on the target, the darkening of its
// model, the end of the burn and of the spots that burnt out.
#include "Game/Environment/Flames/VQ1FlameEntity.h"
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Game/Projectiles/RangeDamage.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/BaseEntity.h"
#include <algorithm>
#include <cmath>

void CVQ1FlameEntity::OnStep(void) {
  CBaseEntity *penTarget = GetBurningEntity();
  if (penTarget == nullptr) {
    Delete();
    return;
  }
  const Time tmNow = tim_tmCurrentTime;
  // Not ignited yet: no burn to deal.
  if (en_tmNextDamage != Time{0} && tmNow >= en_tmNextDamage) {
    CDamage dmg;
    dmgSetInflictor(dmg, en_diInflictor);
    dmg.dmg_eType = DMT_BURNING;
    dmg.dmg_slAmount = dmgTruncateAmount((DOUBLE)en_fDamageToApply / VQ1_FLAME_BURN_TIME * VQ1_FLAME_DAMAGE_PERIOD *
                                         en_diInflictor.di_fDamageMultiplier * en_fDamageStep);
    dmg.dmg_vHitPosition = penTarget->GetPlacement().v;
    const SLONG slAmount = dmg.dmg_slAmount;
    penTarget->ReceiveDamage(dmg);
    // The damage may have ended the target and its model with it.
    if (en_fFlamePropagationSpeed > 0.0f && GetBurningEntity() == penTarget) DarkenModel(penTarget, (FLOAT)slAmount);
    en_tmNextDamage = timAddTime(en_tmNextDamage, VQ1_FLAME_DAMAGE_PERIOD);
  }
  if (tmNow >= timAddTime(en_tmStart, VQ1_FLAME_BURN_TIME)) {
    Delete();
    return;
  }
  // A spreading fire keeps its spots while the whole target burns.
  if (en_fFlamePropagationSpeed > 0.0f) return;
  for (INDEX i = en_cfhdHitPoints.Count() - 1; i >= 0; i--) {
    if (en_cfhdHitPoints[i].fhd_tmEndTime > tmNow) continue;
    en_cfhdHitPoints[i].DeleteAspects();
    en_cfhdHitPoints.RemoveAt(i);
  }
}

INDEX fxFlameDarkenedLevel(CEntity *penTarget, INDEX iLevel, FLOAT fAmount) {
  // Exactly a puppet, not its kinds: their own models darken as any other.
  // A puppet with no health to lose darkens as the other targets do.
  if (penTarget != nullptr && penTarget->mdGetDataType() == mdTypeOf<CPuppetEntity>()) {
    const SLONG slMaxHealth = static_cast<CPuppetEntity *>(penTarget)->GetMaxHealth();
    if (slMaxHealth > 0) {
      const FLOAT fLevel = std::max((FLOAT)VQ1_FLAME_DARKEST_LEVEL, iLevel - fAmount / slMaxHealth * 255.0f);
      return std::isfinite(fLevel) ? (INDEX)fLevel : VQ1_FLAME_DARKEST_LEVEL;
    }
  }
  return iLevel < 36 ? VQ1_FLAME_DARKEST_LEVEL : iLevel - 4;
}

void CVQ1FlameEntity::DarkenModel(CBaseEntity *penTarget, FLOAT fAmount) {
  CModelRenderable *pmr = penTarget != nullptr ? penTarget->GetModelRenderable() : nullptr;
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pmi == nullptr) return;
  CShaderModifierList *psml = pmi->ObtainModifierList();
  static const IDENT idBaseColor("base color");
  CConstantShaderModifier *pcsm = nullptr;
  for (INDEX i = 0; i < psml->Count() && pcsm == nullptr; i++) {
    CConstantShaderModifier *pcsmAt = dynamic_cast<CConstantShaderModifier *>((*psml)[i]);
    if (pcsmAt != nullptr && pcsmAt->csm_idDst == idBaseColor) pcsm = pcsmAt;
  }
  if (pcsm == nullptr) {
    pcsm = new (mdTypeOf<CConstantShaderModifier>()) CConstantShaderModifier;
    pcsm->csm_idDst = idBaseColor;
    pcsm->csm_psav = memNewTypedObject<CShaderArgValCOLOR>(mdTypeOf<CShaderArgValCOLOR>(), 0xFFFFFFFFUL);
    psml->Add(pcsm);
  }
  CShaderArgValCOLOR *psav = dynamic_cast<CShaderArgValCOLOR *>(pcsm->csm_psav);
  if (CODEGUARD_CHECK(psav == nullptr)) return;
  const INDEX iLevel = (INDEX)((psav->value >> 16) & 0xFF);
  const ULONG ulNew = (ULONG)std::clamp(fxFlameDarkenedLevel(penTarget, iLevel, fAmount), (INDEX)0, (INDEX)255);
  psav->value = (psav->value & 0xFF000000UL) | (ulNew << 16) | (ulNew << 8) | ulNew;
}
