// A piece's impacts, its explosion and its disappearance when unseen.

#include "Game/WorldObjects/Physical/DebrisEntity.h"
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Model/Resources/Configurations/DestructionConfig.h"
#include "Engine/Model/Resources/Configurations/DestructionHolder.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include <algorithm>
#include <cmath>

namespace {
// Slower than this (m/s) a piece rests on what it touches.
constexpr FLOAT DBR_RESTING_SPEED = 0.01f;
// The break velocity of the game's parameters when a world runs without them.
constexpr FLOAT DBR_DEFAULT_BREAK_VELOCITY = 4.0f;
// The longest an exploded piece waits for its trail and sound: a trail that
// never dies out must not keep the entity for ever.
constexpr FLOAT DBR_MAX_REMAINING_TIME = 60.0f;
// Disappearance checks come this long apart, plus up to a second.
constexpr FLOAT DBR_CHECK_INTERVAL = 2.0f;
}  // namespace

// Whether an impact at the speed breaks a piece of the toughness.
static BOOL BreaksAt(DebrisToughness dt, FLOAT fSpeed) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const FLOAT fBreak = pggp != nullptr ? pggp->ggp_fNormalDebrisBreakVelocity : DBR_DEFAULT_BREAK_VELOCITY;
  switch (dt) {
    case DT_ALWAYS_BREAKS: return TRUE;
    case DT_EASY_TO_BREAK: return fSpeed > fBreak / 2.0f;
    case DT_NORMAL_TO_BREAK: return fSpeed > fBreak;
    case DT_TOUGH_TO_BREAK: return fSpeed > fBreak * 2.0f;
    default: return FALSE;
  }
}

void CDebrisEntity::OnTouch(const SContactNotification &cn) {
  CBody *pboRoot = en_hbo.Get();
  if (pboRoot == nullptr || cn.cn_phuOther == nullptr) return;
  const Vector3f vVelocity = pboRoot->GetLinearVelocity();
  const FLOAT fSpeedSquared = LengthSquared(vVelocity);

  static const IDENT idSolid("solid");
  CModelRenderable *pmr = en_hre.Get();
  if (pmr != nullptr && cn.cn_phuOther->hu_caCategory.ca_idCategory == idSolid) {
    if (fSpeedSquared <= DBR_RESTING_SPEED * DBR_RESTING_SPEED) {
      en_semStainEffectManager.ApplyRestStain(cn.cn_vPoint, cn.cn_vNormal, pmr);
    } else {
      en_semStainEffectManager.ApplyHitStain(cn.cn_vPoint, cn.cn_vNormal, vVelocity, pmr);
    }
  }
  // Pieces that can hit characters come from the server, which decides
  // their end.
  if (GetNetBehavior() != NEB_NONE) return;

  if (BreaksAt(en_dtDebrisToughness, std::sqrt(fSpeedSquared))) {
    // On what threw it, or on bare geometry, a piece only knocks unless it
    // is made to explode on anything.
    const CEntity *penOther = cn.cn_phuOther->as_penOwner;
    if (en_bEnableExplodingOnSubstitute || (penOther != nullptr && penOther != en_henOwner.Get())) {
      ExplodeAndDie();
      return;
    }
  }

  if (en_bHitEffectCreated) return;
  en_bHitEffectCreated = TRUE;
  CModelConfiguration *pmc = en_pmcDebrisModel.Get();
  if (CSoundSource *pss = en_hss.Get()) sndPlaySchemeSound(pmc, IDENT("Hit"), pss);
  if (const CWeightedPFXInScheme *pwpfxis = pfxGetSchemeEffect(pmc, IDENT("Hit"))) {
    QuatVect qvPlacement;
    GetPlacement(qvPlacement);
    CParticleEffectProperties *ppep = new (mdTypeOf<CParticleEffectProperties>()) CParticleEffectProperties;
    ppep->SetPlacement(qvPlacement);
    ppep->ep_pefEffect = pwpfxis->wpfxis_pefEffect;
    ppep->ep_bSpawnedEffect = TRUE;
    ppep->CreateEntity();
    obDeleteObject(ppep);
  }
}

// One of the model's destructions, chosen at random, thrown from the piece.
static void StartDestruction(CDebrisEntity *pen) {
  CModelRenderable *pmr = pen->en_hre.Get();
  CModelConfiguration *pmc = pmr != nullptr ? pmr->GetModelConfiguration() : nullptr;
  CDestructionHolder *pdh = pmc != nullptr ? pmc->mc_pdhDestructions.Get() : nullptr;
  const INDEX ctDestructions = pdh != nullptr ? pdh->dh_cdcConfigs.Count() : 0;
  if (ctDestructions <= 0) return;
  // The largest draw rounds up to 1 in single precision.
  const INDEX iDestruction =
    std::min<INDEX>(ctDestructions - 1, (INDEX)std::floor((FLOAT)ctDestructions * mthRndF()));
  CDestructionConfig *pdc = pdh->dh_cdcConfigs[iDestruction];
  if (pdc == nullptr) return;
  CJorrDFXParams dep;
  dep.dep_pmrModelRenderable = pmr;
  dep.dep_fModelStretch = pen->en_fStretch;
  dep.dep_penOwner = pen;
  if (const CBody *pboRoot = pen->en_hbo.Get()) dep.dep_vVelocity = pboRoot->GetLinearVelocity();
  dep.dep_bFirstLoopInCascade = TRUE;
  dep.dep_fGravityMultiplier = pen->en_fGravityMultiplier;
  dep.dep_fMinDistanceToDisappear = pen->en_fMinDistanceToDisappear;
  pdc->Spawn(&dep);
}

void CDebrisEntity::ExplodeAndDie(void) {
  // Once exploded the piece only waits for its end: a second explosion
  // would play and wait again.
  if (IsBeingDeleted() || (en_hre.Get() == nullptr && en_hmech.Get() == nullptr)) return;
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->RemoveDebris(this);
  StartDestruction(this);

  // The trail stays where it is and dies out there.
  CEffectRenderable *perTrail = en_hreTrail.Get();
  if (perTrail != nullptr) perTrail->SetParent(nullptr);
  // So does the sound, which would otherwise go with the model it hangs from.
  CSoundSource *pss = en_hss.Get();
  if (pss != nullptr) {
    pss->SetParent(nullptr);
    pss->ss_pscChannel->Stop();
  }

  FLOAT fRemaining = 0.0f;
  if (perTrail != nullptr) {
    perTrail->DisableEmitting();
    fRemaining = perTrail->GetDyingTime();
  }
  if (pss != nullptr && sndPlaySchemeSound(en_pmcDebrisModel.Get(), IDENT("Explode"), pss)) {
    fRemaining = std::max(fRemaining, pss->ss_pscChannel->GetDuration());
  }
  if (!(fRemaining <= DBR_MAX_REMAINING_TIME)) {
    conReportOnce(LL_WARNING,
                  "CDebrisEntity::ExplodeAndDie(): Debris \"%1\" would wait %2 s for its trail and sound; it goes "
                  "after %3 s.\n",
                  en_pmcDebrisModel.Get() != nullptr ? en_pmcDebrisModel->GetFileName() : CString(),
                  fmtOption(fRemaining, ".1f"), DBR_MAX_REMAINING_TIME);
    fRemaining = DBR_MAX_REMAINING_TIME;
  }

  DestroyMechanismAndModel();
  if (fRemaining > 0.0f) {
    ScheduleThink(fRemaining, &mdMethodThunk<&SBaseEntity::ScriptDelete>);
  } else {
    Delete();
  }
}

void CDebrisEntity::DisappearIfPosible(void) {
  if (!en_bRenderedSinceLastCheck) {
    CPlayerBrainEntity *pbr = gamGetFirstActivePlayer();
    if (pbr == nullptr) {
      Delete();
      return;
    }
    QuatVect qvPlayer;
    if (CPlayerPuppetEntity *ppup = pbr->GetPuppet()) {
      ppup->GetPlacement(qvPlayer);
    } else {
      pbr->GetPlacement(qvPlayer);
    }
    QuatVect qvPiece;
    GetPlacement(qvPiece);
    if (LengthSquared(qvPlayer.v - qvPiece.v) > en_fMinDistanceToDisappear * en_fMinDistanceToDisappear) {
      Delete();
      return;
    }
  }
  en_bRenderedSinceLastCheck = FALSE;
  ScheduleThink(mthRndF() + DBR_CHECK_INTERVAL, &mdMethodThunk<&CDebrisEntity::DisappearIfPosible>);
}

FLOAT CDebrisEntity::GetScreenSize(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  return pwie != nullptr ? pwie->GetDebrisScreenSizeRatio(this) : 0.0f;
}
