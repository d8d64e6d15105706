// A puppet's spine data fills its spine adjuster: each bone's share of the
// aim through its own and the master swizzling, and the bone to reset.
#include "Game/Puppet/PuppetSpineData.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include <cstring>
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Model/Tests/Resources/ModelFileSupport.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include <gtest/gtest.h>

namespace {

// The tests fill a CPuppetSpineData by hand or from file bytes, hand it to a CSpineAdjuster with
// ApplyToSpineAdjuster and then look at the adjuster's bones or at the rotations it produces. A
// bone's transform is its bend ratio times its own swizzling times the master's, and the adjuster
// multiplies the look angles by it. The last test stands apart and checks how the service
// registers the file type.
class PuppetSpineData : public GameTypesFixture {};

}  // namespace

TEST_F(PuppetSpineData, SetsUpEachBonesShareThroughBothSwizzlings) {
  CPuppetSpineData *ppsd = memNewTypedObject<CPuppetSpineData>(mdTypeOf<CPuppetSpineData>());
  // The master swaps heading and pitch; the upper bone then negates its
  // first axis. The two do not commute, so the order shows.
  ppsd->psd_mSwizzling = Matrix33f(0, 1, 0, 1, 0, 0, 0, 0, 1);
  // The lower bone sets no swizzling of its own, and its expected transform is the master times
  // 0.25, so the default has to be the identity.
  CPuppetSpineBone &psbLower = ppsd->psd_apsbBones.Push();
  psbLower.psb_idName = IDENT("Spine1");
  psbLower.psb_fBendRatio = 0.25f;
  CPuppetSpineBone &psbUpper = ppsd->psd_apsbBones.Push();
  psbUpper.psb_idName = IDENT("Spine2");
  psbUpper.psb_fBendRatio = 0.75f;
  psbUpper.psb_mSwizzling = Matrix33f(-1, 0, 0, 0, 1, 0, 0, 0, 1);
  ppsd->psd_idBoneToReset = IDENT("Pelvis");

  CSpineAdjuster sa;
  sa.AddBone(IDENT("Barrel"), Matrix33f::Identity());  // what the owner added before stays first
  ppsd->ApplyToSpineAdjuster(sa);
  // The bone added beforehand and the two from the data make 3, so the data's bones start at index
  // 1.
  ASSERT_EQ(sa.sa_abarBones.Count(), 3);
  EXPECT_EQ(sa.sa_abarBones[1].bar_idBone, IDENT("Spine1"));
  EXPECT_EQ(sa.sa_abarBones[1].bar_mTransform, Matrix33f(0, 0.25f, 0, 0.25f, 0, 0, 0, 0, 0.25f));
  EXPECT_EQ(sa.sa_abarBones[2].bar_idBone, IDENT("Spine2"));
  // The bone's matrix stands on the left and negates the first row of the master: (0, 1, 0)
  // becomes (0, -1, 0), then -0.75 by the ratio. In the other order the minus sign would land in
  // the second row.
  EXPECT_EQ(sa.sa_abarBones[2].bar_mTransform, Matrix33f(0, -0.75f, 0, 0.75f, 0, 0, 0, 0, 0.75f));
  EXPECT_EQ(sa.sa_idBoneToReset, IDENT("Pelvis"));

  // Aiming 0.4 up turns the upper bone by -0.3 in heading.
  sa.sa_vAdjustAngle = Vector3f(0, 0.4f, 0);
  Quaternion q = Quaternion::Identity();
  // The first row (0, -0.75, 0) times the angles (0, 0.4, 0) gives a heading of -0.3. A turn in
  // heading alone is about the y axis, so y and w are the parts to compare.
  EXPECT_TRUE(sa.AdjustRotation(IDENT("Spine2"), Quaternion::Identity(), q));
  const Quaternion qExpected = mthAnglesToQuaternion(Vector3f(-0.3f, 0, 0));
  EXPECT_NEAR(q.y, qExpected.y, 1e-6f);
  EXPECT_NEAR(q.w, qExpected.w, 1e-6f);
  obDeleteObject(ppsd);
}

TEST_F(PuppetSpineData, FilesWithAnyByteDamagedAreRefusedOrFillTheAdjusterSafely) {
  CPuppetSpineData *ppsd = memNewTypedObject<CPuppetSpineData>(mdTypeOf<CPuppetSpineData>());
  ppsd->psd_mSwizzling = Matrix33f(0, 1, 0, 1, 0, 0, 0, 0, 1);
  for (const char *str : {"Spine1", "Spine2"}) {
    CPuppetSpineBone &psb = ppsd->psd_apsbBones.Push();
    psb.psb_idName = IDENT(str);
    psb.psb_fBendRatio = 0.5f;
  }
  ppsd->psd_idBoneToReset = IDENT("Pelvis");
  // The file's bytes are kept in memory, so the object can go before anything is read back.
  const std::string strFile = mftWrite(mdTypeOf<CPuppetSpineData>(), ppsd);
  obDeleteObject(ppsd);

  // Read back whole, it sets up the same bones.
  CPuppetSpineData *ppsdRead = mftReadObject<CPuppetSpineData>(strFile);
  ASSERT_NE(ppsdRead, nullptr);
  CSpineAdjuster sa;
  ppsdRead->ApplyToSpineAdjuster(sa);
  ASSERT_EQ(sa.sa_abarBones.Count(), 2);
  // This adjuster started empty, so index 1 is the second bone of the data.
  EXPECT_EQ(sa.sa_abarBones[1].bar_idBone, IDENT("Spine2"));
  EXPECT_EQ(sa.sa_abarBones[1].bar_mTransform, Matrix33f(0, 0.5f, 0, 0.5f, 0, 0, 0, 0, 0.5f));
  EXPECT_EQ(sa.sa_idBoneToReset, IDENT("Pelvis"));
  obDeleteObject(ppsdRead);

  for (size_t i = 0; i < strFile.size(); i++) {
    std::string str = strFile;
    // XOR with a value other than zero changes the byte whatever it was: 0x53 becomes 0x09, for
    // example. Each pass starts from a fresh copy, so one byte at a time is wrong.
    str[i] = (char)(str[i] ^ 0x5A);
    CPuppetSpineData *ppsdDamaged = mftReadObject<CPuppetSpineData>(str);
    // A null result means the reader refused the file, which is one of the two accepted outcomes.
    if (ppsdDamaged == nullptr) continue;
    CSpineAdjuster saDamaged;
    saDamaged.sa_vAdjustAngle = Vector3f(0.3f, 0.2f, 0.1f);
    ppsdDamaged->ApplyToSpineAdjuster(saDamaged);
    // The count is compared with the object just read and not with 2, since the damaged byte may
    // have changed the number of bones.
    EXPECT_EQ(saDamaged.sa_abarBones.Count(), ppsdDamaged->psd_apsbBones.Count());
    CEvaluationQuery eq;
    // The four arrays run in parallel, one entry per bone at the same index, and have to be filled
    // together.
    for (const char *strBone : {"Spine1", "Spine2", "Pelvis"}) {
      eq.eq_aidEnvelopes.Push() = IDENT(strBone);
      eq.eq_apePositions.Push().Reset(Vector3f(0, 1, 0));
      eq.eq_areRotations.Push().Reset(Quaternion::Identity());
      eq.eq_afPosLengths.Push() = 1.0f;
    }
    // The return value is left unchecked: whether a bone turns depends on which name, ratio or
    // matrix the damage hit.
    saDamaged.AdjustQuery(eq);
    // Positions can be checked whatever was damaged, because the adjuster turns bones without
    // moving them.
    for (INDEX iBone = 0; iBone < 3; iBone++) EXPECT_EQ(eq.eq_apePositions[iBone].er_vResult, Vector3f(0, 1, 0));
    obDeleteObject(ppsdDamaged);
  }
}

TEST_F(PuppetSpineData, ABoneOfRatioOneHalfWithIdentityMatricesTurnsByHalfTheLook) {
  CPuppetSpineData *ppsd = memNewTypedObject<CPuppetSpineData>(mdTypeOf<CPuppetSpineData>());
  for (const char *str : {"Spine", "Ignored"}) {
    CPuppetSpineBone &psb = ppsd->psd_apsbBones.Push();
    psb.psb_idName = IDENT(str);
    psb.psb_fBendRatio = strcmp(str, "Spine") == 0 ? 0.5f : 0.0f;
  }
  CSpineAdjuster sa;
  ppsd->ApplyToSpineAdjuster(sa);
  // The data are deleted before the adjuster is used, so it has to hold its own copies of names
  // and matrices.
  obDeleteObject(ppsd);
  sa.sa_vAdjustAngle = Vector3f(0.8f, -0.4f, 0.0f);
  // A pose of two bones and one the spine data do not name.
  CEvaluationQuery eq;
  // The pose is not the identity, so a lost pose or a wrong order of multiplication would show in
  // the result.
  const Quaternion qPosed = mthAnglesToQuaternion(Vector3f(0.1f, 0.0f, 0.0f));
  for (const char *strBone : {"Spine", "Ignored", "Head"}) {
    eq.eq_aidEnvelopes.Push() = IDENT(strBone);
    eq.eq_apePositions.Push().Reset(Vector3f(0, 1, 0));
    eq.eq_areRotations.Push().Reset(Quaternion::Identity());
    eq.eq_areRotations[eq.eq_areRotations.Count() - 1].er_vResult = qPosed;
    eq.eq_afPosLengths.Push() = 1.0f;
  }
  EXPECT_TRUE(sa.AdjustQuery(eq));
  // Half of (0.8, -0.4, 0) is (0.4, -0.2, 0). That turn multiplies the pose from the right.
  const Quaternion qHalf = qPosed * mthAnglesToQuaternion(Vector3f(0.4f, -0.2f, 0.0f));
  const Quaternion qSpine = eq.eq_areRotations[0].er_vResult;
  EXPECT_NEAR(qSpine.x, qHalf.x, 1e-5f);
  EXPECT_NEAR(qSpine.y, qHalf.y, 1e-5f);
  EXPECT_NEAR(qSpine.z, qHalf.z, 1e-5f);
  EXPECT_NEAR(qSpine.w, qHalf.w, 1e-5f);
  // A ratio of 0 ignores the look; an unnamed bone keeps its pose.
  for (INDEX i : {1, 2}) {
    // The pose turns in heading alone, so y and w are enough to tell that it was kept.
    EXPECT_NEAR(eq.eq_areRotations[i].er_vResult.y, qPosed.y, 1e-6f) << i;
    EXPECT_NEAR(eq.eq_areRotations[i].er_vResult.w, qPosed.w, 1e-6f) << i;
  }
}

TEST_F(PuppetSpineData, TheServiceOffersTheSpineFileTypeUntilItStops) {
  // Counts the entries that match in all five texts, each match adding 1. The list is fetched anew
  // on every call, and a null list, as when the browse service does not run, counts as 0.
  const auto Count = [] {
    INDEX ct = 0;
    const CStaticStackArray<SResourceBrowseInfo> *parbi = resGetBrowseInfo();
    for (INDEX i = 0; parbi != nullptr && i < parbi->Count(); i++) {
      const SResourceBrowseInfo &rbi = (*parbi)[i];
      ct += rbi.rbi_strClass == "CPuppetSpineData" && rbi.rbi_strTitle == "Puppet spine setup" &&
            rbi.rbi_strFilter == "*.pss" && rbi.rbi_strCreate == "CPuppetSpineData" &&
            rbi.rbi_strName == "Puppet spine setup";
    }
    return ct;
  };
  const BOOL bBrowseRan = resGetBrowseInfo() != nullptr;
  // The browse service is started here if nothing else did so, and stopped at the end under the
  // same condition, which leaves it as it was found.
  if (!bBrowseRan) svcStartResourceBrowseInfo();
  const INDEX ctBefore = Count();
  svcStartPuppetSpine();
  // Measured against the count from before, so an entry that was already there does not upset the
  // test.
  EXPECT_EQ(Count(), ctBefore + 1);
  svcStopPuppetSpine();
  EXPECT_EQ(Count(), ctBefore);
  if (!bBrowseRan) svcStopResourceBrowseInfo();
}
