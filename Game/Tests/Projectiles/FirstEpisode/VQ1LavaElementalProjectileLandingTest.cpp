// Where a lava elemental's projectile lands: flat ground makes a smaller
// elemental facing the projectile's heading and set on the foe; walls,
// slopes and steps make none.
#include "Game/Tests/PuppetKinds/FirstEpisode/LavaElemental/LavaElementalWorld.h"
#include "Game/Tests/Projectiles/ProjectileTestSupport.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {

// Sets off lava elemental projectiles by hand at chosen points and normals, and counts the
// elemental puppets in the world before and after. SetUp prepares the projectile parameters,
// puppet parameters and behavior that NewProjectile puts into each record. Explode then calls
// DoExplosion without any flight, and Elementals shows whether a puppet was made. NewHull adds
// scenery for the step cases, and the last test asks IsFlatLandingSpot directly.
constexpr const char *LPL_PARAMS_FILE = "Temp/LavaLanding/Projectile.ep";
// The projectile's box: 0.5 m, so the landing tolerance is 0.05 m and the
// corners are probed 0.3 m out.
constexpr FLOAT LPL_BOX = 0.5f;

class LavaProjectileLanding : public LavaElementalWorldFixture {
protected:
  Ptr<CGenericProjectileParams> lpl_pgpp;
  Ptr<CPuppetParams> lpl_ppp;
  Ptr<CCharacterBehavior> lpl_pcb;
  std::vector<CPrimitiveHull *> lpl_aphu;

  void SetUp(void) override {
    LavaElementalWorldFixture::SetUp();
    RegisterClass("CVQ1LavaElementalPuppetEntity", "CVQ1LavaElementalPuppetProperties", 9721);
    RegisterClass("CFoeManagerEntity", "CFoeManagerProperties", 9722);
    lpl_pgpp = prjtWriteParamsFile(LPL_PARAMS_FILE, LPL_BOX);
    // The elemental's parameters carry its model, as the game's files do.
    CVQ1LavaElementalPuppetProperties *ppr = NewElementalProperties("LavaElementalSmall", LES_NORMAL);
    lpl_ppp = ppr->ep_pppPuppetParams;
    lpl_ppp->pp_pbpBody.pbp_pmcModel = lww_pmcCapsule;
    lpl_pcb = Ptr<CCharacterBehavior>(new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior);
  }
  // The hulls go first, while the wall entities that own them still exist in the world. The
  // resource references are dropped before the base tears the world down, and the parameters file
  // is deleted last, when the fixture no longer holds what was written to it.
  void TearDown(void) override {
    for (CPrimitiveHull *phu : lpl_aphu) phu->DeleteSubtree();
    lpl_aphu.clear();
    lpl_ppp = nullptr;
    lpl_pcb = nullptr;
    lpl_pgpp = nullptr;
    LavaElementalWorldFixture::TearDown();
    CExceptionContext ec;
    if (filFileExists(LPL_PARAMS_FILE)) filDeleteFile_t(ec, LPL_PARAMS_FILE);
  }

  // A projectile resting with its box's centre at the position.
  CVQ1LavaElementalProjectileEntity *NewProjectile(const Vector3f &vPosition, const Vector3f &vAngles,
                                                   BOOL bPuppetParams = TRUE) {
    CVQ1LavaElementalProjectileProperties *pepp =
      new (mdTypeOf<CVQ1LavaElementalProjectileProperties>()) CVQ1LavaElementalProjectileProperties;
    pepp->ep_pgppProjectileParams = lpl_pgpp;
    // With FALSE the record keeps whatever puppet parameters it was created with; the case without
    // parameters relies on this.
    if (bPuppetParams) pepp->ep_pppPuppetParams = lpl_ppp;
    pepp->ep_pcbCharacterBehavior = lpl_pcb;
    pepp->SetPlacement(QuatVect(mthAnglesToQuaternion(vAngles), vPosition));
    // The cast gives null both when no entity was made and when it is of another class, so callers
    // assert on the result before using it.
    auto *pen = dynamic_cast<CVQ1LavaElementalProjectileEntity *>(pepp->CreateEntity());
    obDeleteObject(pepp);
    return pen;
  }
  // A static hull of the category, gone at the end.
  CPrimitiveHull *NewHull(const Vector3f &vCenter, const Vector3f &vSize, const char *strCategory) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z));
    phu->SetCollisionType(CCollisionCategory(strCategory));
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vCenter));
    // The owner is a tiny wall 50 m down, far from the ground the projectiles land on, so that
    // only the hull itself can act as the step.
    phu->as_penOwner = NewWall(Vector3f(0, -50, 0), Vector3f(0.1f, 0.1f, 0.1f));
    phu->Activate();
    lpl_aphu.push_back(phu);
    return phu;
  }
  std::vector<CVQ1LavaElementalPuppetEntity *> Elementals(void) {
    std::vector<CVQ1LavaElementalPuppetEntity *> apen;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      auto *pen = dynamic_cast<CVQ1LavaElementalPuppetEntity *>(ecf_pwo->wo_cenEntities[i]);
      // An entity marked for deletion can still be in the container, so it is left out of the
      // count. Container order is kept, which lets a test take the newest elemental from the back.
      if (pen != nullptr && !pen->IsBeingDeleted()) apen.push_back(pen);
    }
    return apen;
  }
  // Walks the aspect tree depth first and goes on below a hull as well, so nested hulls are found
  // too. A null root adds nothing.
  static void FindHulls(CAspect *pas, std::vector<CPrimitiveHull *> &aphu) {
    if (pas == nullptr) return;
    if (CPrimitiveHull *phu = dynamic_cast<CPrimitiveHull *>(pas)) aphu.push_back(phu);
    for (CAspect *pasChild = pas->as_pasFirstChild; pasChild != nullptr; pasChild = pasChild->as_pasNextSibling) {
      FindHulls(pasChild, aphu);
    }
  }
  // The empty handles name no struck aspect or entity, and the last two vectors stay straight down
  // even for the wall case. Only the point and the normal tell one landing from another.
  static void Explode(CVQ1LavaElementalProjectileEntity *pen, const Vector3f &vPoint, const Vector3f &vNormal) {
    pen->DoExplosion(Handle<CAspect>(), Handle<CEntity>(), vPoint, vNormal, Vector3f(0, -1, 0), Vector3f(0, -1, 0));
  }
};

TEST_F(LavaProjectileLanding, LevelGroundMakesOneElementalFacingTheHeadingAndSetOnTheFoe) {
  CVQ1LavaElementalPuppetEntity *penFoe = NewElemental(NewElementalProperties("LavaElementalBig", LES_NORMAL));
  penFoe->OnBoot();
  Steps(1);
  CBrainEntity *pbrFoe = penFoe->GetBrain();
  ASSERT_NE(pbrFoe, nullptr);
  // The foe is an elemental itself and is already in this count, so the test looks for one more
  // rather than for exactly one.
  const INDEX ctBefore = (INDEX)Elementals().size();

  // The centre is half a box height up, at 0.25 m, so the box rests on y = 0. Pitch and bank are
  // set as well as heading, to show that the new elemental takes over only the heading.
  CVQ1LavaElementalProjectileEntity *pen = NewProjectile(Vector3f(3, LPL_BOX / 2, 2), Vector3f(0.7f, -0.4f, 0.2f));
  ASSERT_NE(pen, nullptr);
  // The foe handed over is the brain entity, not its puppet, and the same brain is expected in the
  // new elemental's foe manager.
  pen->en_henFoe = pbrFoe;
  Explode(pen, Vector3f(3, 0, 2), Vector3f(0, 1, 0));
  const std::vector<CVQ1LavaElementalPuppetEntity *> apen = Elementals();
  ASSERT_EQ((INDEX)apen.size(), ctBefore + 1);
  CVQ1LavaElementalPuppetEntity *penNew = apen.back();
  EXPECT_EQ(penNew->en_lesCurrentState, LES_PROJECTILE);
  EXPECT_FALSE(penNew->en_bAddedToKilledCount);
  EXPECT_EQ(penNew->en_pppPuppetParams.Get(), lpl_ppp.Get());
  // The height expected is that of the explosion point, 0, and not the 0.25 m of the projectile's
  // centre.
  const QuatVect qv = penNew->en_qvOriginalPlacement;
  EXPECT_NEAR(qv.v.x, 3.0f, 1e-4f);
  EXPECT_NEAR(qv.v.y, 0.0f, 1e-4f);
  EXPECT_NEAR(qv.v.z, 2.0f, 1e-4f);
  const Vector3f vAngles = mthMatrixToAngles(mthQuaternionToMatrix(qv.q));
  EXPECT_NEAR(vAngles.x, 0.7f, 1e-4f);
  EXPECT_NEAR(vAngles.y, 0.0f, 1e-4f);
  EXPECT_NEAR(vAngles.z, 0.0f, 1e-4f);
  // The foe with hostility 2, kept until lost.
  CBrainEntity *pbr = penNew->GetBrain();
  ASSERT_NE(pbr, nullptr);
  CFoeManagerEntity *pfm = pbr->GetFoeManager();
  ASSERT_NE(pfm, nullptr);
  EXPECT_EQ(pfm->en_henFoe.Get(), pbrFoe);
  EXPECT_EQ((INDEX)pfm->en_fhFoeHostility, 2);
  EXPECT_EQ(pfm->en_fAutoLoseFoePeriod, -1.0f);
}

TEST_F(LavaProjectileLanding, WallsSlopesStepsAndMissingParametersMakeNone) {
  struct SCase {
    const char *strName;
    Vector3f vNormal;
    FLOAT fStepUnderCorner;  // height of a block under the +x/+z corner; 0 none
    BOOL bPuppetParams;
    BOOL bCreates;
  };
  // The normals keep unit length: for y = 0.94 the x part is sqrt(1 - 0.8836), about 0.341, and
  // for 0.96 it is 0.28. The two values lie on either side of the 0.95 limit. Only the normal is
  // tilted in these cases; the ground is not.
  const FLOAT fSlope = 0.94f;
  const SCase acs[] = {
    {"level", Vector3f(0, 1, 0), 0.0f, TRUE, TRUE},
    {"wall", Vector3f(-1, 0, 0), 0.0f, TRUE, FALSE},
    {"slope just under 0.95", Vector3f(std::sqrt(1 - fSlope * fSlope), fSlope, 0), 0.0f, TRUE, FALSE},
    {"slope of 0.96", Vector3f(std::sqrt(1 - 0.96f * 0.96f), 0.96f, 0), 0.0f, TRUE, TRUE},
    {"step of a fifth of the box height", Vector3f(0, 1, 0), 0.2f * LPL_BOX, TRUE, FALSE},
    {"step of a twentieth", Vector3f(0, 1, 0), 0.05f * LPL_BOX, TRUE, TRUE},
    {"no puppet parameters", Vector3f(0, 1, 0), 0.0f, FALSE, FALSE},
  };
  FLOAT fX = 0.0f;
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.strName);
    // Each case gets its own spot 10 m further along x, clear of the blocks and elementals that
    // earlier cases left behind.
    fX += 10.0f;
    if (cs.fStepUnderCorner > 0.0f) {
      // The block reaches from 0.25 to 0.35 m on both axes and so covers the corner probed at 0.3
      // m. Its height is 0.1 m for the fifth, above the 0.05 m tolerance, and 0.025 m for the
      // twentieth, below it.
      NewHull(Vector3f(fX + 0.3f, cs.fStepUnderCorner / 2, 0.3f), Vector3f(0.1f, cs.fStepUnderCorner, 0.1f),
              "solid");
    }
    CVQ1LavaElementalProjectileEntity *pen = NewProjectile(Vector3f(fX, LPL_BOX / 2, 0), Vector3f(0, 0, 0),
                                                           cs.bPuppetParams);
    ASSERT_NE(pen, nullptr);
    // Counted anew for each case, because elementals made by earlier cases stay in the world.
    const INDEX ctBefore = (INDEX)Elementals().size();
    Explode(pen, Vector3f(fX, 0, 0), cs.vNormal);
    EXPECT_EQ((INDEX)Elementals().size(), ctBefore + (cs.bCreates ? 1 : 0));
  }
}

TEST_F(LavaProjectileLanding, ABoxWithoutHeightNeverLands) {
  CVQ1LavaElementalProjectileEntity *pen = NewProjectile(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(pen->en_pmch, nullptr);
  // Squashed flat: the mechanism's box keeps its width and loses its height.
  std::vector<CPrimitiveHull *> aphu;
  FindHulls(pen->en_pmch->GetPartAspect(0), aphu);
  ASSERT_FALSE(aphu.empty());
  for (CPrimitiveHull *phu : aphu) phu->SetShape(CPrimitiveDesc(PRT_BOX, LPL_BOX, 0.0f, LPL_BOX));
  Box3f box;
  pen->en_pmch->GetBoundingBox(box);
  // This confirms that the flattened hulls really gave a box of no height; otherwise the check
  // below would be made on an ordinary box.
  ASSERT_EQ(box.Size().y, 0.0f);
  // The point and direction would suit level ground, so the refusal comes from the box. A
  // tolerance of a tenth of the height shrinks to 0 with it.
  EXPECT_FALSE(pen->IsFlatLandingSpot(Vector3f(0, 0, 0), Vector3f(0, -1, 0)));
}

}  // namespace
