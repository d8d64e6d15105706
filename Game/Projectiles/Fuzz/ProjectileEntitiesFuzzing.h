#pragma once
// Any bytes as the parameters of a generic projectile or as the properties
// of its shot (binary or text metadata). What they hold is launched (the
// other record at its defaults, the fuzz world's box as the model when the
// parameters name none) as two projectiles in the puppets' fuzz world, with
// a game information and a puppet beside them. They fly for a second at 20
// steps a second; at half time each touches a solid wall, the puppet and
// the other projectile; then each is shot down and exploded, and the world
// runs on until their removals are due. Whatever the values, the numbers
// stay finite, every step ends and every projectile that was set up with
// its model is gone at the end. Shared by the fuzz entry point and the
// tests.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr INDEX PEF_FUZZ_RATE = 20;
// Past the longest removal: 2 s and a trail's longest dying time.
inline constexpr INDEX PEF_FUZZ_REMOVAL_SECONDS = 63;

// What the projectiles meet, made once and kept for the process.
struct SProjectileFuzzScene {
  CGameInfoEntity *pfs_pgie = nullptr;
  Handle<CPuppetEntity> pfs_hpupPuppet;
  CPrimitiveHull *pfs_phuWall = nullptr;
  CPrimitiveHull *pfs_phuPuppet = nullptr;
  Ptr<CJorrMaterial> pfs_pjm;
};

inline BOOL prjFuzzFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline CPrimitiveHull *prjFuzzNewHull(CEntity *penOwner, const char *strCategory) {
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 1.0f));
  phu->SetCollisionType(CCollisionCategory(strCategory));
  phu->as_penOwner = penOwner;
  return phu;
}

// The scene in the fuzz world (the world current); the puppet is made
// again when an explosion killed it.
inline SProjectileFuzzScene &prjFuzzScene(SPuppetFuzzWorld &pfw) {
  static SProjectileFuzzScene *ppfs = nullptr;
  if (ppfs == nullptr) {
    prjRegisterCollisionCategories();
    ppfs = new SProjectileFuzzScene;
    // Another entry point may have given the world its game information.
    ppfs->pfs_pgie = pfw.pfw_pwie->en_henGameInfoEntity.Get();
    if (ppfs->pfs_pgie == nullptr) {
      ppfs->pfs_pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
      wldAddEntity(ppfs->pfs_pgie);
      ppfs->pfs_pgie->OnCreate(nullptr);
      pfw.pfw_pwie->en_henGameInfoEntity = ppfs->pfs_pgie;
    }
    ppfs->pfs_phuWall = prjFuzzNewHull(ppfs->pfs_pgie, "solid");
    ppfs->pfs_pjm = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
  }
  if (ppfs->pfs_hpupPuppet.Get() == nullptr) {
    CPuppetProperties *ppp = new (mdTypeOf<CPuppetProperties>()) CPuppetProperties;
    ppp->ep_pmcInstanceModel = pfw.pfw_pmcBox;
    ppp->ep_pppPuppetParams = pfw.pfw_pppParams;
    ppp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, -5)));
    CPuppetEntity *pen = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
    wldAddEntity(pen);
    // Not booted: it only stands there.
    pen->OnCreate(ppp);
    obDeleteObject(ppp);
    ppfs->pfs_hpupPuppet = Handle<CPuppetEntity>(pen);
    if (ppfs->pfs_phuPuppet != nullptr) ppfs->pfs_phuPuppet->DeleteSubtree();
    ppfs->pfs_phuPuppet = prjFuzzNewHull(pen, "character");
  }
  return *ppfs;
}

// Runs the world's thinks for ctSteps steps of the rate; fAt is called
// before the step iAt.
template<class F> void prjFuzzSteps(INDEX ctSteps, INDEX iRate, INDEX iAt, F fAt) {
  CSimulation *psim = pupFuzzWorld().pfw_psim;
  CScriptingDomain *psd = wldGetCurrentWorld()->wo_psdScripting;
  const Time tmStart = psim->sim_tmCurrent;
  for (INDEX iStep = 1; iStep <= ctSteps; iStep++) {
    if (iStep == iAt) fAt();
    psim->sim_fLastTickLength = 1.0f / (FLOAT)iRate;
    psim->sim_tmCurrent = tmStart + timFromTicks(iStep, iRate);
    timSetCurrentTime(psim->sim_tmCurrent);
    psd->Step();
    psd->DeleteScheduledEntities();
  }
}

// A touch of the projectile with the hull, as the physics reports it.
inline void prjFuzzTouch(CGenericProjectileEntity *pen, CHull *phuThis, CHull *phuOther, CMaterialAttributes *pma) {
  SContactNotification cn;
  cn.cn_phuThis = phuThis;
  cn.cn_phuOther = phuOther;
  cn.cn_pmaOther = pma;
  pen->GetLinearVelocity(cn.cn_vVelocityThis);
  cn.cn_vPoint = pen->GetPlacement().v;
  const Vector3f vDir = prjSafeNormalize(cn.cn_vVelocityThis);
  cn.cn_vNormal = Length(vDir) > 0.5f ? vDir : Vector3f(0, -1, 0);
  pen->OnTouch(cn);
}

// The two projectiles of the records through their whole life.
inline void prjFuzzFly(SPuppetFuzzWorld &pfw, CGenericProjectileParams *pgpp, CGenericProjectileProperties *pprp) {
  SProjectileFuzzScene &pfs = prjFuzzScene(pfw);
  if (pgpp->bp_pmcModel.Get() == nullptr) pgpp->bp_pmcModel = pfw.pfw_pmcBox;
  pprp->ep_pgppProjectileParams = Ptr<CEntityParams>(pgpp);
  std::vector<Handle<CEntity>> ahen;
  std::vector<BOOL> abModel;
  std::vector<CPrimitiveHull *> aphu;
  for (INDEX i = 0; i < 2; i++) {
    CGenericProjectileEntity *pen = new (mdTypeOf<CGenericProjectileEntity>()) CGenericProjectileEntity;
    wldAddEntity(pen);
    pen->OnCreate(pprp);
    pen->OnBoot();
    FUZZ_CHECK(prjFuzzFinite(pen->GetPlacement().v));
    Vector3f vVelocity;
    pen->GetLinearVelocity(vVelocity);
    FUZZ_CHECK(prjFuzzFinite(vVelocity));
    ahen.emplace_back(pen);
    abModel.push_back(pen->en_pre != nullptr);
    aphu.push_back(prjFuzzNewHull(pen, pen->GetCollisionCategory().GetName()));
  }
  const auto Live = [&](INDEX i) { return dynamic_cast<CGenericProjectileEntity *>(ahen[i].Get()); };
  prjFuzzSteps(PEF_FUZZ_RATE, PEF_FUZZ_RATE, PEF_FUZZ_RATE / 2, [&] {
    for (INDEX i = 0; i < 2; i++) {
      CHull *aphuOther[3] = {pfs.pfs_phuWall, pfs.pfs_hpupPuppet.Get() != nullptr ? pfs.pfs_phuPuppet : nullptr,
                             aphu[1 - i]};
      for (CHull *phuOther : aphuOther) {
        CGenericProjectileEntity *pen = Live(i);
        if (pen == nullptr || phuOther == nullptr) continue;
        prjFuzzTouch(pen, aphu[i], phuOther, pfs.pfs_pjm.Get());
      }
    }
  });
  for (INDEX i = 0; i < 2; i++) {
    if (CGenericProjectileEntity *pen = Live(i)) {
      CDamage dmg;
      dmg.dmg_slAmount = DMG_KILL_AMOUNT;
      dmg.dmg_eType = DMT_PIERCING;
      dmg.dmg_idWeapon = IDENT("Cannon");
      pen->ReceiveDamage(dmg);
    }
    if (CGenericProjectileEntity *pen = Live(i)) {
      FUZZ_CHECK(std::isfinite(pen->en_fLaunchVelocity) && std::isfinite(pen->en_fFireingPower));
      pen->Explode();
    }
  }
  prjFuzzSteps(PEF_FUZZ_REMOVAL_SECONDS, 1, 0, [] {});
  for (INDEX i = 0; i < 2; i++) {
    // Set up with its model, a projectile removes itself after exploding;
    // one whose set-up stopped early stays inert until deleted.
    if (abModel[i]) FUZZ_CHECK(ahen[i].Get() == nullptr);
    if (CEntity *pen = ahen[i].Get()) pen->Delete();
    aphu[i]->DeleteSubtree();
  }
  wldGetCurrentWorld()->wo_psdScripting->DeleteScheduledEntities();
}

// Runs the bytes as either record; how many of the two they held.
inline INDEX prjFuzzGenericProjectiles(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  INDEX ctHeld = 0;
  Ptr<CGenericProjectileParams> pgpp(filFuzzReadObject<CGenericProjectileParams>(pubData, ctBytes));
  CGenericProjectileProperties *pprp = filFuzzReadObject<CGenericProjectileProperties>(pubData, ctBytes);
  // Damaged files may name others to load: those loads end here.
  resRunPendingResourceTasks();
  if (pgpp.Get() != nullptr) ctHeld++;
  if (pprp != nullptr) ctHeld++;
  if (ctHeld == 0) return 0;
  if (pgpp.Get() == nullptr) pgpp = new (mdTypeOf<CGenericProjectileParams>()) CGenericProjectileParams;
  if (pprp == nullptr) {
    pprp = new (mdTypeOf<CGenericProjectileProperties>()) CGenericProjectileProperties;
    pprp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
  }
  prjFuzzFly(pfw, pgpp.Get(), pprp);
  obDeleteObject(pprp);
  return ctHeld;
}

// The seeds: a physical cannon ball with health and both effect terms, and
// a fast shot of it with some power.
inline std::string prjFuzzParamsSeed(void) {
  pupFuzzDeclareTypes();
  Ptr<CGenericProjectileParams> pgpp(new (mdTypeOf<CGenericProjectileParams>()) CGenericProjectileParams);
  pgpp->gpp_slHealth = 30;
  pgpp->gpp_idHitEffectTerm = IDENT("Bump");
  pgpp->gpp_idRollEffectTerm = IDENT("Roll");
  pgpp->gpp_sprtProjectileType = SPRT_CANNON;
  pgpp->bp_slDirectDamage = 40;
  pgpp->bp_slAreaDamage = 20;
  pgpp->bp_fDamageHotspot = 2.0f;
  pgpp->bp_fDamageFalloff = 6.0f;
  return filFuzzObjectBytes(mdTypeOf<CGenericProjectileParams>(), pgpp.Get());
}
inline std::string prjFuzzShotSeed(void) {
  pupFuzzDeclareTypes();
  CGenericProjectileProperties *pprp = new (mdTypeOf<CGenericProjectileProperties>()) CGenericProjectileProperties;
  pprp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
  pprp->bpp_fFireingPower = 0.5f;
  pprp->bpp_fLaunchVelocity = 60.0f;
  pprp->bpp_fStretch = 2.0f;
  const std::string str = filFuzzObjectBytes(mdTypeOf<CGenericProjectileProperties>(), pprp);
  obDeleteObject(pprp);
  return str;
}
