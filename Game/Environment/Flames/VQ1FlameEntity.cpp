// The flame's life: made under the target's model, fed by ignitions that
// light spots with a light and a fire sound, and its end.
#include "Game/Environment/Flames/VQ1FlameEntity.h"
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Game/WorldObjects/Destruction/BurningParts.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Rendering/FastLights/FastLightParams.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Entities/BaseEntity.h"
#include <algorithm>
#include <cmath>

namespace {

// The resource, loaded now; null when it cannot be. The stock keeps it.
template<class T> T *FlameResource(const char *strFile) {
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<T>(), 0, FALSE, FALSE, 3, strFile, "");
  return dynamic_cast<T *>(pres.Get());
}

}  // namespace

// ---- burning spots

Vector3f CFlameHitData::GetPosition(void) const {
  return fhd_preFastLight != nullptr ? fhd_preFastLight->GetAbsolutePlacement().v : Vector3f(0, 0, 0);
}

void CFlameHitData::DeleteAspects(void) {
  if (fhd_pssBurning != nullptr) fhd_pssBurning->DeleteSubtree();
  if (fhd_preFastLight != nullptr) fhd_preFastLight->DeleteSubtree();
  fhd_pssBurning = nullptr;
  fhd_preFastLight = nullptr;
}

// ---- life cycle

CVQ1FlameEntity::CVQ1FlameEntity() { en_cfhdHitPoints.SetAllocationStep(16); }

CVQ1FlameEntity::~CVQ1FlameEntity() {
  for (INDEX i = 0; i < en_cfhdHitPoints.Count(); i++) en_cfhdHitPoints[i].DeleteAspects();
  if (en_pre != nullptr) en_pre->DeleteSubtree();
}

void CVQ1FlameEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  en_tmStart = tim_tmCurrentTime;
  CVQ1FlameProperties *pfp = dynamic_cast<CVQ1FlameProperties *>(pep);
  CBaseEntity *penTarget = pfp != nullptr ? dynamic_cast<CBaseEntity *>(pfp->ep_penTarget) : nullptr;
  CModelRenderable *pmr = penTarget != nullptr ? penTarget->GetModelRenderable() : nullptr;
  if (pfp == nullptr) return;
  // Without a model to burn on, the first step ends the flame.
  StartStepping(0);
  if (pmr == nullptr) return;
  en_pre = new (mdTypeOf<CVQ1FlameRenderable>()) CVQ1FlameRenderable;
  en_pre->as_penOwner = this;
  en_pre->SetAbsolutePlacement(pmr->GetAbsolutePlacement());
  en_pre->SetParent(pmr);
  en_pre->Activate();
}

void CVQ1FlameEntity::OnDelete(void) {
  for (INDEX i = 0; i < en_cfhdHitPoints.Count(); i++) en_cfhdHitPoints[i].DeleteAspects();
  en_cfhdHitPoints.Clear();
  // The target's model lets go of a child it does not own, so it is ours
  // to delete whether the target still lives or not.
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  en_pre = nullptr;
  SBaseEntity::OnDelete();
}

CBaseEntity *CVQ1FlameEntity::GetBurningEntity(void) const {
  CAspect *pasParent = en_pre != nullptr ? en_pre->as_pasParent : nullptr;
  return pasParent != nullptr ? dynamic_cast<CBaseEntity *>(pasParent->as_penOwner) : nullptr;
}

FLOAT CVQ1FlameEntity::GetMergeRadius(void) const {
  const FLOAT fHalf = 0.5f * en_fFlamePropagationSpeed;
  return fHalf > 0.5f ? fHalf : 0.25f;
}

// ---- ignition

void CVQ1FlameEntity::Ignite(const CDamageInflictor &di, const Vector3f &vPoint, FLOAT fSpread) {
  if (!std::isfinite(fSpread)) fSpread = 0.0f;
  en_fFlamePropagationSpeed = std::max(en_fFlamePropagationSpeed, fSpread);
  INDEX iNearest = -1;
  FLOAT fNearest2 = 0.0f;
  for (INDEX i = 0; i < en_cfhdHitPoints.Count(); i++) {
    const Vector3f vD = en_cfhdHitPoints[i].GetPosition() - vPoint;
    const FLOAT fD2 = Dot(vD, vD);
    if (iNearest < 0 || fD2 < fNearest2) iNearest = i, fNearest2 = fD2;
  }
  const FLOAT fRadius = GetMergeRadius();
  en_diInflictor = di;

  // Every ignition restarts the burn; what was left of the last one adds
  // to it, up to the most one burn deals.
  const Time tmNow = tim_tmCurrentTime;
  const FLOAT fSince = timToSeconds(tmNow - en_tmStart);
  en_fDamageToApply =
    std::min(VQ1_FLAME_MAX_DAMAGE, VQ1_FLAME_FIRST_DAMAGE + 4.0f * en_fDamageStep * (fSince + VQ1_FLAME_BURN_TIME));
  // A burn of a saved game from far back reads back within the limits.
  if (!std::isfinite(en_fDamageToApply)) en_fDamageToApply = VQ1_FLAME_FIRST_DAMAGE;
  en_tmStart = tmNow;
  en_fDamageStep = en_fDamageToApply * VQ1_FLAME_DAMAGE_PERIOD / VQ1_FLAME_BURN_TIME;
  if (en_tmNextDamage == Time{0}) en_tmNextDamage = timAddTime(tmNow, VQ1_FLAME_DAMAGE_PERIOD);

  if (iNearest >= 0 && fNearest2 < fRadius * fRadius) {
    en_cfhdHitPoints[iNearest].fhd_tmEndTime = timAddTime(en_tmStart, VQ1_FLAME_BURN_TIME);
    return;
  }
  CFlameHitData &fhd = en_cfhdHitPoints.Push();
  fhd = CFlameHitData{};
  fhd.fhd_tmStartTime = tmNow;
  fhd.fhd_tmEndTime = timAddTime(tmNow, VQ1_FLAME_BURN_TIME);
  CAspect *pasParent = en_pre != nullptr ? en_pre->as_pasParent : nullptr;
  const QuatVect qvHit(Quaternion::Identity(), vPoint);

  CFastLightRenderable *pflre = new (mdTypeOf<CFastLightRenderable>()) CFastLightRenderable;
  pflre->SetParams(FlameResource<CFastLightParams>(BURNING_FAST_LIGHT), 1.0f);
  pflre->flre_tmStart = tmNow;
  pflre->as_penOwner = this;
  pflre->SetParent(pasParent);
  pflre->SetAbsolutePlacement(qvHit);
  pflre->Activate();
  fhd.fhd_preFastLight = pflre;

  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  pss->as_penOwner = this;
  pss->SetParent(pasParent);
  pss->SetAbsolutePlacement(qvHit);
  pss->SetVolume(0.7f);
  pss->ss_pscChannel->SetFalloff(2.0f, 20.0f, 1.0f, 360, 360);
  pss->Activate();
  if (CBaseSound *pbs = FlameResource<CBaseSound>(BURNING_SOUND)) {
    pss->Play(pbs, SCF_LOOPING | SCF_3D | SCF_VOLUMETRIC);
  }
  fhd.fhd_pssBurning = pss;
}
