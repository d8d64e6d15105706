// A puppet's boot: it comes alive with its brain where it was placed.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Project/Running/ProjectTimer.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Network/NetworkState.h"
#include <algorithm>

// Works from the placement that OnCreate stored. Without a current timer the whole birth is
// skipped, and only the model, the cameras, the death spawner and StartAfterBoot are dealt with. A
// template gets its times and state reset, but no life, health or brain.
void CPuppetEntity::OnBoot(void) {
  RestoreModelAfterRead();
  // The camera controls are not saved: a restored puppet finds them again.
  if (en_hcc3rdPersonCamera.IsNull() && en_hcc3rdPersonRideCamera.IsNull() && en_hcc3rdPersonDeathCamera.IsNull()) {
    RefindCameras();
  }
  if (en_henDeathSpawner.Get() != nullptr) RegisterWithDeathSpawner();
  if (prjGetCurrentTimer() != nullptr) {
    const Time tmNow = prjGetCurrentTime();
    en_tmBorn = tmNow;
    en_tmLastTimeFlockingUpdated = tmNow;
    ResetState();
    // After the reset, which would take it back to long ago: damage just
    // before birth counts as no damage.
    en_tmLastDamage = tmNow - Time{1LL << 32};
    ScheduleNextIdleSound();
    if (!IsTemplate()) {
      RegisterWithWorldInfo();
      if (en_pre != nullptr) en_pre->SetAbsolutePlacement(en_qvOriginalPlacement);
      ReSetMechanism();
      Teleport(en_qvOriginalPlacement, FALSE);
      StopMoving();
      // From here on IsAlive answers TRUE.
      en_pnfNetFlags |= PNF_ALIVE;
      // The maximum is worked out anew from the parameters, including the difficulty factor for
      // evil puppets, and the puppet starts at full health without armour.
      const SLONG slMax = GetMaxHealthFromParams();
      en_slHealthMax.Set(slMax);
      en_slHealth.Set(slMax);
      en_slArmor.Set(0);
      if (en_pre != nullptr) en_pre->Show();
      SetState(PS_DEFAULT);
      if (netHasAuthority()) {
        CreateBrain();
        en_tsCurrentThreatSensitivity = en_tsDefaultThreatSensitivity;
        CEntity *penBrain = en_henBrain.Get();
        // Puppet and brain must know each other before OnBorn runs, so that the brain can reach
        // its puppet from there.
        LinkBrain(penBrain);
        if (CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(penBrain)) pbr->OnBorn();
      }
      StartSteppingUnlessTemplate();
      if (netHasAuthority()) {
        MountDefaultRiders();
        // The list is emptied once it has been used, so a later mounting finds no entries left in
        // it.
        en_eaDefaultRiders.Clear();
      }
      SetUpMountedTools();
      ShowParamAttachments();
      if (en_pre != nullptr) sndPlaySchemeSound(en_pre->GetModelConfiguration(), IDENT("Alive"), en_pssAlive.Get());
      // The flag is set in OnCreate when the sound scheme has one of the moving sounds; the source
      // for them is created in the same place.
      if (en_plfLocalFlags & PLF_USES_MOVING_SOUNDS) StartMovingSound(IDENT("NotMoving"));
    }
    if (!IsTemplate()) StartAliveEffects();
    MarkNonIdle();
    const IDENT idSpawneeAnimation = en_henSpawnerWhoSpawnedMe.Get() != nullptr ? GetSpawneeAnimationOfSpawner() : IDENT();
    CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
    const IDENT idAnimation = idSpawneeAnimation.IsEmpty() ? IDENT() : mdlResolveAnimName(pmc, idSpawneeAnimation);
    if (en_henSpawnerWhoSpawnedMe.Get() != nullptr) {
      // If the model lacks the spawner's animation, the state does not become PS_SPAWNEE_RISING
      // and the puppet starts at once at the end of this method.
      if (!idAnimation.IsEmpty() && CModelConfiguration::HasAnimation(pmc, idAnimation)) {
        en_pre->NewClonedAnimState(en_fAnimLerpTime);
        en_pre->AddAnimation(idAnimation, 0, 1.0f, 1.0f, 3);
        SetState(PS_SPAWNEE_RISING);
        const FLOAT fLength = en_pre->GetAnimLength(idAnimation);
        // The think comes one blend time before the animation ends: a length of 1.5 seconds with a
        // blend of 0.2 gives 1.3 seconds.
        FLOAT fDelay = fLength - en_fAnimLerpTime;
        // A length that is not a number waits as little as a due think.
        if (!(fDelay >= 0.00001f)) fDelay = 0.00001f;
        ScheduleThink(fDelay, &mdMethodThunk<&CPuppetEntity::SpaweeAnimationFinished>);
      }
    } else {
      OnBootWithoutSpawner();
    }
  }
  // A rising puppet waits here, because SpaweeAnimationFinished makes this call for it later.
  // Calling it now would take the state back to PS_DEFAULT in the middle of the animation.
  if (en_psState != PS_SPAWNEE_RISING) StartAfterBoot();
}

void CPuppetEntity::SpaweeAnimationFinished(void) {
  // The brain hears of the end first, while the puppet is still in its rising state;
  // StartAfterBoot then changes that state.
  if (CBrainEntity *pbr = GetBrain()) pbr->OnAnimationFinished();
  StartAfterBoot();
}

void CPuppetEntity::StartAfterBoot(void) {
  CEntity *penMarker = nullptr;
  // An ID with all bits set means that no patrol marker was chosen.
  if (en_ulAutoPatrolMarkerEntityID != 0xFFFFFFFFUL) penMarker = FindPathMarker(en_ulAutoPatrolMarkerEntityID);
  // An enemy marker stands for the patrol that follows it.
  if (CVQ1EnemyMarkerEntity *penEnemy = dynamic_cast<CVQ1EnemyMarkerEntity *>(penMarker)) {
    // If nothing follows the enemy marker, the result is null and no patrol starts.
    penMarker = penEnemy->en_henNextMarker.Get();
  }
  // A sleeping puppet keeps its state; any other, such as one that has just risen, goes to the
  // default.
  if (en_psState != PS_SLEEPING) SetState(PS_DEFAULT);
  if (penMarker != nullptr && !en_bMultiSpawnerTemplate) StartPatrolingFromMarker(penMarker);
}

void CPuppetEntity::StartSteppingUnlessTemplate(void) {
  // Both OnCreate and OnBoot call this, and the IsStepping test makes the second call harmless. A
  // puppet that holds a spawner, or serves as a template, is not stepped.
  if (IsStepping() || en_henSpawner.Get() != nullptr || en_bMultiSpawnerTemplate) return;
  StartStepping(0);
}

Handle<CEntity> CPuppetEntity::LinkBrain(CEntity *penBrain) {
  en_henBrain = penBrain;
  // Sets the link back from the brain. A null brain, or an entity that is not a brain, changes
  // only the puppet's side.
  if (CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(penBrain)) pbr->en_henPuppet = this;
  return en_henBrain;
}

void CPuppetEntity::RegisterWithWorldInfo(void) {
  // Without a world info there is no list to join, and the call does nothing.
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->AddPuppetInExisting(this);
}

void CPuppetEntity::UnregisterFromWorldInfo(void) {
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->RemovePuppetFromExisting(this);
}
