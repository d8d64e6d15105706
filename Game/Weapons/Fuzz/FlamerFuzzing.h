#pragma once
// Any bytes as the flamer's parameter file, then a flamer with those
// parameters in the fuzz player's hand, firing for 3 s while fire is held
// and released as the bytes say: its flames fly, link into streams and
// burn out. The first two bytes choose the fire pattern (one
// bit per quarter second) and the step rate, and whether flames of the fuzz
// world stand in for projectile parameters the file lacks; the rest is the
// parameter file. Whatever the values, the weapon stays in a state of its
// machine and every step ends.
// Shared by the fuzz entry point and the tests.

#include "Game/Weapons/Fuzz/WeaponFiringFuzzing.h"
#include "Game/Weapons/Kinds/FlamerWeapon.h"
#include "Game/Projectiles/FlamerProjectile.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Game/Environment/Flames/VQ1FlameEntity.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Properties/EntityClass.h"
#include <string>
#include <vector>

// A flamer that takes the parameters of the run when it is made.
class CFuzzFlamerWeapon : public CFlamerWeaponEntity {
public:
  static Ptr<CBaseWeaponParams> &NextParams(void) {
    static Ptr<CBaseWeaponParams> _pbwp;
    return _pbwp;
  }
  void RefreshParams(void) override {
    CFlamerWeaponEntity::RefreshParams();
    if (NextParams().Get() != nullptr) en_pbwpWeaponParams = NextParams();
  }
};

// The flames and what they set on fire, registered once in a module of the
// fuzz world's own; the flames of the fuzz world.
inline CGenericProjectileParams *wpnFuzzFlamerClasses(void) {
  static CResourceFile *_prfModule = nullptr;
  static Ptr<CGenericProjectileParams> _pgpp;
  if (_prfModule != nullptr) return _pgpp.Get();
  _prfModule = new (mdTypeOf<CResourceFile>()) CResourceFile;
  CEntityClass::RegisterInModule(new (mdTypeOf<CEntityClass>())
                                   CEntityClass("CFlamerProjectileEntity", "CFlamerProjectileProperties"),
                                 _prfModule, 0x16019);
  CEntityClass::RegisterInModule(new (mdTypeOf<CEntityClass>()) CEntityClass("CVQ1FlameEntity", "CVQ1FlameProperties"),
                                 _prfModule, 0x29010);
  _pgpp = new (mdTypeOf<CGenericProjectileParams>()) CGenericProjectileParams;
  _pgpp->bp_pmcModel = pupFuzzWorld().pfw_pmcBox;
  _pgpp->bp_bExplodesOnFirstTouch = FALSE;
  _pgpp->bp_fLifeTime = 0.5f;
  _pgpp->bp_fFlyingSpeed = 20.0f;
  return _pgpp.Get();
}

// Default flamer parameters as their file holds them, after the two choice
// bytes of fire held for a second at 30 steps a second, with the fuzz
// world's flames.
inline std::string wpnFuzzFlamerSeed(void) {
  pupFuzzDeclareTypes();
  CFlamerWeaponParams *pfwp = new (mdTypeOf<CFlamerWeaponParams>()) CFlamerWeaponParams;
  pfwp->bwp_fMinRecoilDuration = 0.1f;
  pfwp->bwp_fMaxRecoilDuration = 0.1f;
  pfwp->ngwp_petTrailParticlesTexture.pet_ctXFrames = 4;
  const std::string strParams = filFuzzObjectBytes(mdTypeOf<CFlamerWeaponParams>(), pfwp);
  obDeleteObject(pfwp);
  return std::string("\x0F\x05", 2) + strParams;
}

// Runs the bytes; -1 when they hold no flamer parameters, 0 when the
// weapon broke what must hold, 1 otherwise.
inline INDEX wpnFuzzFlamer(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < 2) return -1;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPlayerPuppetEntity *ppl = wpnFuzzPlayer();
  CPuppetFuzzScope pfs(pfw);
  CGenericProjectileParams *pgppWorld = wpnFuzzFlamerClasses();
  CFlamerWeaponParams *pfwpRead = filFuzzReadObject<CFlamerWeaponParams>(pubData + 2, ctBytes - 2);
  resRunPendingResourceTasks();
  if (pfwpRead == nullptr) return -1;
  const Ptr<CBaseWeaponParams> pbwp(pfwpRead);
  const BOOL bWorldFlames = (pubData[1] & 4) && pbwp->bwp_pgppProjectileParams.Get() == nullptr;
  if (bWorldFlames) {
    pbwp->bwp_pgppProjectileParams = Ptr<CEntityParams>(pgppWorld);
  }
  const SRandomState rsSaved = mth_rsRandom;
  const FLOAT fPeriodSaved = ren_fFlamerFiringPeriod, fLifeSaved = ren_fFlamerProjectileLifeTime;

  wpnFuzzReadyPlayer(ppl);
  CFuzzFlamerWeapon::NextParams() = pbwp;
  CBaseWeaponProperties *pprp = new (mdTypeOf<CFlamerWeaponProperties>()) CFlamerWeaponProperties;
  pprp->ep_henOwner = Handle<CEntity>(ppl);
  CFuzzFlamerWeapon *pen = memNewTypedObject<CFuzzFlamerWeapon>(mdTypeOf<CFlamerWeaponEntity>());
  wldAddEntity(pen);
  pen->OnCreate(pprp);
  obDeleteObject(pprp);
  CFuzzFlamerWeapon::NextParams() = nullptr;
  const Handle<CEntity> henWeapon(pen);
  const BOOL bSound = wpnFuzzFireHeld(ppl, pen, WI_FLAMER, pubData[0], wpnFuzzStepRate(pubData[1]), 3);
  FUZZ_CHECK(henWeapon.Get() == nullptr);
  // Every flame left goes: gathered first, as a deletion reorders the
  // world's entities.
  CWorld *pwo = wldGetCurrentWorld();
  std::vector<Handle<CEntity>> ahenLeft;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    CEntity *penLeft = pwo->wo_cenEntities[i];
    if (penLeft == nullptr || penLeft->IsBeingDeleted()) continue;
    if (dynamic_cast<CFlamerProjectileEntity *>(penLeft) != nullptr || dynamic_cast<CVQ1FlameEntity *>(penLeft) != nullptr) {
      ahenLeft.push_back(Handle<CEntity>(penLeft));
    }
  }
  for (const Handle<CEntity> &hen : ahenLeft) {
    if (CEntity *penLeft = hen.Get()) penLeft->Delete();
  }
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    FUZZ_CHECK(dynamic_cast<CFlamerProjectileEntity *>(pwo->wo_cenEntities[i]) == nullptr);
  }
  pwo->wo_psdScripting->DeleteScheduledEntities();
  // The run's file must not reach the world's flames when the stock lets it go.
  if (bWorldFlames) pbwp->bwp_pgppProjectileParams = nullptr;
  ren_fFlamerFiringPeriod = fPeriodSaved;
  ren_fFlamerProjectileLifeTime = fLifeSaved;
  mth_rsRandom = rsSaved;
  return bSound ? 1 : 0;
}
