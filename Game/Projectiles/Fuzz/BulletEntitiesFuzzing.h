#pragma once
// Any bytes as the properties of a flying bullet and of a bullet trail
// (binary or text metadata), each made into its entity in the puppets' fuzz
// world and stepped for 2 s of thinks at 20 steps a second; the bullet also
// touches a world wall at half time. Whatever the values, the entities live
// with finite numbers, every step ends, the wall stops the bullet and a
// trail is gone once its life is over. Shared by the fuzz entry point and
// the tests.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Projectiles/Bullets/BulletEntity.h"
#include "Game/Projectiles/Bullets/BulletTrailEntity.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr const char *BEF_FUZZ_MODEL = "Temp/BulletEntitiesFuzz/Bullet.mdl";
inline constexpr INDEX BEF_FUZZ_RATE = 20;

// The small box with the "Default" mechanism that the bullet's path leads
// to while bytes run; written when missing.
inline void bulFuzzWriteModel(void) {
  prjRegisterCollisionCategories();
  if (!filFileExists(BEF_FUZZ_MODEL)) {
    Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(0.05f);
    CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
    prf->SetName(BEF_FUZZ_MODEL);
    prf->AssignResourceID(pmc->GetMesh(0), -1);
    prf->AssignResourceID(pmc->mc_pmthMechanisms.Get(), -1);
    prf->AssignResourceID(pmc.Get(), -1);
    prf->SetDefaultResource(pmc.Get());
    CExceptionContext ec;
    prf->Save_t(ec);
    FUZZ_CHECK(!ec.HasException());
    // Held by the stock until the model goes: trusted, as content is.
    prf->rf_iCredentials = 3;
  }
}

// Runs the world's thinks for 2 s; fAt is called once at half time.
template<class F> void bulFuzzSteps(F fAt) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CSimulation *psim = pfw.pfw_psim;
  CScriptingDomain *psd = wldGetCurrentWorld()->wo_psdScripting;
  const Time tmStart = psim->sim_tmCurrent;
  for (INDEX iStep = 1; iStep <= 2 * BEF_FUZZ_RATE; iStep++) {
    if (iStep == BEF_FUZZ_RATE) fAt();
    psim->sim_fLastTickLength = 1.0f / (FLOAT)BEF_FUZZ_RATE;
    psim->sim_tmCurrent = tmStart + timFromTicks(iStep, BEF_FUZZ_RATE);
    timSetCurrentTime(psim->sim_tmCurrent);
    psd->Step();
    psd->DeleteScheduledEntities();
  }
}

inline void bulFuzzFly(CBulletProperties *pbp) {
  CBulletEntity *pen = new (mdTypeOf<CBulletEntity>()) CBulletEntity;
  wldAddEntity(pen);
  pen->OnCreate(pbp);
  FUZZ_CHECK(std::isfinite(pen->en_fVelocity) && std::isfinite(pen->en_fMaxDistance));
  const QuatVect qv = pen->GetPlacement();
  FUZZ_CHECK(std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z));
  const Handle<CEntity> hen(pen);
  CPrimitiveHull *phuWall = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phuWall->as_ulFlags |= ASF_OWNERLESS;
  phuWall->SetShape(CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 1.0f));
  phuWall->SetCollisionType(CCollisionCategory("solid"));
  CPrimitiveHull *phuOwn = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phuOwn->as_ulFlags |= ASF_OWNERLESS;
  phuOwn->SetCollisionType(CCollisionCategory("projectile_bullet"));
  bulFuzzSteps([&] {
    CBulletEntity *penLive = dynamic_cast<CBulletEntity *>(hen.Get());
    if (penLive == nullptr) return;
    SContactNotification cn;
    cn.cn_phuThis = phuOwn;
    cn.cn_phuOther = phuWall;
    cn.cn_vPoint = penLive->GetPlacement().v;
    cn.cn_vNormal = Vector3f(0, 0, 1);
    penLive->OnTouch(cn);
  });
  // A world wall stops every bullet, with a body or without.
  FUZZ_CHECK(hen.Get() == nullptr);
  phuWall->DeleteSubtree();
  phuOwn->DeleteSubtree();
  if (CEntity *penLive = hen.Get()) penLive->Delete();
}

inline void bulFuzzTrail(CBulletTrailProperties *pbtp) {
  CBulletTrailEntity *pen = new (mdTypeOf<CBulletTrailEntity>()) CBulletTrailEntity;
  wldAddEntity(pen);
  pen->OnCreate(pbtp);
  const Handle<CEntity> hen(pen);
  FLOAT fLife = 0.0f;
  if (CBulletTrailRenderable *pbtr = pen->en_hreBulletTrail.Get()) {
    fLife = pbtr->GetLifeTime();
    FUZZ_CHECK(std::isfinite(fLife) && fLife >= 0.0f);
    FUZZ_CHECK(std::isfinite(pbtr->btr_fTargetDistance) && pbtr->btr_fTargetDistance >= 0.0f);
    FUZZ_CHECK(pbtr->btr_bttBulletTrailType >= BTT_STATIC && pbtr->btr_bttBulletTrailType <= BTT_ELECTRICITY);
  }
  bulFuzzSteps([] {});
  FUZZ_CHECK(hen.Get() == nullptr || fLife > 1.9f);
  if (CEntity *penLive = hen.Get()) penLive->Delete();
}

// Runs the bytes as either properties; how many of the two they held.
inline INDEX bulFuzzBulletEntities(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  bulFuzzWriteModel();
  // The model's path is mapped only while the bytes run.
  const BOOL bMapped = resGetReplaceHistoryCount() == 0;
  if (bMapped) resAddFileNameReplacement(strSkipFileNameMarker(bul_strBulletModel), BEF_FUZZ_MODEL);
  INDEX ctHeld = 0;
  if (CBulletProperties *pbp = filFuzzReadObject<CBulletProperties>(pubData, ctBytes)) {
    resRunPendingResourceTasks();
    bulFuzzFly(pbp);
    obDeleteObject(pbp);
    ctHeld++;
  }
  if (CBulletTrailProperties *pbtp = filFuzzReadObject<CBulletTrailProperties>(pubData, ctBytes)) {
    resRunPendingResourceTasks();
    bulFuzzTrail(pbtp);
    obDeleteObject(pbtp);
    ctHeld++;
  }
  if (bMapped) resClearReplaceHistory();
  return ctHeld;
}

// The seeds: a bullet of reach 50 at 100 m/s, a moving trail.
inline std::string bulFuzzBulletSeed(void) {
  pupFuzzDeclareTypes();
  CBulletProperties *pbp = new (mdTypeOf<CBulletProperties>()) CBulletProperties;
  pbp->ep_fMaxDistance = 50.0f;
  pbp->ep_fVelocity = 100.0f;
  pbp->ep_fDamage = 10.0f;
  const std::string str = filFuzzObjectBytes(mdTypeOf<CBulletProperties>(), pbp);
  obDeleteObject(pbp);
  return str;
}
inline std::string bulFuzzTrailSeed(void) {
  pupFuzzDeclareTypes();
  CBulletTrailProperties *pbtp = new (mdTypeOf<CBulletTrailProperties>()) CBulletTrailProperties;
  pbtp->ep_bttBulletTrailType = BTT_MOVING;
  pbtp->ep_fTargetDistance = 20.0f;
  const std::string str = filFuzzObjectBytes(mdTypeOf<CBulletTrailProperties>(), pbtp);
  obDeleteObject(pbtp);
  return str;
}
