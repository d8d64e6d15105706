// The soft bodies' fuzz entry run over damaged files: whatever the bytes,
// reading, activating and stepping a rope and a cloth among hulls of every
// kind must hold up; a sound file reads back into bodies that step as the
// written ones do.

#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Fuzz/SoftBodyFuzzing.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Tests/DamagedBytes.h"
#include <limits>
#include <string>

namespace {

class SoftBodyBytesTest : public PrimitiveWorldFixture {
protected:
  BOOL sbb_bWasMainThread = FALSE;
  // As in the fuzz process, the test runs as the main thread: the deletions
  // that damaged files queue run at once instead of staying pending.
  void SetUp() override {
    sbb_bWasMainThread = thrIsMainThread();
    thrRegisterMainThread();
    PrimitiveWorldFixture::SetUp();
    sbfDeclareTypes();
    sbfAddHulls();
  }
  void TearDown() override {
    PrimitiveWorldFixture::TearDown();
    if (!sbb_bWasMainThread) thrUnregisterMainThread();
  }
  static INDEX Run(const std::string &str) { return sbfRunSoftBodies((const uint8_t *)str.data(), str.size()); }
};

}  // namespace

TEST_F(SoftBodyBytesTest, DamagedFilesAreSteppedOrRefusedWithoutHarm) {
  const std::string astrSeeds[] = {sbfSeedBytes(RFP_North, CFP_NEdge), sbfSeedBytes(RFP_NONE, CFP_NONE),
                                   sbfSeedBytes(RFP_North | RFP_South, CFP_NWPoint | CFP_SEPoint)};
  for (const std::string &str : astrSeeds) ASSERT_EQ(Run(str), 2);
  // Bytes changed here and there, deterministically, and cut short.
  CDamagedBytes db;
  INDEX ctStepped = 0;
  for (INDEX iRound = 0; iRound < 450; iRound++) ctStepped += Run(db.Copy(astrSeeds[iRound % 3], iRound)) > 0;
  EXPECT_GT(ctStepped, 50) << "most damage lies in the bodies' values, which are stepped";
  EXPECT_EQ(Run(std::string()), 0);
  EXPECT_EQ(m_pwo->wo_ppdPhysics->pd_csbSoftBodies.Count(), 0) << "deleted bodies leave the domain";
}

TEST_F(SoftBodyBytesTest, ReadRopeKeepsItsRestLengthAndAnchor) {
  CRopeSoftBody *prsb = new (mdTypeOf<CRopeSoftBody>()) CRopeSoftBody;
  prsb->rsb_fRopeLength = 3.0f;
  prsb->rsb_ctRopeNodes = 9;
  prsb->rsb_eFixPoints = RFP_North;
  prsb->SetUp();
  const std::string str = sbfWrittenBytes(prsb, nullptr);
  CPhyFuzzSoftBodyFile *pfile = sbfReadFile((const uint8_t *)str.data(), str.size());
  ASSERT_NE(pfile, nullptr);
  ASSERT_NE(pfile->sbf_prsbRope, nullptr);
  const CRopeSoftBody &rsbRead = *pfile->sbf_prsbRope;
  EXPECT_EQ(rsbRead.rsb_eFixPoints, RFP_North);
  EXPECT_EQ(rsbRead.GetNodeCount(), 9);
  EXPECT_FLOAT_EQ(rsbRead.rsb_fSegmentLength, 3.0f / 9.0f);
  EXPECT_EQ(rsbRead.rsb_iAnchorNode, 4);
  for (INDEX i = 0; i < 9; i++) EXPECT_EQ(rsbRead.rsb_avNodesCurrent[i], Vector3f(0, -(3.0f / 9.0f) * i, 0));
  obDeleteObject(pfile);
}

TEST_F(SoftBodyBytesTest, HostileRopeValuesStepBoundedAndFinishQuickly) {
  CRopeSoftBody *prsb = new (mdTypeOf<CRopeSoftBody>()) CRopeSoftBody;
  prsb->rsb_fRopeLength = 3.0f;
  prsb->rsb_ctRopeNodes = 9;
  prsb->SetUp();
  // What a saved game may say: passes beyond counting, a count the arrays
  // do not have, and a length that is no number.
  prsb->rsb_ctIterations = 1 << 30;
  prsb->rsb_ctRopeNodes = -7;
  prsb->rsb_fRopeLength = std::numeric_limits<FLOAT>::quiet_NaN();
  const std::string str = sbfWrittenBytes(prsb, nullptr);
  EXPECT_EQ(Run(str), 1);
}
