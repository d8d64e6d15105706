#pragma once
// For the tests of projectiles: the puppet world (a solid floor whose top is
// at y = 0, walkers, solid walls, 20 ticks a second, scheduled calls run by
// the ticks), projectile models made in code (a box whose mechanism is
// "Default", optionally a bigger "Big" box, a dynamic or a translating body),
// parameters of the test's own, and a launch that creates a projectile from
// its properties as a launcher does and boots it as the world does.
//
//   class MyTest : public ProjectileWorldFixture {};
//   TEST_F(MyTest, Something) {
//     Ptr<CBaseProjectileParams> pbp = NewProjectileParams(NewProjectileModel({0.2f}));
//     CBaseProjectileProperties *pbpp = NewShot(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
//     CBaseProjectileEntity *pen = Launch(pbp.Get(), pbpp);
//   }
//
// Header only, so that the tests of every projectile kind can use it.

#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/ModelSchemeTerms.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/Projectiles/ProjectileEntity.h"
#include "Game/Projectiles/ProjectileParams.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <vector>

// The shape of a projectile model made in code.
struct SPrjModel {
  FLOAT pm_fSize = 0.2f;        // edge of the "Default" box
  FLOAT pm_fBigSize = 0.0f;     // edge of the "Big" box; 0: no "Big" mechanism
  BOOL pm_bTranslating = FALSE; // a body that only translates (3 degrees of freedom)
  BOOL pm_bDefault = TRUE;      // FALSE: the "Default" mechanism is missing
};

// A model whose mechanisms are single boxes as described.
inline Ptr<CModelConfiguration> prjtNewModel(const SPrjModel &pm) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  auto Add = [&](const char *strName, FLOAT fSize) {
    CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
    pmt->mt_idTemplateName = IDENT(strName);
    CMechanismPartTemplate &mpt = pmt->mt_mptRoot;
    mpt.mpt_idPartName = IDENT("Root");
    if (pm.pm_bTranslating) {
      mpt.mpt_pbtBody = new (mdTypeOf<CHybridBodyTemplate>()) CHybridBodyTemplate;
    } else {
      mpt.mpt_pbtBody = new (mdTypeOf<CDynamicBodyTemplate>()) CDynamicBodyTemplate;
    }
    mpt.mpt_astShapes.New(1);
    CPrimitiveHullTemplate *pht = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
    pht->pht_pdPrimitive = CPrimitiveDesc(PRT_BOX, fSize, fSize, fSize);
    mpt.mpt_astShapes[0].mst_phtHull = pht;
    pmth->mts_cmtMechanisms.Add(pmt);
  };
  if (pm.pm_bDefault) Add("Default", pm.pm_fSize);
  if (pm.pm_fBigSize > 0.0f) Add("Big", pm.pm_fBigSize);
  pmc->mc_pmthMechanisms = pmth;
  return pmc;
}

// Writes generic projectile parameters whose model (in the same file) flies
// a box of that edge, as a launcher obtains them by file name; the
// parameters as read back.
inline Ptr<CGenericProjectileParams> prjtWriteParamsFile(const char *strFile, FLOAT fSize = 0.2f) {
  CGenericProjectileParams *pgpp = new (mdTypeOf<CGenericProjectileParams>()) CGenericProjectileParams;
  pgpp->bp_pmcModel = tstBoxMechanismModel(fSize);
  CModelConfiguration *pmc = pgpp->bp_pmcModel.Get();
  Ptr<CResource> pres(pgpp);
  Ptr<CResource> presRead =
    tstWriteResourceFile(strFile, pres, {pmc->GetMesh(0), pmc->mc_pmthMechanisms.Get(), pmc});
  return Ptr<CGenericProjectileParams>(dynamic_cast<CGenericProjectileParams *>(presRead.Get()));
}

class ProjectileWorldFixture : public PuppetWorldFixture {
protected:
  std::vector<CBaseProjectileProperties *> pwt_apbpp;

  void TearDown(void) override {
    PuppetWorldFixture::TearDown();
    for (CBaseProjectileProperties *pbpp : pwt_apbpp) obDeleteObject(pbpp);
    pwt_apbpp.clear();
  }

  static Ptr<CModelConfiguration> NewProjectileModel(const SPrjModel &pm) { return prjtNewModel(pm); }
  // Parameters of the test's own (the defaults) with the model.
  static Ptr<CBaseProjectileParams> NewProjectileParams(CModelConfiguration *pmc) {
    Ptr<CBaseProjectileParams> pbp(new (mdTypeOf<CBaseProjectileParams>()) CBaseProjectileParams);
    pbp->bp_pmcModel = Ptr<CModelConfiguration>(pmc);
    return pbp;
  }
  // A shot's properties at the placement (freed by the fixture).
  CBaseProjectileProperties *NewShot(const QuatVect &qv) {
    CBaseProjectileProperties *pbpp = new (mdTypeOf<CBaseProjectileProperties>()) CBaseProjectileProperties;
    pbpp->SetPlacement(qv);
    pwt_apbpp.push_back(pbpp);
    return pbpp;
  }
  // A projectile of the class with the parameters (null: the class's file
  // decides), set up from the shot and booted when asked, in the world.
  template<class T = CBaseProjectileEntity>
  T *Launch(CBaseProjectileParams *pbp, CBaseProjectileProperties *pbpp, BOOL bBoot = TRUE) {
    return LaunchEntity(new (mdTypeOf<T>()) T, pbp, pbpp, bBoot);
  }
  // The same for an entity made by the test.
  template<class T> T *LaunchEntity(T *pen, CBaseProjectileParams *pbp, CBaseProjectileProperties *pbpp, BOOL bBoot) {
    wldAddEntity(pen);
    pen->en_pbppProjectileParams = Ptr<CBaseProjectileParams>(pbp);
    pen->OnCreate(pbpp);
    if (bBoot) pen->OnBoot();
    return pen;
  }
  // The live projectiles of the world.
  static std::vector<CBaseProjectileEntity *> LiveProjectiles(void) {
    std::vector<CBaseProjectileEntity *> apen;
    CWorld *pwo = wldGetCurrentWorld();
    for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
      auto *pen = dynamic_cast<CBaseProjectileEntity *>(pwo->wo_cenEntities[i]);
      if (pen != nullptr && !pen->IsBeingDeleted()) apen.push_back(pen);
    }
    return apen;
  }
  // The projectile's pending scheduled call and its time.
  FFunctionThunk PendingThink(CEntity *pen, Time *ptm = nullptr) { return PendingCall(pen, pen->mdGetDataType(), ptm); }
};
