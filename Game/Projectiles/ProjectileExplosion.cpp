// A projectile's explosion: its threat sound, its effect and destruction
// effect, the direct hit, the range damage, a spawner's spawnee, and the
// removal that lets a detached trail die out.
#include "Game/Projectiles/ProjectileEntity.h"
#include "Game/Projectiles/RangeDamage.h"
#include "Game/AI/Brains/ThreatSounds.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Materials/MaterialHitEffects.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Game/Environment/Effects/SimpleEffectEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

namespace {
// How long an exploded projectile stays before it is deleted.
constexpr FLOAT PRJ_REMOVAL_DELAY = 2.0f;
// The longest a detached trail may take to die out.
constexpr FLOAT PRJ_MAX_TRAIL_DYING_TIME = 60.0f;
}  // namespace

// Explodes the projectile where it is, without a new contact: finds a surface normal for the blast
// and passes it to DoExplosion with the hull and entity remembered from earlier touches.
// DoExplosion ends in ScheduleRemoval, which destroys the mechanism and the model, so a caller
// must not go on using en_pbo or en_pre afterwards.
void CBaseProjectileEntity::Explode(void) {
  StopStepping();
  QuatVect qvPlacement;
  GetPlacement(qvPlacement);
  const Vector3f vFlight = prjLaunchDirection(qvPlacement.q);
  // Without parameters or without ground in reach, the flight direction stands in for the surface
  // normal.
  Vector3f vNormal = vFlight;
  if (const CBaseProjectileParams *pbpp = GetParams()) {
    // The ground within the hot spot below gives the blast its surface.
    static const CCollisionCategory caBullet("bullet");
    CCollisionRayCaster crc;
    crc.SetRay(qvPlacement.v, Vector3f(0, -1, 0));
    crc.SetMaxDistance(pbpp->bp_fDamageHotspot);
    crc.SetRayType(caBullet);
    // The ray starts at the projectile's own position, so its own hull has to be left out or it
    // could be taken for the ground.
    crc.SetIgnoredEntity(this);
    crc.CastRay();
    if (crc.HasHit() && crc.GetHitObject() != nullptr) {
      CHull *phuHit = crc.GetHitObject();
      Vector3f vVelocity;
      GetLinearVelocity(vVelocity);
      matSpawnHitEffect(pbpp->bp_idEffectType, dynamic_cast<CBaseEntity *>(phuHit->as_penOwner),
                        crc.GetHitMaterial(), crc.GetHitPoint(), Quaternion::Identity(), vVelocity,
                        -crc.GetHitNormal(), 1.0f, 1.0f, 1, 0.0f, 0.0f);
      vNormal = crc.GetHitNormal();
    }
  }
  DoExplosion(en_hhuHit, en_henImmediatellyHit, qvPlacement.v, vNormal, Vector3f(0, -1, 0), vFlight);
}

// Runs the whole explosion in a fixed order: threat sound, effects, damage, spawnee, removal.
// Everything that reads the model, the body's velocity or the placement has to come before
// ScheduleRemoval, which destroys the parts. That also clears en_pre, and the test of en_pre below
// then turns a second explosion into nothing.
void CBaseProjectileEntity::DoExplosion(const Handle<CAspect> &hhuHit, const Handle<CEntity> &henHit,
                                        const Vector3f &vHitPoint, const Vector3f &vNormal,
                                        const Vector3f &vImpactDirection, const Vector3f &vFlightDirection) {
  (void)vFlightDirection;
  // An explosion is final: a later request finds no model.
  if (en_pre == nullptr) return;
  const CBaseProjectileParams *pbpp = GetParams();
  CPuppetEntity *penInflictorPuppet = dynamic_cast<CPuppetEntity *>(en_diInflictor.di_henInflictor.Get());
  // The threat sound is emitted in the name of the firing puppet's brain, so a projectile whose
  // inflictor is not a puppet, or is gone, makes none.
  if (pbpp != nullptr && pbpp->bp_fThreatRange > 0.0f && penInflictorPuppet != nullptr) {
    aiEmitThreatSound(TST_PROJECTILE_EXPLOSION, penInflictorPuppet->en_henBrain, Handle<CEntity>(this),
                      pbpp->bp_fThreatRange);
  }
  SpawnExplosionEffect(vHitPoint, vNormal, vImpactDirection);

  CModelConfiguration *pmc = en_pre->GetModelConfiguration();
  CDestructionHolder *pdh = pmc != nullptr ? pmc->mc_pdhDestructions.Get() : nullptr;
  // Only the first destruction configuration is used; a model without one simply skips this
  // effect.
  if (pdh != nullptr && pdh->dh_cdcConfigs.Count() > 0 && pdh->dh_cdcConfigs[0] != nullptr) {
    const Vector3f vStretch = en_pre->GetStretch();
    CJorrDFXParams dep;
    dep.dep_pmrModelRenderable = en_pre;
    // The effect takes a single scale, so the three axes are averaged. The absolute values keep a
    // mirrored model from cancelling itself out: a stretch of (1, -2, 3) gives 2, not 0.67.
    dep.dep_fModelStretch = (std::fabs(vStretch.x) + std::fabs(vStretch.y) + std::fabs(vStretch.z)) / 3.0f;
    dep.dep_penOwner = this;
    GetLinearVelocity(dep.dep_vVelocity);
    dep.dep_bFirstLoopInCascade = TRUE;
    dep.dep_fMinDistanceToDisappear = 10.0f;
    pdh->dh_cdcConfigs[0]->Spawn(&dep);
  }

  // A client shows the explosion; the server deals its results.
  if (netIsClient() || pbpp == nullptr) {
    ScheduleRemoval();
    return;
  }

  CGameInfoEntity *pgie = wldGetGameInfo();
  if (CODEGUARD_CHECK(pgie == nullptr)) return;
  const BOOL bEasy = pgie->GetDifficulty() < GD_NORMAL;
  const FLOAT fPower = en_fFireingPower;
  Vector3f vVelocity;
  GetLinearVelocity(vVelocity);
  // A projectile at rest gives the zero vector here, so its damage carries no direction.
  const Vector3f vDirection = prjSafeNormalize(vVelocity);

  CEntity *penOwner = en_diInflictor.di_henInflictor.Get();
  CBaseEntity *penHit = dynamic_cast<CBaseEntity *>(henHit.Get());
  // The one who fired takes the direct hit only when the parameters allow damage to the owner;
  // anyone else hit takes it regardless.
  if (penHit != nullptr && !(penHit == penOwner && !pbpp->bp_bApplyDamageToOwner)) {
    CDamage dmg;
    dmgSetInflictor(dmg, en_diInflictor);
    dmg.dmg_vDirection = vDirection;
    dmg.dmg_vHitPosition = vHitPoint;
    // The power picks the amount between the parameters' limits and the multiplier scales it. The
    // multiplier starts at 0 in the class, so a projectile deals no damage until it has been set.
    dmg.dmg_slAmount = dmgTruncateAmount(en_fDamageMultiplier * pbpp->DirectDamageAt(fPower, bEasy));
    dmg.dmg_eType = pbpp->bp_dtDirectDamageType;
    dmg.dmg_idWeapon = en_idDamageInflictorWeapon;
    dmg.dmg_hasHitObject = hhuHit;
    penHit->ReceiveDamage(dmg);
  }

  const FLOAT fArea = pbpp->AreaDamageAt(fPower, bEasy) * en_fDamageMultiplier;
  if (fArea > 0.0f) {
    // The amount is truncated once and used both for the range damage and for the entity hit
    // directly, so the two agree.
    const SLONG slArea = dmgTruncateAmount(fArea);
    InflictRangeDamage(en_diInflictor, penHit, pbpp->bp_bApplyDamageToOwner, this, slArea, DMT_EXPLOSION,
                       en_idDamageInflictorWeapon, pbpp->HotSpotAt(fPower), pbpp->FallOffAt(fPower),
                       pbpp->bp_fRangeForceImpulse, pbpp->bp_fRangeForceImpulseUpRatio);
    // The range damage leaves out the entity hit directly: it takes the
    // blast in full, unless it is the owner who already took the hit.
    penHit = dynamic_cast<CBaseEntity *>(henHit.Get());
    const BOOL bOwnerTookHit = !prjIsDeathmatch() && penHit == penOwner && pbpp->bp_bApplyDamageToOwner;
    if (penHit != nullptr && !bOwnerTookHit) {
      CDamage dmg;
      dmgSetInflictor(dmg, en_diInflictor);
      dmg.dmg_vDirection = vDirection;
      dmg.dmg_vHitPosition = vHitPoint;
      dmg.dmg_slAmount = slArea;
      dmg.dmg_eType = DMT_EXPLOSION;
      dmg.dmg_idWeapon = en_idDamageInflictorWeapon;
      dmg.dmg_hasHitObject = hhuHit;
      penHit->ReceiveDamage(dmg);
    }
  }

  CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(en_henSpawner.Get());
  // The model is tested again because the damage calls above run other entities' code, which may
  // have ended this projectile's parts in the meantime.
  if (pspn != nullptr && en_pre != nullptr) {
    QuatVect qvSpawn = en_pre->GetAbsolutePlacement();
    // The spawnee comes out facing the nearest living player.
    if (CPlayerPuppetEntity *penPlayer = GetClosestPlayerPuppet(qvSpawn.v, 3e38f)) {
      QuatVect qvPlayer;
      penPlayer->GetPlacement(qvPlayer);
      const Vector3f vToPlayer = prjSafeNormalize(qvPlayer.v - qvSpawn.v);
      // Rounding can leave the unit vector's y slightly above 1, for which asin gives no number;
      // the clamp prevents that.
      const FLOAT fPitch = std::asin(std::clamp(vToPlayer.y, -1.0f, 1.0f));
      // Forward is the negative Z axis. A player at (0, 0, -1) gives a heading of 0, and one at
      // (-1, 0, 0) gives atan2(1, 0), a quarter turn. Almost straight above or below, x and z are
      // too small to tell a heading, so 0 is used.
      const FLOAT fHeading = std::fabs(vToPlayer.y) > 0.99999f ? 0.0f : std::atan2(-vToPlayer.x, -vToPlayer.z);
      qvSpawn.q = mthHPBToQuaternion(fHeading, fPitch, 0.0f);
    }
    pspn->SpawnOneSpawnee(qvSpawn, en_iSpawnee, Vector3f(0, 0, 0), FALSE);
  }
  ScheduleRemoval();
}

// Looks up the "Explosion" entries of the model's particle and sound schemes and creates one
// simple effect entity that carries whichever of them exist. It is a separate entity, so it does
// not depend on the projectile's parts, which are destroyed soon after.
void CBaseProjectileEntity::SpawnExplosionEffect(const Vector3f &vHitPoint, const Vector3f &vNormal,
                                                 const Vector3f &vDirection) {
  const CBaseProjectileParams *pbpp = GetParams();
  CModelConfiguration *pmc = pbpp != nullptr ? pbpp->bp_pmcModel.Get() : nullptr;
  const CWeightedPFXInScheme *pwpfxis = pfxGetSchemeEffect(pmc, IDENT("Explosion"));
  const CWeightedSound *pws = sndGetSchemeSound(pmc, IDENT("Explosion"));
  if (pwpfxis == nullptr && pws == nullptr) return;
  QuatVect qvPlacement;
  GetPlacement(qvPlacement);
  // The rotation stays the projectile's, but the effect sits at the point of the hit.
  qvPlacement.v = vHitPoint;
  CSimpleEffectProperties *psep = new (mdTypeOf<CSimpleEffectProperties>()) CSimpleEffectProperties;
  psep->SetPlacement(qvPlacement);
  if (pwpfxis != nullptr) psep->ep_pfxEffect = pwpfxis->wpfxis_pefEffect;
  psep->ep_vCollisionPenetration = vDirection;
  psep->ep_vCollisionNormal = vNormal;
  if (pws != nullptr && pws->ws_pbsSound.Get() != nullptr) {
    const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
    psep->ep_pbsSound = pws->ws_pbsSound;
    psep->ep_ulSoundFlags = pws->ws_ulSoundFlags;
    psep->ep_fVolume = pws->ws_fVolume;
    psep->ep_fPitch = mthRandomFactor(pws->ws_fPitch, pws->ws_fPitchRandom);
    psep->ep_fHotSpot = pbpp->bp_fExplodeSoundHotSpot;
    psep->ep_fFallOff = pbpp->bp_fExplodeSoundFallOff;
    // A value of -1 means that the projectile sets no range of its own and takes the game's global
    // one. Hot spot and fall-off are replaced separately, so one may be the projectile's and the
    // other the default.
    if (psep->ep_fHotSpot == -1.0f && pggp != nullptr) psep->ep_fHotSpot = pggp->ggp_fProjectileDefExplodeSoundHotSpot;
    if (psep->ep_fFallOff == -1.0f && pggp != nullptr) psep->ep_fFallOff = pggp->ggp_fProjectileDefExplodeSoundFallOff;
  }
  psep->CreateEntity();
  // The properties only describe the entity to create, so they are deleted here once CreateEntity
  // has used them.
  obDeleteObject(psep);
  // The trail stays where it is and dies out there.
  if (en_preTrail != nullptr) en_preTrail->SetParent(nullptr);
}

// Strips the projectile down to its trail and schedules the deletion of the entity. The entity has
// to outlive the trail, because OnDelete deletes a trail that is still there.
void CBaseProjectileEntity::ScheduleRemoval(void) {
  StopStepping();
  // The trail has to be free before the parts go, or deleting the model's subtree would take an
  // attached trail with it.
  if (en_preTrail != nullptr) en_preTrail->SetParent(nullptr);
  DestroyParts();
  // With a trail that needs 3 seconds to die out, a server waits 2 + 3 = 5 seconds and a client 3.
  // Without a trail it is 2 and 0.
  FLOAT fDelay = netIsClient() ? 0.0f : PRJ_REMOVAL_DELAY;
  if (en_preTrail != nullptr) {
    en_preTrail->DisableEmitting();
    FLOAT fDying = en_preTrail->GetDyingTime();
    // Written as a negated comparison so that a dying time that is not a number is caught too. The
    // cap keeps the whole wait to 62 seconds at most.
    if (!(fDying <= PRJ_MAX_TRAIL_DYING_TIME)) {
      const CBaseProjectileParams *pbpp = GetParams();
      const CString strFile = pbpp != nullptr ? pbpp->GetFileName() : CString();
      conReportOnce(LL_ERROR, "Projecile \"%1\" has trail whose dying time is too long (%2 s)!\n", strFile,
                    fmtOption(fDying, ".1f"));
      fDying = PRJ_MAX_TRAIL_DYING_TIME;
    }
    fDelay += fDying;
  }
  ScheduleThink(fDelay, &mdMethodThunk<&SBaseEntity::ScriptDelete>);
}
