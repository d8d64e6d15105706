/*
 * Builds the world in which a test fires single bullets and then reads what they did. SetUp saves
 * the global random state, decal settings, decal groups and collector, puts its own in place, and
 * makes a material whose scheme gives each effect term its own decal. Fire sends a bullet through
 * the walker's shooter; damage ends up in the list of the box that was hit, and decal requests go
 * through the collector into one static list. TearDown has to put every saved global back, since
 * later tests share them.
 */
#include "Game/Tests/Projectiles/Bullets/BulletWorld.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/Projectiles/Bullets/BulletHits.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Rendering/Decals/DecalSchemes.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>

CDataType *CBtsTarget::mdGetDataType(void) const { return mdTypeOf<CBtsTarget>(); }

// The damage is stored before the deletion, so the record is kept even for the hit that destroys
// something. Once that entity is gone the handle reads null, and later hits only add to the list.
void CBtsTarget::OnReceiveDamage(CDamage &dmg) {
  bt_admg.push_back(dmg);
  if (CEntity *pen = bt_henDeleteOnHit.Get()) pen->Delete();
}

namespace {
constexpr SDeclRecord _adrBulletWorldTest[] = {
  mdStruct<CBtsTarget>("CBtsTarget").Base("SBaseEntity"),
};

// The collector is a plain function pointer without access to a fixture object, which is why the
// list it writes to is static. It adds no targets to the array it is given; it only notes the
// request.
void BtsCollector(INDEX, CDecalConfig *pdc, const Matrix34f &mPlacement, const Box2f &, FLOAT, FLOAT,
                  const Vector2f &, CStaticStackArray<SDecalTarget> &) {
  BulletWorld::Decals().push_back(SBtsDecal{pdc, mPlacement});
}

const char *const _astrTerms[] = {"BulletHit",
                                  "ElectricityHit",
                                  "ShootThroughVertical",
                                  "ShootThroughHorizontal",
                                  "ShootThroughVertical_Skin_2",
                                  "ShootThroughHorizontal_Skin_2"};
}  // namespace
MD_DECLARE_BLOCK("BulletWorldTest", "BulletWorldTest", _adrBulletWorldTest);

// The list outlives each single test, so SetUp and TearDown both clear it. Tests also clear it
// between shots to count from zero.
std::vector<SBtsDecal> &BulletWorld::Decals(void) {
  static std::vector<SBtsDecal> ad;
  return ad;
}

void BulletWorld::SetUp(void) {
  PuppetWorldFixture::SetUp();
  // Only the first test of a run finds the module missing and declares it. Later ones declare its
  // blocks again, so that CBtsTarget is known before NewBox makes one.
  if (modFindModule("BulletWorldTest") == nullptr) mdDeclareModule("BulletWorldTest");
  else mdDeclareModuleBlocks("BulletWorldTest");
  // The state is saved before seeding. The fixed seed makes random choices repeat from test to
  // test.
  bw_rsSaved = mth_rsRandom;
  mthSetRandomSeed(1, 1);
  bw_iSkinSaved = prj_iBloodAndGoreSkin;
  prj_iBloodAndGoreSkin = 0;
  bw_bDecalsSaved = prj_bEnableDynamicDecals;
  prj_bEnableDynamicDecals = TRUE;
  bw_pfnCollectorSaved = (void *)renGetDecalCollector();
  bw_pdghSaved = renGetCurrentDecalGroups();
  bw_pdgh = new (mdTypeOf<CDecalGroupHolder>()) CDecalGroupHolder;
  const char *astrGroups[] = {"BulletHit", "ElectricityHit", "StainDecals"};
  bw_pdgh->dgh_adgcGroups.New(3);
  for (INDEX i = 0; i < 3; i++) {
    bw_pdgh->dgh_adgcGroups[i].dgc_idGroupID = IDENT(astrGroups[i]);
    bw_pdgh->dgh_adgcGroups[i].dgc_ctMaxDecals = 100;
  }
  decSetGlobalDecalGroups(bw_pdgh.Get());
  renSetUpCurrentWorldDecals();
  renSetDecalCollector(BtsCollector);
  Decals().clear();

  bw_pds = new (mdTypeOf<CDecalScheme>()) CDecalScheme;
  for (const char *strTerm : _astrTerms) {
    // Every term gets a configuration of its own, so the pointer alone tells which term a spawn
    // asked for. CountDecals and DecalOf rest on this; a shared configuration would make the terms
    // indistinguishable.
    Ptr<CDecalConfig> pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
    // Without a size the spawn does not move the decal off its placement.
    pdc->dc_vSize = Vector2f(0, 0);
    CDecalSpawnConfig *pdsc = new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig;
    pdsc->dsc_pdcDecal = pdc;
    CDecalInScheme &dis = bw_pds->ds_asdDecals.Push();
    dis.dis_idTerm = IDENT(strTerm);
    dis.dis_awdisWeightedDecals.Push().wdis_pdscDecalSpawner = pdsc;
    bw_aDecals.emplace_back(IDENT(strTerm), pdc);
  }
  bw_pjm = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
  bw_pjm->sm_pssDecalScheme = bw_pds;

  RegisterClass("CBulletTrailEntity", "CBulletTrailProperties", 9201);
  RegisterClass("CBulletEntity", "CBulletProperties", 9202);
  // The walker stands at z 4, while most tests fire from z 0 towards negative z, so their bullets
  // start in front of it and fly away from it.
  bw_penOwner = NewWalker(NewWalkerProperties(Vector3f(0, 0, 4)));
  Ticks(1);
  bw_pshe = dynamic_cast<CShooterEntity *>(bw_penOwner->en_henShooter.Get());
  ASSERT_NE(bw_pshe, nullptr);
  bw_pshe->SetBulletFiring(BT_RAY_NO_TRAIL, 1, 5, DMT_BULLET, 10.0f, 0.0f, 0.0f, 0.0f);
  // The reset allows fly-bys again, so it must come before the flag is turned off below.
  bulResetVolleyState();
  // Fly-bys are looked at only where a test asks for them.
  bulGetVolleyState().bvs_bFlyByAllowed = FALSE;
}

// The globals are pointed back at the saved values before the fixture's own objects are released,
// so none is left pointing at a dead one. The base class tears down the walls while the material
// is still held. The random state goes back last, after everything that might draw from it.
void BulletWorld::TearDown(void) {
  bulResetVolleyState();
  renSetDecalCollector((FDecalCollector *)bw_pfnCollectorSaved);
  decSetGlobalDecalGroups(bw_pdghSaved);
  prj_bEnableDynamicDecals = bw_bDecalsSaved;
  prj_iBloodAndGoreSkin = bw_iSkinSaved;
  Decals().clear();
  PuppetWorldFixture::TearDown();
  bw_aDecals.clear();
  bw_pjm = nullptr;
  bw_pds = nullptr;
  bw_pdgh = nullptr;
  mth_rsRandom = bw_rsSaved;
}

// The size is the full extent about the centre: a box at z -5 with a depth of 0.5 has its near
// face at -4.75, the figure many tests expect. The hull is linked to its entity by as_penOwner and
// activated last, when shape, material, category and place are set.
CBtsTarget *BulletWorld::NewBox(const Vector3f &vCenter, const Vector3f &vSize, const char *strCategory) {
  CBtsTarget *pen = new (mdTypeOf<CBtsTarget>()) CBtsTarget;
  wldAddEntity(pen);
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z));
  phu->SetMaterial(bw_pjm.Get(), 1.0f);
  phu->SetCollisionType(CCollisionCategory(strCategory));
  phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vCenter));
  phu->as_penOwner = pen;
  phu->Activate();
  pwf_aphuWalls.push_back(phu);
  return pen;
}

CDecalConfig *BulletWorld::DecalOf(const char *strTerm) const {
  for (const auto &d : bw_aDecals) {
    if (d.first == IDENT(strTerm)) return d.second.Get();
  }
  return nullptr;
}

INDEX BulletWorld::CountDecals(const char *strTerm) const {
  CDecalConfig *pdc = DecalOf(strTerm);
  INDEX ct = 0;
  for (const SBtsDecal &bd : Decals()) ct += bd.bd_pdc == pdc ? 1 : 0;
  return ct;
}

// The direction need not have unit length. When the result is TRUE the shooter was deleted during
// the shot, and bw_pshe must not be used again in that test.
BOOL BulletWorld::Fire(const Vector3f &vOrigin, const Vector3f &vDirection, FLOAT fMultiplier, BOOL bCheckFromOwner) {
  BOOL bGone = FALSE;
  bw_pshe->FireOneBullet(vOrigin, Normalize(vDirection), TRUE, fMultiplier, bCheckFromOwner, bGone);
  return bGone;
}
