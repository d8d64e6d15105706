#pragma once
// Flame ignitions from outside bytes, for the fuzz entry point and the test
// that runs its seeds: on a test target with a model in the puppets' fuzz
// world, every eight bytes are one ignition (a wait of 0 to 255 sixtieths
// of a second, a point around the target from three bytes and the spread
// as the raw bits of a FLOAT). The flame steps through them and then burns
// out. Whatever the bytes, the burn stays within 80, its values finite, the
// model no darker than 32, and the flame goes with its spots.

#include "Game/Environment/Flames/VQ1FlameEntity.h"
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Game/Projectiles/Fuzz/ProjectileEntitiesFuzzing.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

inline constexpr INDEX FLI_FUZZ_RATE = 60;
inline constexpr size_t FLI_FUZZ_IGNITION_BYTES = 8;
inline constexpr size_t FLI_FUZZ_MAX_IGNITIONS = 64;

// Something that burns: a model of its own and the damage it took. Not a
// puppet, so its model darkens by the other targets' rule.
class CFlameTestTarget : public SBaseEntity {
public:
  CModelRenderable *ftt_pmr = nullptr;  // owned
  SLONG ftt_slBurning = 0;              // DMT_BURNING damage taken
  INDEX ftt_ctHits = 0;

  CFlameTestTarget() {
    ftt_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    ftt_pmr->as_penOwner = this;
    ftt_pmr->Activate();
  }
  ~CFlameTestTarget() override { DeleteModel(); }
  CModelRenderable *GetModelRenderable(void) override { return ftt_pmr; }
  void OnReceiveDamage(CDamage &dmg) override {
    ftt_ctHits++;
    if (dmg.dmg_eType == DMT_BURNING) ftt_slBurning += dmg.dmg_slAmount;
  }
  void OnDelete(void) override {
    DeleteModel();
    SBaseEntity::OnDelete();
  }
  void DeleteModel(void) {
    if (ftt_pmr != nullptr) ftt_pmr->DeleteSubtree();
    ftt_pmr = nullptr;
  }
  // The level of the model's "base color" (255 while it has none).
  INDEX GetBaseColorLevel(void) const {
    CModelInstance *pmi = ftt_pmr != nullptr ? ftt_pmr->GetModelInstance() : nullptr;
    const CShaderModifierList *psml = pmi != nullptr ? pmi->mi_psmlModifiers : nullptr;
    for (INDEX i = 0; psml != nullptr && i < psml->Count(); i++) {
      const CConstantShaderModifier *pcsm = dynamic_cast<const CConstantShaderModifier *>((*psml)[i]);
      if (pcsm == nullptr || pcsm->csm_idDst != IDENT("base color")) continue;
      const CShaderArgValCOLOR *psav = dynamic_cast<const CShaderArgValCOLOR *>(pcsm->csm_psav);
      return psav != nullptr ? (INDEX)((psav->value >> 16) & 0xFF) : 255;
    }
    return 255;
  }
};

// A target at the place in the current world.
inline CFlameTestTarget *fliNewTarget(const Vector3f &vPlace) {
  CFlameTestTarget *pen = memNewTypedObject<CFlameTestTarget>(mdTypeOf<SBaseEntity>());
  wldAddEntity(pen);
  pen->ftt_pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPlace));
  return pen;
}

// The flame of the target, as the flamer makes it.
inline CVQ1FlameEntity *fliNewFlame(CEntity *penTarget) {
  CVQ1FlameProperties *pfp = new (mdTypeOf<CVQ1FlameProperties>()) CVQ1FlameProperties;
  pfp->ep_penTarget = penTarget;
  CVQ1FlameEntity *pen = new (mdTypeOf<CVQ1FlameEntity>()) CVQ1FlameEntity;
  wldAddEntity(pen);
  pen->OnCreate(pfp);
  obDeleteObject(pfp);
  return pen;
}

inline void fliFuzzCheckFlame(const CVQ1FlameEntity *pen, INDEX ctIgnitions) {
  FUZZ_CHECK(std::isfinite(pen->en_fDamageToApply) && pen->en_fDamageToApply >= 0.0f &&
             pen->en_fDamageToApply <= VQ1_FLAME_MAX_DAMAGE);
  FUZZ_CHECK(std::isfinite(pen->en_fDamageStep) && pen->en_fDamageStep >= 0.0f);
  FUZZ_CHECK(std::isfinite(pen->en_fFlamePropagationSpeed) && pen->en_fFlamePropagationSpeed >= 0.0f);
  FUZZ_CHECK(pen->en_cfhdHitPoints.Count() <= ctIgnitions);
  for (INDEX i = 0; i < pen->en_cfhdHitPoints.Count(); i++) {
    FUZZ_CHECK(pen->en_cfhdHitPoints[i].fhd_preFastLight != nullptr);
    FUZZ_CHECK(pen->en_cfhdHitPoints[i].fhd_pssBurning != nullptr);
  }
}

// Runs the bytes; the number of ignitions they made.
inline INDEX fliFuzzFlameIgnitions(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CSimulation *psim = pfw.pfw_psim;
  CScriptingDomain *psd = wldGetCurrentWorld()->wo_psdScripting;
  const Vector3f vTarget(0, 1, -5);
  CFlameTestTarget *penTarget = fliNewTarget(vTarget);
  const Handle<CEntity> henTarget(penTarget);
  CVQ1FlameEntity *penFlame = fliNewFlame(penTarget);
  const Handle<CEntity> henFlame(penFlame);
  CDamageInflictor di;
  di.di_fDamageMultiplier = 1.0f;
  const Time tmStart = psim->sim_tmCurrent;
  // Ignitions read the current time: it is the simulation's from the start,
  // whatever an earlier run left.
  timSetCurrentTime(tmStart);
  SQUAD sqTicks = 0;
  // A tick deals at most (80 x 0.25 / 7.5)^2, truncated.
  const auto Step = [&](INDEX ctTicks) {
    const SLONG slBefore = penTarget->ftt_slBurning;
    sqTicks += ctTicks;
    psim->sim_fLastTickLength = 1.0f / (FLOAT)FLI_FUZZ_RATE;
    psim->sim_tmCurrent = tmStart + timFromTicks(sqTicks, FLI_FUZZ_RATE);
    timSetCurrentTime(psim->sim_tmCurrent);
    psd->Step();
    psd->DeleteScheduledEntities();
    FUZZ_CHECK(penTarget->ftt_slBurning - slBefore <= 7);
  };
  INDEX ctIgnitions = 0;
  for (size_t iAt = 0; iAt + FLI_FUZZ_IGNITION_BYTES <= ctBytes && ctIgnitions < (INDEX)FLI_FUZZ_MAX_IGNITIONS;
       iAt += FLI_FUZZ_IGNITION_BYTES) {
    const uint8_t *pub = pubData + iAt;
    CVQ1FlameEntity *pen = dynamic_cast<CVQ1FlameEntity *>(henFlame.Get());
    if (pen == nullptr) break;
    FLOAT fSpread;
    std::memcpy(&fSpread, pub + 4, sizeof(fSpread));
    const Vector3f vPoint = vTarget + Vector3f((pub[1] - 128) / 32.0f, (pub[2] - 128) / 32.0f, (pub[3] - 128) / 32.0f);
    pen->Ignite(di, vPoint, fSpread);
    ctIgnitions++;
    fliFuzzCheckFlame(pen, ctIgnitions);
    // Steps one tick at a time up to the wait, so that no tick is skipped.
    for (INDEX i = 0; i < (INDEX)pub[0] && henFlame.Get() != nullptr; i++) {
      Step(1);
      if (auto *penLive = dynamic_cast<CVQ1FlameEntity *>(henFlame.Get())) fliFuzzCheckFlame(penLive, ctIgnitions);
      FUZZ_CHECK(penTarget->GetBaseColorLevel() >= VQ1_FLAME_DARKEST_LEVEL);
    }
  }
  // The burn ends 7.5 s after the last ignition at the latest.
  for (INDEX i = 0; i < (INDEX)(VQ1_FLAME_BURN_TIME * FLI_FUZZ_RATE) + 2 && henFlame.Get() != nullptr; i++) Step(1);
  FUZZ_CHECK(henFlame.Get() == nullptr);
  FUZZ_CHECK(penTarget->GetBaseColorLevel() >= VQ1_FLAME_DARKEST_LEVEL);
  FUZZ_CHECK(penTarget->GetModelRenderable()->as_pasFirstChild == nullptr);
  if (CEntity *penLeft = henTarget.Get()) penLeft->Delete();
  psd->DeleteScheduledEntities();
  return ctIgnitions;
}

// One ignition's bytes.
inline std::string fliFuzzIgnition(uint8_t ubWait, uint8_t ubX, uint8_t ubY, uint8_t ubZ, FLOAT fSpread) {
  std::string str(FLI_FUZZ_IGNITION_BYTES, '\0');
  str[0] = (char)ubWait;
  str[1] = (char)ubX;
  str[2] = (char)ubY;
  str[3] = (char)ubZ;
  std::memcpy(&str[4], &fSpread, sizeof(fSpread));
  return str;
}

// Seeds: three close hits without spread, then a spreading fire hit again
// and again (its burn capped), then a wait through a whole burn.
inline std::string fliFuzzCloseHitsSeed(void) {
  return fliFuzzIgnition(15, 128, 128, 128, 0.0f) + fliFuzzIgnition(15, 131, 128, 128, 0.0f) +
         fliFuzzIgnition(200, 160, 100, 128, 0.0f);
}
inline std::string fliFuzzSpreadingSeed(void) {
  std::string str;
  for (INDEX i = 0; i < 12; i++) str += fliFuzzIgnition(20, (uint8_t)(100 + i * 5), 128, 140, 2.0f);
  return str + fliFuzzIgnition(255, 128, 128, 128, INFINITY);
}
