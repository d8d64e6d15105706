// The puppet as the spawn source of a spawner: after the step has begun the
// sequence (and the puppet has stopped when it had to), it turns to the
// spawner's launch direction, plays the prepare and spawn animations and
// lets the spawner release one spawnee per request out of it.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Animation/PuppetAnimEventEffects.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr INDEX SPS_ACTION_CHANNEL = 3;
// A launch velocity shorter than this gives no direction to turn to.
constexpr FLOAT SPS_MIN_VELOCITY = 0.00001f;

CSpawnerEntity *spsUsingSpawner(CPuppetEntity *pen) {
  return dynamic_cast<CSpawnerEntity *>(pen->en_henSpawnerThatUsesUs.Get());
}

CModelInstance *spsModelInstance(CPuppetEntity *pen) {
  CModelRenderable *pmr = pen->GetModelRenderable();
  return pmr != nullptr ? pmr->GetModelInstance() : nullptr;
}

// Plays the term on the action channel of a new cloned state; the seconds
// it lasts (0 without a model).
FLOAT spsPlayActionTerm(CPuppetEntity *pen, const IDENT &idTerm, ULONG ulFlags) {
  CModelInstance *pmi = spsModelInstance(pen);
  if (pmi == nullptr) return 0.0f;
  pmi->NewClonedState(pen->en_fAnimLerpTime);
  const IDENT idAnim = mdlResolveAnimName(pmi->GetConfiguration(), idTerm);
  pmi->AddAnim(idAnim, ulFlags, 1.0f, 1.0f, SPS_ACTION_CHANNEL);
  return pmi->GetAnimLength(idAnim);
}

// The spawn animation as it plays: the newest looping animation on the
// action channel, since a term with variations may have picked any of them;
// the term's resolution when none plays.
IDENT spsPlayingSpawnAnimation(CModelInstance *pmi, const IDENT &idTerm) {
  if (PlayedListImp *ppli = pmi->mi_aqAnimQueue.GetNewestState()) {
    for (INDEX i = ppli->pli_apaPlayedAnims.Count() - 1; i >= 0; i--) {
      const PlayedAnimImp &pai = ppli->pli_apaPlayedAnims[i];
      if (pai.pai_iAnimationGroup == SPS_ACTION_CHANNEL && (pai.pai_ulFlags & PAF_LOOPING) != 0) {
        return pai.pai_idAnimation;
      }
    }
  }
  return mdlResolveAnimName(pmi->GetConfiguration(), idTerm);
}

FLOAT spsAfterAnimation(FLOAT fSeconds) { return pupThinkDelay(std::max(fSeconds, PUPPET_THINK_ASAP)); }

}  // namespace

void CPuppetEntity::SpawnSourceStopped(void) {
  CSpawnerEntity *pspn = spsUsingSpawner(this);
  // Without its spawner nothing can be released: the sequence ends.
  if (pspn == nullptr) {
    OnSpawnSourceAnimationFinished();
    return;
  }
  if (!pspn->GetSpawnEffectConfig().sfxc_bShouldMatchThrowDir) {
    OnLookDirMatched();
    return;
  }
  const Vector3f vVelocity = pspn->en_vSpawnVelocity;
  FLOAT fDelay = PUPPET_THINK_ASAP;
  if (Length(vVelocity) > SPS_MIN_VELOCITY) {
    en_vForcedDesiredLookDirEul = mthDirectionToAngles(Normalize(vVelocity));
    en_bUserForcedDesiredLookDir = TRUE;
    en_bForceDesiredLookDir = TRUE;
    fDelay = GetTimeToReachDesiredLookDir();
  }
  ScheduleThink(pupThinkDelay(fDelay), &mdMethodThunk<&CPuppetEntity::OnLookDirMatched>);
}

void CPuppetEntity::OnLookDirMatched(void) {
  CSpawnerEntity *pspn = spsUsingSpawner(this);
  if (pspn == nullptr) {
    OnSpawnSourceAnimationFinished();
    return;
  }
  const CSpawnEffectConfiguration &sfc = pspn->GetSpawnEffectConfig();
  if (sfc.sfxc_idSpawnSourceAnimation.IsEmpty()) {
    ScheduleThink(PUPPET_THINK_ASAP, &mdMethodThunk<&CPuppetEntity::ManuallyReleaseSpawnee>);
    return;
  }
  if (sfc.sfxc_idSpawnSourcePrepareAnimation.IsEmpty()) {
    OnSpawnSourcePrepareAnimationFinished();
    return;
  }
  const FLOAT fLength = spsPlayActionTerm(this, sfc.sfxc_idSpawnSourcePrepareAnimation, PAF_REMOVEONEND);
  ScheduleThink(spsAfterAnimation(fLength - en_fAnimLerpTime),
                &mdMethodThunk<&CPuppetEntity::OnSpawnSourcePrepareAnimationFinished>);
}

void CPuppetEntity::OnSpawnSourcePrepareAnimationFinished(void) {
  CSpawnerEntity *pspn = spsUsingSpawner(this);
  if (pspn == nullptr) {
    OnSpawnSourceAnimationFinished();
    return;
  }
  const IDENT idSpawnAnimation = pspn->GetSpawnEffectConfig().sfxc_idSpawnSourceAnimation;
  if (idSpawnAnimation.IsEmpty()) {
    ScheduleThink(PUPPET_THINK_ASAP, &mdMethodThunk<&CPuppetEntity::ManuallyReleaseSpawnee>);
    return;
  }
  // The animation's release events serve the requests while it loops.
  const FLOAT fLength = spsPlayActionTerm(this, idSpawnAnimation, PAF_LOOPING);
  ScheduleThink(spsAfterAnimation(fLength - en_fAnimLerpTime),
                &mdMethodThunk<&CPuppetEntity::OnSpawnSourceAnimationFinished>);
}

void CPuppetEntity::ManuallyReleaseSpawnee(void) {
  CSpawnerEntity *pspn = spsUsingSpawner(this);
  // A call with no request left (a script's own) releases nothing, so the
  // count never goes below 0 and later requests still start the sequence.
  if (pspn != nullptr && en_ctSpawnSourceRequests > 0) {
    en_ctSpawnSourceRequests--;
    const IDENT idAttachment = pspn->GetSpawnEffectConfig().sfxc_idNoAnimAttachment;
    CModelRenderable *pmr = GetModelRenderable();
    const QuatVect qv = pmr != nullptr ? mthMatrixToPlacement(pfxOrthonormalized(pmr->GetBoneAbsoluteMatrix(idAttachment)))
                                       : GetPlacement();
    pspn->OnSpawnSourceReady(qv);
  }
  OnSpawnSourceAnimationFinished();
}

void CPuppetEntity::OnSpawnSourceAnimationFinished(void) {
  CSpawnerEntity *pspn = spsUsingSpawner(this);
  if (pspn == nullptr) en_ctSpawnSourceRequests = 0;
  if (en_ctSpawnSourceRequests > 0) {
    const IDENT idSpawnAnimation = pspn->GetSpawnEffectConfig().sfxc_idSpawnSourceAnimation;
    if (idSpawnAnimation.IsEmpty()) {
      ScheduleThink(PUPPET_THINK_ASAP, &mdMethodThunk<&CPuppetEntity::ManuallyReleaseSpawnee>);
      return;
    }
    CModelInstance *pmi = spsModelInstance(this);
    const FLOAT fLength = pmi != nullptr ? pmi->GetAnimLength(spsPlayingSpawnAnimation(pmi, idSpawnAnimation)) : 0.0f;
    ScheduleThink(spsAfterAnimation(fLength), &mdMethodThunk<&CPuppetEntity::OnSpawnSourceAnimationFinished>);
    return;
  }
  if (CModelInstance *pmi = spsModelInstance(this)) {
    const IDENT idSpawnAnimation = pspn != nullptr ? pspn->GetSpawnEffectConfig().sfxc_idSpawnSourceAnimation : IDENT();
    pmi->NewClonedState(en_fAnimLerpTime);
    // A spawner that went may have left its animation looping.
    if (pspn == nullptr || !idSpawnAnimation.IsEmpty()) {
      const IDENT idPlaying = spsPlayingSpawnAnimation(pmi, idSpawnAnimation);
      if (!idPlaying.IsEmpty()) pmi->RemoveAnimation(idPlaying);
    }
  }
  en_bUserForcedDesiredLookDir = FALSE;
  en_bForceDesiredLookDir = FALSE;
  SetState(PS_DEFAULT);
  if (CBrainEntity *pbr = GetBrain()) pbr->OnPuppetActionFinished();
}

void CPuppetEntity::ReleaseSpawnee(const IDENT &idAttachment) {
  CSpawnerEntity *pspn = spsUsingSpawner(this);
  CModelRenderable *pmr = GetModelRenderable();
  if (pspn == nullptr || pmr == nullptr || en_ctSpawnSourceRequests <= 0) return;
  en_ctSpawnSourceRequests--;
  pspn->OnSpawnSourceReady(mthMatrixToPlacement(pfxOrthonormalized(pmr->GetBoneAbsoluteMatrix(idAttachment))));
}

FLOAT CPuppetEntity::GetTimeToReachDesiredLookDir(void) {
  const FLOAT fSpeed = GetMaxRotationSpeed();
  if (!(fSpeed > 0.0f)) return PUPPET_THINK_ASAP;
  const Vector3f vCurrent = GetDesiredLookDirEul();
  const FLOAT fPitch = mthWrapAngle(en_vDesiredLookDirEul.y + en_fPitchAddedToDesiredLookDirEul);
  const FLOAT fHeadingLeft = std::fabs(mthWrapAngle(en_vDesiredLookDirEul.x - vCurrent.x));
  const FLOAT fPitchLeft = std::fabs(mthWrapAngle(fPitch - vCurrent.y));
  return std::max(fHeadingLeft / fSpeed, fPitchLeft / fSpeed);
}

FLOAT CPuppetEntity::GetMaxRotationSpeed(void) { return 0.0f; }
