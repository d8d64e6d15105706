// Where and how each spawnee arrives: the spawn origin from the spawn
// source, formation and launcher, then placed at once, dropped to the
// floor, launched, carried by a spawn projectile, or held back by a spawn
// delayer while the spawn effect plays.
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/LevelLogic/Spawning/Launchers.h"
#include "Game/LevelLogic/Spawning/SpawnDelayerEntity.h"
#include "Game/AI/GenericBehaviors/Formations/Formation.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/BaseEntity.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The launch pitch a spawn starts with: 45 degrees.
constexpr FLOAT SPAWNER_DEFAULT_LAUNCH_PITCH = 0.7853982f;

// The placement with its rotation reduced to the heading.
QuatVect SpawnerUpright(const QuatVect &qv) {
  const Vector3f vAngles = mthQuaternionToAngles(qv.q);
  return QuatVect(mthAnglesToQuaternion(Vector3f(vAngles.x, 0.0f, 0.0f)), qv.v);
}

// Spawners whose failed spawn is being handled. The handling tries the
// next spawn at once when no delay is due, and a template that cannot be
// made fails again: that failure ends the spawning instead of trying again
// without end.
std::vector<CSpawnerEntity *> _apspnFailing;

void SpawnerFail(CSpawnerEntity &spn) {
  if (std::find(_apspnFailing.begin(), _apspnFailing.end(), &spn) != _apspnFailing.end()) {
    if (!spn.en_bDeathSpawner) spnFreeSpawnSlot(&spn);
    spn.SetState(SS_INACTIVE);
    return;
  }
  _apspnFailing.push_back(&spn);
  spn.OnSpawnFailed();
  _apspnFailing.erase(std::find(_apspnFailing.begin(), _apspnFailing.end(), &spn));
}

}  // namespace

BOOL FindFloorBelow(const QuatVect &qvPlacement, CEntity *penIgnored, QuatVect &qvResult) {
  CLOSRequest lrq;
  lrq.lrq_henFromEntity = dynamic_cast<CBaseEntity *>(penIgnored);
  lrq.TestAlongDirection(qvPlacement.v, Vector3f(0.0f, -1.0f, 0.0f), IDENT(), IDENT(), 3e38f);
  if (lrq.lrq_henHitEntity.Get() == nullptr) return FALSE;
  qvResult = QuatVect(qvPlacement.q, lrq.lrq_vHitPoint);
  return TRUE;
}

void CSpawnerEntity::BeginSpawnSourceAndSpawnEffect(void) {
  if (en_henSpawnSource.Get() == nullptr && en_sfcSpawnEffectConfig == nullptr) {
    SpawnSourceAndSpawnEffect();
    return;
  }
  ScheduleThink(SPAWNER_NEXT_THINK, &mdMethodThunk<&CSpawnerEntity::SpawnSourceAndSpawnEffect>);
}

// The number of slots formations and launchers share out.
static INDEX SpawnerSlotCount(const CSpawnerEntity &spn) {
  return spn.en_bGroupSpawner ? spn.en_ctGroup : spn.en_ctTotal;
}

// The spawn origin on the formation's slot for the next spawnee; the closest
// player is the reference of formations that look for one.
static void SpawnerPlaceOnFormation(CSpawnerEntity &spn) {
  if (spn.en_hfFormation == nullptr) return;
  const Handle<CEntity> henPlayer(GetClosestPlayerPuppet(spn.GetPlacement().v, 3e38f));
  spn.en_qvSpawnOrigin = spn.en_hfFormation->GetSlotPlacement(henPlayer, spn.en_fRndBase, spn.en_qvSpawnOrigin,
                                                              spn.en_ctSpawned, SpawnerSlotCount(spn));
}

static void SpawnerAskLauncher(CSpawnerEntity &spn) {
  if (spn.en_hlcLauncher == nullptr) return;
  spn.en_vSpawnVelocity = spn.en_hlcLauncher->GetLaunchVelocity(spn.GetHandle(), spn.en_qvSpawnOrigin,
                                                                spn.en_fLaunchPitch, spn.en_fRndBase,
                                                                spn.en_ctSpawned, spn.en_ctTotal);
}

void CSpawnerEntity::SpawnSourceAndSpawnEffect(void) {
  SpawnerPlaceOnFormation(*this);
  en_fLaunchPitch = SPAWNER_DEFAULT_LAUNCH_PITCH;
  if (en_hlcLauncher != nullptr) {
    SpawnerAskLauncher(*this);
    // A markers launcher also turns the spawnee to face as its marker does.
    if (CMarkersLauncher *pml = dynamic_cast<CMarkersLauncher *>(en_hlcLauncher)) {
      const CWeightedFormationMarkers &wfm = pml->ml_wfmWeightedFormationMarkers;
      const INDEX iMarker = wfm.PickMarker(en_fRndBase, en_ctSpawned, en_ctTotal);
      if (iMarker >= 0) en_qvSpawnOrigin.q = wfm.GetMarkerPlacement(iMarker).q;
    }
  }
  if (CBaseEntity *penSource = dynamic_cast<CBaseEntity *>(en_henSpawnSource.Get())) {
    if (en_sfcSpawnEffectConfig != nullptr) {
      // Waiting first: a source may be ready at once.
      SetState(SS_WAIT_SPAWN_SOURCE);
      penSource->RequestSpawnSource(this);
      return;
    }
    conError("Spawner that uses spawn source doesn't have spawn effect configuration defined!\n");
  }
  SpawnAtOrigin();
  CommonEntryPoint();
}

void CSpawnerEntity::OnSpawnSourceReady(const QuatVect &qvPlacement) {
  if (en_ssState != SS_WAIT_SPAWN_SOURCE) return;
  en_qvSpawnOrigin = qvPlacement;
  SpawnerAskLauncher(*this);
  SpawnAtOrigin();
  CommonEntryPoint();
}

void CSpawnerEntity::PrepareManualSpawnOrigin(void) {
  CBaseEntity *penSource = dynamic_cast<CBaseEntity *>(en_henSpawnSource.Get());
  const IDENT &idAttachment = GetSpawnEffectConfig().sfxc_idNoAnimAttachment;
  Matrix34f mAttachment;
  if (penSource != nullptr && !idAttachment.IsEmpty() &&
      penSource->GetAttachmentAbsolutePlacement(idAttachment, mAttachment)) {
    en_qvSpawnOrigin = mthMatrixToPlacement(mAttachment);
  }
  SpawnerPlaceOnFormation(*this);
  SpawnerAskLauncher(*this);
}

void CSpawnerEntity::SpawnAtOrigin(void) {
  const QuatVect qvOrigin = en_qvSpawnOrigin;
  const Vector3f vVelocity = en_vSpawnVelocity;
  const INDEX iSpawnee = en_ctSpawned;
  // Facing along the velocity, else as the origin does.
  Vector3f vDirection = qvOrigin.q.Rotate(Vector3f(0.0f, 0.0f, -1.0f));
  const FLOAT fSpeed = Length(vVelocity);
  if (fSpeed > 0.00001f) vDirection = vVelocity * std::min(1.0f / fSpeed, 3e38f);
  const QuatVect qvFacing(mthFacingQuaternion(vDirection), qvOrigin.v);

  const CSpawnEffectConfiguration *psfc = en_sfcSpawnEffectConfig.Get();
  if (psfc == nullptr) {
    SpawnOneSpawnee(qvOrigin, iSpawnee, vVelocity, TRUE);
  } else if (psfc->HasDelayedSpawn()) {
    CSpawnDelayerProperties *psdp = new (mdTypeOf<CSpawnDelayerProperties>()) CSpawnDelayerProperties;
    psdp->ep_fSpawnDelayTime = psfc->sfx_fSpawnDelay;
    psdp->ep_henSpawner = this;
    psdp->ep_iSpawnee = (FLOAT)iSpawnee;
    psdp->ep_vVelocity = vVelocity;
    psdp->SetPlacement(qvFacing);
    psdp->CreateEntity();
    obDeleteObject(psdp);
  } else {
    DeliverSpawnee(qvFacing, vVelocity, iSpawnee);
  }
  // A spawn counts when it starts, even when its entity comes later.
  OnOneSpawned();
}

void CSpawnerEntity::DeliverSpawnee(const QuatVect &qvPlacement, const Vector3f &vVelocity, INDEX iSpawnee) {
  const CSpawnEffectConfiguration &sfc = GetSpawnEffectConfig();
  if (sfc.sfxc_pgppProjectileParams == nullptr) {
    SpawnOneSpawnee(qvPlacement, iSpawnee, vVelocity, TRUE);
    return;
  }
  // The projectile brings the spawnee when it explodes.
  CGenericProjectileProperties *pgpp = new (mdTypeOf<CGenericProjectileProperties>()) CGenericProjectileProperties;
  pgpp->ep_pgppProjectileParams = sfc.sfxc_pgppProjectileParams;
  pgpp->bpp_fStretch = sfc.sfxc_fProjectileStretch;
  pgpp->bpp_fProjectileLifeAfterTouch = sfc.sfxc_fProjectileLifeAfterTouch;
  pgpp->bpp_fFireingPower = 1.0f;
  pgpp->bpp_fLaunchVelocity = Length(vVelocity);
  pgpp->SetPlacement(qvPlacement);
  if (CEntity *penSource = en_henSpawnSource.Get()) pgpp->bpp_diInflictor.di_henInflictor = penSource;
  pgpp->bpp_henSpawner = this;
  pgpp->bpp_iSpawnee = iSpawnee;
  pgpp->CreateEntity();
  obDeleteObject(pgpp);
}

void CSpawnerEntity::SpawnOneSpawnee(const QuatVect &qvGiven, INDEX iSpawnee, const Vector3f &vVelocityGiven,
                                     BOOL bLaunch) {
  const Vector3f vVelocity = vVelocityGiven;
  Handle<CEntity> henSpawnee;
  if (CEntity *penTeleported = en_henTeleporterSource.Get()) {
    // An existing entity is moved instead of a new one made.
    penTeleported->SetPlacement(SpawnerUpright(qvGiven));
    CBaseEntity *pbe = dynamic_cast<CBaseEntity *>(penTeleported);
    CModelRenderable *pmr = pbe != nullptr ? pbe->GetModelRenderable() : nullptr;
    if (pmr != nullptr && en_bSpawnEffect) pbe->SpawnAppearEffect(pmr);
    henSpawnee = penTeleported;
  } else {
    // With nothing to place it elsewhere the spawnee stands where the
    // spawner does; upright in any case.
    QuatVect qv = qvGiven;
    if (en_hlcLauncher == nullptr && en_henSpawnSource.Get() == nullptr && en_hfFormation == nullptr) {
      GetPlacement(qv);
    }
    qv = SpawnerUpright(qv);
    if (en_bAutoFallDown) {
      const QuatVect qvRaised(qv.q, qv.v + qv.q.Rotate(Vector3f(0.0f, 0.1f, 0.0f)));
      FindFloorBelow(qvRaised, nullptr, qv);
    }
    // A multi-spawner's spawnee comes from a copy of the template its index
    // picks; the copy goes once the spawnee is made.
    CEntityProperties *pepSpawn = en_hepSpawnProperties.Get();
    CEntityProperties *pepDuplicate = nullptr;
    if (spnIsMultiSpawnerProperties(pepSpawn)) {
      SBaseProperties *psbpMulti = dynamic_cast<SBaseProperties *>(pepSpawn);
      CEntityProperties *pepPicked =
        psbpMulti != nullptr ? psbpMulti->PickSpawnTemplate(iSpawnee, en_ctTotal).Get() : nullptr;
      pepDuplicate = obDuplicateProperties(pepPicked);
      pepSpawn = pepDuplicate;
    }
    CBaseProperties *pbp = dynamic_cast<CBaseProperties *>(pepSpawn);
    if (pbp == nullptr) {
      if (pepDuplicate != nullptr) obDeleteObject(pepDuplicate);
      SpawnerFail(*this);
      return;
    }
    pbp->SetPlacement(qv);
    if (SBaseProperties *psbp = dynamic_cast<SBaseProperties *>(pbp)) {
      psbp->ClearMultiSpawnerTemplateFlag();
      psbp->MarkAsSpawned(en_bSpawnEffect);
      psbp->SetSpawnerWhoSpawnedMe(this);
    }
    CEntity *penNew = pbp->CreateEntity();
    if (pepDuplicate != nullptr) obDeleteObject(pepDuplicate);
    if (penNew == nullptr) {
      conInfo("Spawner::SpawnOneSpawnee(): Entity can't be spawned even though spawn properties are valid (%1).\n",
              DescribeEntity(this));
      SpawnerFail(*this);
      return;
    }
    henSpawnee = penNew;
    en_henLastSpawned = penNew;
    if (CSpawnerEntity *pspnExploiter = dynamic_cast<CSpawnerEntity *>(en_henSpawnerExploiter.Get())) {
      pspnExploiter->SetSpawnSource(penNew);
    }
  }

  CEntity *penSpawnee = henSpawnee.Get();
  if (CPuppetEntity *ppup = dynamic_cast<CPuppetEntity *>(penSpawnee)) {
    if (en_henTacticsHolder.Get() != nullptr) {
      ppup->en_henDefaultTacticEntity = en_henTacticsHolder;
      ppup->en_henDesiredTacticEntity = en_bTacticsAutostart ? en_henTacticsHolder : Handle<CEntity>();
    }
  }
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->SetLastSpawner(GetHandle());
  SignalSpawneeAvailable(henSpawnee.Get());
  if (bLaunch) LaunchSpawnee(henSpawnee.Get(), vVelocity, Vector3f(0, 0, 0));
}

void CSpawnerEntity::LaunchSpawnee(CEntity *penSpawnee, const Vector3f &vLinear, const Vector3f &vAngular) {
  if (penSpawnee == nullptr) {
    conWarning("Spawnee launching requested but given entity handle is NULL (%1).\n", DescribeEntity(this));
    return;
  }
  CBaseEntity *pbe = dynamic_cast<CBaseEntity *>(penSpawnee);
  if (pbe == nullptr) return;
  pbe->SetLinearVelocity(vLinear.x, vLinear.y, vLinear.z);
  pbe->SetAngularVelocity(vAngular.x, vAngular.y, vAngular.z);
}
