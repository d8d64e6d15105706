/*
 * Makes, owns up, fires and deletes the hidden shooter entity that the bullet weapons keep behind
 * a handle. A weapon creates it from its parameters, passes it the current owner whenever that
 * changes, and fires it once the base class has allowed a shot. The shooter can vanish on its own,
 * so the functions look it up through the handle each time and do nothing when it is gone.
 */
#include "Game/Weapons/Kinds/Shooters/ShooterWeapon.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterProperties.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/ProjectParams.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"

// A missing project instance or missing parameters count as no deathmatch and give 0.1. The
// shotgun copies the result into its shooter when that is made, so a later change of game type
// does not widen existing rays.
FLOAT wpnShotgunRayRadius(void) {
  const CProjectInstance *ppi = prjGetProjectInstance();
  const BOOL bDeathmatch = ppi != nullptr && ppi->pi_pppParams != nullptr &&
                           ppi->pi_pppParams->sgp_gtGameType == GT_DEATHMATCH;
  return bDeathmatch ? 0.3f : 0.1f;
}

void wpnCreateWeaponShooter(Handle<CEntity> &henShooter, const CBaseScatterWeaponParams &bswp,
                            const SShooterWeaponSetup &sws) {
  // The old handle is dropped, not deleted; a caller that still has a shooter must delete it
  // first.
  henShooter = nullptr;
  CShooterProperties *psp = new (mdTypeOf<CShooterProperties>()) CShooterProperties;
  // The qualified name calls the CBaseProperties version directly, past any override. The
  // properties serve only for this call and are deleted straight after it.
  CEntity *pen = psp->CBaseProperties::CreateEntity();
  obDeleteObject(psp);
  if (pen == nullptr) return;
  // An entity of another class is deleted here, since no handle would be left to find it by.
  if (!mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CShooterEntity>())) {
    pen->Delete();
    return;
  }
  CShooterEntity *pshe = static_cast<CShooterEntity *>(pen);
  henShooter = Handle<CEntity>(pshe);
  if (sws.sws_ppatPattern != nullptr) {
    pshe->SetPattern(*sws.sws_ppatPattern, bswp.bswp_vPatternStretch.x, bswp.bswp_vPatternStretch.y);
  }
  pshe->SetBulletFiring(bswp.bswp_btBulletType, sws.sws_ctBullets, sws.sws_slBulletDamage, sws.sws_dmtDamageType,
                        bswp.bswp_fScatterDistance, bswp.bswp_fScatterRadiusMin, bswp.bswp_fScatterRadiusMax,
                        bswp.bswp_fTracerProbability);
  pshe->SetBulletVelocity(bswp.bswp_fBulletVelocity);
  pshe->SetShootDistance(bswp.bswp_fBulletRange);
  pshe->SetBulletImpulse(bswp.bswp_fBulletImpulse, bswp.bswp_fBulletImpulseUpRatio);
  pshe->en_fRayRadius = sws.sws_fRayRadius;
}

CShooterEntity *wpnGetWeaponShooter(const Handle<CEntity> &henShooter) {
  CEntity *pen = henShooter.Get();
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CShooterEntity>())) return nullptr;
  return static_cast<CShooterEntity *>(pen);
}

void wpnReownWeaponShooter(const Handle<CEntity> &henShooter, CBaseWeaponEntity *penWeapon) {
  if (CShooterEntity *pshe = wpnGetWeaponShooter(henShooter)) pshe->SetOwner(penWeapon->en_henOwner.Get());
}

// A shot that was refused or stopped returns before penWeapon is touched, as the weapon may
// already be gone by then. TRUE means that the shooter fired, not that the weapon survived, so
// callers must look at bStop before using their members.
BOOL wpnFireWeaponShooter(CBaseWeaponEntity *penWeapon, const Handle<CEntity> &henShooter, const IDENT &idWeapon,
                          BOOL bFired, BOOL &bStop) {
  if (!bFired || bStop) return FALSE;
  CShooterEntity *pshe = wpnGetWeaponShooter(henShooter);
  if (pshe == nullptr) return FALSE;
  pshe->en_idDamageInflictorWeapon = idWeapon;
  // What the bullets hit may delete the weapon (its owner dies, say).
  const Handle<CEntity> henThis = penWeapon->en_henThis;
  QuatVect qvFire;
  penWeapon->GetFirePlacement(qvFire);
  pshe->FireFromPlacement(qvFire);
  if (henThis.Get() == nullptr) bStop = TRUE;
  return TRUE;
}

void wpnDeleteWeaponShooter(Handle<CEntity> &henShooter) {
  if (CEntity *pen = henShooter.Get()) pen->Delete();
  henShooter = nullptr;
}

void wpnSetupOwnerSoundSource(CSoundSource *pss, CBaseWeaponEntity *penWeapon) {
  CPuppetEntity *penOwner = penWeapon != nullptr ? penWeapon->GetOwnerPuppet() : nullptr;
  if (pss == nullptr || penOwner == nullptr) return;
  // Declared at function level so that it outlives the pointer that may be set to it below.
  const CGlobalGameJorrParams ggpDefault;
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  if (pggp == nullptr) pggp = &ggpDefault;
  // Ahead is negative z, hence the -1.
  const QuatVect qvRelative(Quaternion::Identity(), Vector3f(0.0f, 1.5f, -1.0f));
  CSoundSource::Setup(pss, penOwner, penOwner->GetModelRenderable(), qvRelative, pggp->ggp_fWeaponSoundHotSpot,
                      pggp->ggp_fWeaponSoundFallOff);
}
