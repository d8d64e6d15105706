// Bone pose queries: the bones of a model hierarchy as matrices, lengths,
// boxes and single placements, without drawing.
#include "Engine/Model/Precache/BonePoses.h"
#include "Engine/Model/Precache/ModelInstanceCache.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Model/Tests/Precache/TwoBoneModel.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include <gtest/gtest.h>

namespace {

// A skeleton of bones at rest with identity rotations: name, parent,
// position (relative and absolute) and length.
struct SBptBone {
  // An empty parent name marks the root.
  const char *strName, *strParent;
  Vector3f vRelative, vAbsolute;
  FLOAT fLength;
};

Ptr<CModelConfiguration> BptModel(std::initializer_list<SBptBone> abones) {
  Ptr<CSkeleton> psk = CSkeleton::CreateObject();
  psk->skl_aslodSkeletonLODs.New(1);
  CSkeletonLOD &slod = psk->skl_aslodSkeletonLODs[0];
  // The single level of detail reaches far enough to apply at any distance these tests have.
  slod.slod_fMaxDistance = 1e9f;
  for (const SBptBone &b : abones) {
    // The helper returns the bone it has added, and the length is filled in through that
    // reference.
    tbmAddBone(slod, b.strName, b.strParent, b.vRelative, b.vAbsolute).sb_fLength = b.fLength;
  }
  // Called once all bones are in, since data derived earlier would not know the later ones.
  psk->RebuildDerivedData();
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->mc_psklSkeletion = psk;
  // The set provides the "Bend" animation that the last test plays.
  pmc->GetAnimHost()->AddAnimSet(tbmAnimSet());
  return pmc;
}

// "Root" of length 2 at the origin, "Arm" of length 1 one unit up.
Ptr<CModelConfiguration> BptTwoBones(void) {
  // The root is at the origin without rotation, so the arm's relative and absolute positions are
  // the same.
  return BptModel({{"Root", "", Vector3f(0, 0, 0), Vector3f(0, 0, 0), 2.0f},
                   {"Arm", "Root", Vector3f(0, 1, 0), Vector3f(0, 1, 0), 1.0f}});
}

void BptExpectNear(const Vector3f &v, const Vector3f &vExpected, const char *strWhat) {
  // The small tolerance allows for rounding in the matrix products.
  EXPECT_NEAR(v.x, vExpected.x, 1e-5f) << strWhat;
  EXPECT_NEAR(v.y, vExpected.y, 1e-5f) << strWhat;
  EXPECT_NEAR(v.z, vExpected.z, 1e-5f) << strWhat;
}

void BptExpectBox(const Box3f &box, const Vector3f &vMin, const Vector3f &vMax, const char *strWhat) {
  BptExpectNear(box.Min(), vMin, strWhat);
  BptExpectNear(box.Max(), vMax, strWhat);
}

class BonePoses : public CAnimTestFixture {
protected:
  SPrecacheSettings bpt_psSaved;
  void SetUp() override {
    CAnimTestFixture::SetUp();
    // The settings are global, so they are saved before the defaults replace them, and TearDown
    // puts them back for other tests.
    bpt_psSaved = mdl_psPrecacheSettings;
    svcStartConsole();
    svcStartModelCache();
    mdl_psPrecacheSettings = SPrecacheSettings();
    mdlClearPrecacheTables();
    // The clock starts at 0, the time at which the last test starts its animation queue.
    SetNow(0.0);
  }
  void TearDown() override {
    // TearDown undoes SetUp in reverse: the tables are cleared while the cache service still runs,
    // and the base fixture goes last.
    mdlClearPrecacheTables();
    svcStopModelCache();
    svcStopConsole();
    mdl_psPrecacheSettings = bpt_psSaved;
    CAnimTestFixture::TearDown();
  }
};

}  // namespace

TEST_F(BonePoses, AOneBoneModelGivesEmptyArraysAndBoxes) {
  CModelInstance mi;
  // A hierarchy with a single bone counts as having no bones to show, even though this one has a
  // length of 3.
  mi.SetConfiguration(BptModel({{"Only", "", Vector3f(0, 0, 0), Vector3f(0, 0, 0), 3.0f}}));
  CStaticStackArray<Matrix34f> amBones;
  CStaticStackArray<FLOAT> afLengths;
  // The arrays start with an entry each, and the boxes below with a size, so the empty results
  // show that the calls clear what they are given and do not merely add nothing.
  amBones.Push() = Matrix34f::Identity();
  afLengths.Push() = 5.0f;
  GetBonesRelAndLen(&mi, SModelRenderParams(), amBones, afLengths);
  EXPECT_EQ(amBones.Count(), 0);
  EXPECT_EQ(afLengths.Count(), 0);
  Box3f boxTop(0, 0, 0, 1, 1, 1), boxAll(0, 0, 0, 1, 1, 1);
  GetBonesBoundingBox(&mi, SModelRenderParams(), boxTop, boxAll);
  EXPECT_EQ(boxTop, Box3f::Empty());
  EXPECT_EQ(boxAll, Box3f::Empty());
  EXPECT_EQ(mdlGetPrecachedSurfaceCount(), 0);  // the tables are left clear
}

TEST_F(BonePoses, BonesAtRestGiveTheirHeadsAndTails) {
  CModelInstance mi;
  mi.SetConfiguration(BptTwoBones());
  CStaticStackArray<Matrix34f> amBones;
  CStaticStackArray<FLOAT> afLengths;
  GetBonesRelAndLen(&mi, SModelRenderParams(), amBones, afLengths);
  ASSERT_EQ(amBones.Count(), 2);
  ASSERT_EQ(afLengths.Count(), 2);
  EXPECT_EQ(afLengths[0], 2.0f);
  EXPECT_EQ(afLengths[1], 1.0f);
  // The root of length 2 at the identity: head at the origin, tail 2 along -z.
  EXPECT_EQ(amBones[0], Matrix34f::Identity());
  BptExpectNear(amBones[0].Translation(), Vector3f(0, 0, 0), "root head");
  // A bone lies along -z of its own matrix, so the tail is the point (0, 0, -length) put through
  // that matrix.
  BptExpectNear(amBones[0].TransformPoint(Vector3f(0, 0, -afLengths[0])), Vector3f(0, 0, -2), "root tail");
  BptExpectNear(amBones[1].Translation(), Vector3f(0, 1, 0), "arm head");

  // The box of heads and tails: (0, 0, 0), (0, 0, -2), (0, 1, 0), (0, 1, -1).
  Box3f boxTop, boxAll;
  GetBonesBoundingBox(&mi, SModelRenderParams(), boxTop, boxAll);
  // The lowest z, -2, comes from the root's tail and the highest y, 1, from the arm's head and
  // tail.
  BptExpectBox(boxTop, Vector3f(0, 0, -2), Vector3f(0, 1, 0), "top");
  // Without child models the box of the whole hierarchy is that of the top model.
  EXPECT_EQ(boxAll, boxTop);

  CStaticStackArray<SBonePlacement> abp;
  mdlGetAbsoluteBonePlacements(&mi, abp);
  ASSERT_EQ(abp.Count(), 2);
  EXPECT_EQ(abp[0].bp_idName, IDENT("Root"));
  EXPECT_EQ(abp[1].bp_idName, IDENT("Arm"));
  EXPECT_EQ(abp[1].bp_fLength, 1.0f);
  BptExpectNear(abp[1].bp_mPlacement.Translation(), Vector3f(0, 1, 0), "arm placement");
  EXPECT_EQ(mdlGetPrecachedSurfaceCount(), 0);
}

TEST_F(BonePoses, AChildsBonesFollowItsParentsAndExtendOnlyTheWholeBox) {
  Ptr<CModelConfiguration> pmc = BptTwoBones();
  // The hat is the same two-bone model, hung on the arm. The arm's head is at y = 1 and the offset
  // adds 1, so the hat's root is at y = 2, and its own arm is one higher at 3.
  CModelConfigChild *pmcc = tbmAddChild(pmc, "Hat", BptTwoBones(), "Arm");
  pmcc->mcc_qvTargetOffset = QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0));
  CModelInstance mi;
  mi.SetConfiguration(pmc);
  CStaticStackArray<Matrix34f> amBones;
  CStaticStackArray<FLOAT> afLengths;
  GetBonesRelAndLen(&mi, SModelRenderParams(), amBones, afLengths);
  ASSERT_EQ(amBones.Count(), 4);
  // The hat's bones come after the top's, placed in the top model's space.
  BptExpectNear(amBones[2].Translation(), Vector3f(0, 2, 0), "hat root");
  BptExpectNear(amBones[3].Translation(), Vector3f(0, 3, 0), "hat arm");
  EXPECT_EQ(afLengths[2], 2.0f);

  Box3f boxTop, boxAll;
  GetBonesBoundingBox(&mi, SModelRenderParams(), boxTop, boxAll);
  // The same box as without the hat, since the first box covers the top model's bones alone.
  BptExpectBox(boxTop, Vector3f(0, 0, -2), Vector3f(0, 1, 0), "top");
  // The hat raises the top to y = 3. Its tails reach z = -2 and -1, no further than the root's, so
  // the lower corner stays.
  BptExpectBox(boxAll, Vector3f(0, 0, -2), Vector3f(0, 3, 0), "whole");
}

TEST_F(BonePoses, APlacementFollowsTheAnimationAtTheTimeOfTheQuery) {
  CModelInstance mi;
  mi.SetConfiguration(BptTwoBones());
  CAnimQueue::NewClearState(&mi.mi_aqAnimQueue, 0.0f);
  CAnimQueue::AddAnim(&mi.mi_aqAnimQueue, IDENT("Bend"), 0, 1.0f, 1.0f, 0);

  // An unknown bone: the identity and FALSE.
  Matrix34f mBone(2, 0, 0, 1, 0, 2, 0, 1, 0, 0, 2, 1);
  // The matrix starts out scaled by 2, so finding the identity afterwards shows that a failed
  // query writes to it as well.
  EXPECT_FALSE(mi.GetBonePlacement(IDENT("Tail"), mBone));
  EXPECT_EQ(mBone, Matrix34f::Identity());

  // "Bend" turns the arm about z by 90 degrees over one second; each query
  // poses the model at its own time, though the first one left a pose in
  // the instance's cache.
  CStaticStackArray<Matrix34f> amBones;
  CStaticStackArray<FLOAT> afLengths;
  GetBonesRelAndLen(&mi, SModelRenderParams(), amBones, afLengths);
  ASSERT_EQ(amBones.Count(), 2);
  BptExpectNear(amBones[1].TransformDirection(Vector3f(0, 1, 0)), Vector3f(0, 1, 0), "all bones at 0 s");
  ASSERT_TRUE(mi.GetBonePlacement(IDENT("Arm"), mBone));
  BptExpectNear(mBone.TransformDirection(Vector3f(0, 1, 0)), Vector3f(0, 1, 0), "at 0 s");
  // Moving the clock is the only change between the two rounds of queries, so a pose reused from 0
  // s would still have the arm upright.
  SetNow(1.0);
  GetBonesRelAndLen(&mi, SModelRenderParams(), amBones, afLengths);
  ASSERT_EQ(amBones.Count(), 2);
  // A quarter turn about z takes (0, 1, 0) to (-1, 0, 0).
  BptExpectNear(amBones[1].TransformDirection(Vector3f(0, 1, 0)), Vector3f(-1, 0, 0), "all bones at 1 s");
  ASSERT_TRUE(mi.GetBonePlacement(IDENT("Arm"), mBone));
  // The arm turns about its own head, so the head stays one unit up while the direction changes.
  BptExpectNear(mBone.Translation(), Vector3f(0, 1, 0), "arm head");
  BptExpectNear(mBone.TransformDirection(Vector3f(0, 1, 0)), Vector3f(-1, 0, 0), "at 1 s");
  EXPECT_EQ(mdlGetPrecachedSurfaceCount(), 0);

  // The instance's stretch is part of its space.
  mi.SetStretch(Vector3f(2, 2, 2));
  // The clock still stands at 1 s. The head was one unit up, and the stretch of 2 puts it at y =
  // 2.
  ASSERT_TRUE(mi.GetBonePlacement(IDENT("Arm"), mBone));
  BptExpectNear(mBone.Translation(), Vector3f(0, 2, 0), "stretched");
}
