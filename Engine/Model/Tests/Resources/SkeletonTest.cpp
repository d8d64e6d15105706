// Skeletons: level choice, finalisation, bone lookup and the data rebuilt
// from names after reading, also from older and damaged files.
#include "Engine/Model/Resources/Skeletons/Skeleton.h"
#include "Engine/Model/Resources/Skeletons/SkeletonService.h"
#include "Engine/Model/Tests/Resources/ModelFileSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

class Skeleton : public testing::Test {
protected:
  void SetUp() override {
    rttDeclareCore("Engine");
    // Post-read operations of parts (the bones) run once the types are
    // checked.
    mdUpdateBoundDataTypes();
  }
};

// A skeleton with one level per maximum distance, each with the bones given
// as {name, parent} pairs.
Ptr<CSkeleton> sktMake(std::initializer_list<FLOAT> afMaxDistances,
                       std::initializer_list<std::pair<const char *, const char *>> aBones = {}) {
  Ptr<CSkeleton> psk = CSkeleton::CreateObject();
  // All levels are made before the loop takes references to them, so none moves while it is being
  // filled.
  psk->skl_aslodSkeletonLODs.New((INDEX)afMaxDistances.size());
  INDEX iLOD = 0;
  for (FLOAT fMax : afMaxDistances) {
    CSkeletonLOD &slod = psk->skl_aslodSkeletonLODs[iLOD++];
    slod.slod_fMaxDistance = fMax;
    for (const auto &bone : aBones) {
      SkeletonBone &sb = slod.slod_asbBones.Push();
      sb.sb_idName = IDENT(bone.first);
      sb.sb_idParent = IDENT(bone.second);
    }
  }
  // So far the bones have only names. This call derives the parent indices, the root bone and the
  // lookup table from them, so it has to come after the last bone is pushed.
  psk->mdPostCopy();
  return psk;
}

}  // namespace

// A level qualifies only if its maximum is strictly above the distance, and the smallest such
// maximum wins. At 20 with {10, 50}, 10 is too small and 50 gives index 1; at 60 nothing qualifies
// and the result is -1. With {50, 20, 20} at 5 all three qualify, 20 is the smallest, and the tie
// goes to index 2.
TEST_F(Skeleton, FindLODTakesTheSmallestMaximumAboveTheDistance) {
  EXPECT_EQ(sktMake({})->FindLOD(0.0f), -1);
  struct SCase {
    std::vector<FLOAT> afMax;
    FLOAT fDistance;
    INDEX iExpected;
  } const acases[] = {
    {{10.0f, 50.0f}, 20.0f, 1},
    {{10.0f, 50.0f}, 0.0f, 0},
    {{10.0f, 50.0f}, 60.0f, -1},
    {{10.0f, 50.0f}, 10.0f, 1},             // equal to the distance: not chosen
    {{3.4e38f}, 0.0f, -1},                  // above 3e38: never chosen
    {{50.0f, 20.0f, 20.0f}, 5.0f, 2},       // equal maxima: the later
  };
  for (const SCase &c : acases) {
    // Built without sktMake, as the choice needs only the maximum distances and no bones or
    // derived data.
    Ptr<CSkeleton> psk = CSkeleton::CreateObject();
    psk->skl_aslodSkeletonLODs.New((INDEX)c.afMax.size());
    for (size_t i = 0; i < c.afMax.size(); i++) psk->skl_aslodSkeletonLODs[(INDEX)i].slod_fMaxDistance = c.afMax[i];
    EXPECT_EQ(psk->FindLOD(c.fDistance), c.iExpected) << c.fDistance;
  }
}

TEST_F(Skeleton, FinalisingKeepsTheLevelsOfThePlatform) {
  Ptr<CSkeleton> psk = sktMake({10.0f, 20.0f, 30.0f}, {{"Root", ""}});
  // Level 0 lacks PLA_PC and must go; level 2 has it among others and must stay. Level 1 is left
  // as it was created and must stay too.
  psk->skl_aslodSkeletonLODs[0].slod_plaPlatform = PLA_XENON | PLA_CELL;
  psk->skl_aslodSkeletonLODs[2].slod_plaPlatform = PLA_PC | PLA_XENON;
  psk->Finalize(PLA_PC);
  ASSERT_EQ(psk->skl_aslodSkeletonLODs.Count(), 2);
  // The kept levels close up in their old order: the former levels 1 and 2 are now 0 and 1.
  EXPECT_EQ(psk->skl_aslodSkeletonLODs[0].slod_fMaxDistance, 20.0f);
  // A level that was never given a platform ends up with all bits set, so it matches whichever
  // platform is asked for.
  EXPECT_EQ(psk->skl_aslodSkeletonLODs[0].slod_plaPlatform, 0xFFFFFFFFUL);
  EXPECT_EQ(psk->skl_aslodSkeletonLODs[1].slod_fMaxDistance, 30.0f);
  // The bones moved with their level.
  EXPECT_EQ(CSkeletonLOD::FindBone(&psk->skl_aslodSkeletonLODs[1], IDENT("Root")), 0);
}

TEST_F(Skeleton, ParentsAndRootComeFromTheNames) {
  Ptr<CSkeleton> psk = sktMake({100.0f}, {{"Hip", "Pelvis"}, {"Pelvis", ""}, {"Spine", "Pelvis"}, {"Tail", "Nowhere"},
                                          {"Loop", "Loop"}, {"Head", "Spine"}});
  CSkeletonLOD *plod = CSkeleton::GetLOD(psk, 0);
  ASSERT_NE(plod, nullptr);
  // Hip comes before its parent Pelvis and still gets index 1, so parents are found wherever they
  // stand in the array. Head gets 2, the index of Spine. Tail names no existing bone and Loop
  // names itself, so both get -1, as does Pelvis with its empty parent name.
  const INDEX aiParents[6] = {1, -1, 1, -1, -1, 2};
  for (INDEX i = 0; i < 6; i++) EXPECT_EQ(plod->slod_asbBones[i].sb_iParentBone, aiParents[i]) << i;
  // An unknown or self parent gives -1 without making a root.
  EXPECT_EQ(plod->slod_iRootBone, 1);
  EXPECT_EQ(CSkeletonLOD::GetRootBone(plod)->sb_idName, IDENT("Pelvis"));
  // The lookup table is ascending by the identifiers' values and finds all.
  for (INDEX i = 1; i < plod->slod_ablBoneLookupTable.Count(); i++) {
    // The order is that of the name pointers, not alphabetical, so it may differ from run to run;
    // the test therefore compares neighbours instead of expecting a fixed sequence. The strict
    // comparison also rules out a name entered twice.
    EXPECT_LT((uintptr_t)plod->slod_ablBoneLookupTable[i - 1].bl_idBoneName.GetName(),
              (uintptr_t)plod->slod_ablBoneLookupTable[i].bl_idBoneName.GetName());
  }
  for (INDEX i = 0; i < 6; i++) EXPECT_EQ(CSkeletonLOD::FindBone(plod, plod->slod_asbBones[i].sb_idName), i);
  // "Nowhere" occurs only as the parent name of Tail, and such a name must not make its way into
  // the lookup.
  EXPECT_EQ(CSkeletonLOD::FindBone(plod, IDENT("Nowhere")), -1);
  EXPECT_EQ(CSkeletonLOD::GetBone(plod, IDENT("Head")), &plod->slod_asbBones[5]);
  EXPECT_EQ(CSkeletonLOD::GetBone(plod, IDENT("Nowhere")), nullptr);
}

TEST_F(Skeleton, NullAndOutOfRangeQueriesTripTheCodeGuard) {
  // The single bone's parent is unknown, which leaves the level valid but without a root.
  Ptr<CSkeleton> psk = sktMake({100.0f}, {{"Only", "Other"}});
  CSkeletonLOD *plod = CSkeleton::GetLOD(psk, 0);
  EXPECT_EQ(CSkeletonLOD::GetRootBone(plod), nullptr);  // no root: no report
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(CSkeleton::GetLOD(psk, 1), nullptr);
  EXPECT_EQ(CSkeleton::GetLOD(nullptr, 0), nullptr);
  EXPECT_EQ(CSkeletonLOD::FindBone(nullptr, IDENT("Only")), -1);
  // An index past the only bone, unlike the -1 of a level without a root, has to be reported and
  // must not be used to reach into the array.
  plod->slod_iRootBone = 7;
  EXPECT_EQ(CSkeletonLOD::GetRootBone(plod), nullptr);
  // Four queries since the count was taken have to add at least three reports. It is a lower bound
  // because a site that has already reported stays quiet until it is rearmed.
  EXPECT_GE(dbgGetCodeGuardReportCount(), ctReports + 3);
}

TEST_F(Skeleton, ReadBackRebuildsWhatTheFileHoldsFromTheNames) {
  Ptr<CSkeleton> psk = sktMake({8.0f, 40.0f}, {{"Root", ""}, {"Arm", "Root"}});
  // Derived data that disagrees with the names is not trusted.
  for (INDEX iLOD = 0; iLOD < 2; iLOD++) {
    CSkeletonLOD &slod = psk->skl_aslodSkeletonLODs[iLOD];
    // Both 5 and 9 lie outside the two bones, so if either came back from the file the checks
    // below would see it.
    slod.slod_iRootBone = 5;
    slod.slod_asbBones[1].sb_iParentBone = 9;
    // The length cannot be worked out from the names, so unlike the two indices it must come back
    // as written.
    slod.slod_asbBones[1].sb_fLength = 0.5f;
  }
  psk->skl_aslodSkeletonLODs[1].slod_plaPlatform = PLA_PC;
  Ptr<CSkeleton> pskRead = mftReadObject<CSkeleton>(mftWrite(mdTypeOf<CSkeleton>(), psk.Get()));
  ASSERT_NE(pskRead.Get(), nullptr);
  ASSERT_EQ(pskRead->skl_aslodSkeletonLODs.Count(), 2);
  for (INDEX iLOD = 0; iLOD < 2; iLOD++) {
    CSkeletonLOD &slod = pskRead->skl_aslodSkeletonLODs[iLOD];
    ASSERT_EQ(slod.slod_asbBones.Count(), 2);
    // Root has an empty parent name, which makes it the root at index 0, and Arm finds its parent
    // there.
    EXPECT_EQ(slod.slod_iRootBone, 0);
    EXPECT_EQ(slod.slod_asbBones[1].sb_iParentBone, 0);
    EXPECT_EQ(slod.slod_asbBones[1].sb_fLength, 0.5f);
    EXPECT_EQ(slod.slod_ablBoneLookupTable.Count(), 2);
    EXPECT_EQ(CSkeletonLOD::FindBone(&slod, IDENT("Arm")), 1);
  }
  EXPECT_EQ(pskRead->skl_aslodSkeletonLODs[1].slod_plaPlatform, (ULONG)PLA_PC);
  EXPECT_EQ(pskRead->skl_aslodSkeletonLODs[0].slod_fMaxDistance, 8.0f);
}

TEST_F(Skeleton, OldBonesTakeTheirAbsolutePlacementFromTheInverse) {
  // A quarter turn about z with the translation (1, 2, 3). Its rigid inverse turns back and has
  // the translation (-2, 1, -3), far from the (7, 8, 9) of mStored, so the two possible sources of
  // the placement can't be confused.
  const Matrix34f mInv(0, -1, 0, 1, 1, 0, 0, 2, 0, 0, 1, 3);
  const Matrix34f mStored(1, 0, 0, 7, 0, 1, 0, 8, 0, 0, 1, 9);  // not its inverse
  Ptr<CSkeleton> psk = sktMake({100.0f}, {{"Root", ""}});
  SkeletonBone &sb = psk->skl_aslodSkeletonLODs[0].slod_asbBones[0];
  sb.sb_mInvAbsPlacement = mInv;
  sb.sb_mAbsPlacement = mStored;
  struct SCase {
    SLONG slFormat;
    // A bone of format 3 gets its placement by inverting mInv; from format 4 on the stored matrix
    // is taken, even though it doesn't agree with the inverse.
    Matrix34f mExpected;
  } const acases[] = {{3, mthInvertRigidMatrix(mInv)}, {4, mStored}, {5, mStored}};
  for (const SCase &c : acases) {
    // Only the format number differs between the cases: both matrices are written each time, so
    // the result shows which one the reader chose.
    Ptr<CSkeleton> pskRead =
      mftReadObject<CSkeleton>(mftWrite(mdTypeOf<CSkeleton>(), psk.Get(), {{mdTypeOf<SkeletonBone>(), c.slFormat}}));
    ASSERT_NE(pskRead.Get(), nullptr) << c.slFormat;
    const SkeletonBone &sbRead = pskRead->skl_aslodSkeletonLODs[0].slod_asbBones[0];
    EXPECT_EQ(sbRead.sb_mAbsPlacement, c.mExpected) << c.slFormat;
    EXPECT_EQ(sbRead.sb_mInvAbsPlacement, mInv) << c.slFormat;
  }
}

TEST_F(Skeleton, TheFileTypeIsRegisteredWithItsFiveNames) {
  // The browse list has to exist before the skeleton service enters its type there; at the end the
  // two are stopped in the opposite order.
  svcStartResourceBrowseInfo();
  svcStartSkeleton();
  const CStaticStackArray<SResourceBrowseInfo> &arbi = *resGetBrowseInfo();
  BOOL bFound = FALSE;
  for (INDEX i = 0; i < arbi.Count(); i++) {
    if (arbi[i].rbi_strClass != CString("CSkeleton")) continue;
    bFound = TRUE;
    EXPECT_STREQ(arbi[i].rbi_strTitle, "Skeleton");
    EXPECT_STREQ(arbi[i].rbi_strFilter, "*.skl");
    EXPECT_STREQ(arbi[i].rbi_strCreate, "CSkeleton");
    EXPECT_STREQ(arbi[i].rbi_strName, "Skeleton");
  }
  // Without this the test would pass on a list with no skeleton entry, as the loop would skip
  // everything.
  EXPECT_TRUE(bFound);
  svcStopSkeleton();
  // The list itself is still running here, so the entry can only have gone because the skeleton
  // service took it out when it stopped.
  for (INDEX i = 0; i < resGetBrowseInfo()->Count(); i++) {
    EXPECT_NE((*resGetBrowseInfo())[i].rbi_strClass, CString("CSkeleton"));
  }
  svcStopResourceBrowseInfo();
}
