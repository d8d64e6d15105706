// A cloth's or a rope's properties from outside bytes: well-formed, cut
// short, holding numbers that are not finite, huge counts or damaged byte
// by byte, the entity is set up, stepped and goes; read values that cannot
// be used take their defaults and the fix points keep their defined bits.
#include "Game/Fuzz/WorldObjects/ClothRopeFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/FuzzFinding.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

class ClothRopeBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL CrbRun(const std::string &str) {
  return crfFuzzClothRope(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(ClothRopeBytes, AClothOrRopeOfAnyReadPropertiesIsSetUpSteppedAndGoes) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  const std::string strCloth = crfFuzzClothSeed();
  const std::string strRope = crfFuzzRopeSeed();
  for (const std::string &strSeed : {strCloth, strRope}) {
    ASSERT_FALSE(strSeed.empty());
    EXPECT_TRUE(CrbRun(strSeed));
    EXPECT_FALSE(CrbRun(strSeed.substr(0, strSeed.size() / 2)));
    for (size_t i = 0; i < strSeed.size(); i += 7) {
      std::string strDamaged = strSeed;
      strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
      CrbRun(strDamaged);
    }
  }
  // Numbers not finite, and counts that would exhaust memory.
  EXPECT_TRUE(CrbRun(tstWithWords(tstWithWords(strCloth, 2.0f, fNaN), 0.375f, fInf)));
  EXPECT_TRUE(CrbRun(tstWithWords(strRope, 3.5f, -fInf)));
  CClothProperties *pcp = new (mdTypeOf<CClothProperties>()) CClothProperties;
  pcp->ep_ctNodesWidth = 0x7FFFFFFF;
  pcp->ep_ctNodesHeight = -9;
  EXPECT_TRUE(CrbRun(filFuzzObjectBytes(mdTypeOf<CClothProperties>(), pcp)));
  obDeleteObject(pcp);
  CRopeProperties *prp = new (mdTypeOf<CRopeProperties>()) CRopeProperties;
  prp->ep_ctRopeNodes = 65537;
  EXPECT_TRUE(CrbRun(filFuzzObjectBytes(mdTypeOf<CRopeProperties>(), prp)));
  obDeleteObject(prp);
}

TEST_F(ClothRopeBytes, ReadValuesThatCannotBeUsedTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CClothProperties *pcp = new (mdTypeOf<CClothProperties>()) CClothProperties;
  pcp->ep_fClothWidth = fNaN;
  pcp->ep_fClothHeight = fInf;
  pcp->ep_fThickness = -fInf;
  pcp->ep_fStructStiff = fNaN;
  pcp->ep_fShearStiff = fNaN;
  pcp->ep_fBendStiff = fInf;
  pcp->ep_fMassPerSqMeter = fNaN;
  pcp->ep_eFixPoints = 0x7FFFFF01;
  pcp->ep_ctNodesWidth = 4;
  pcp->mdPostRead();
  EXPECT_EQ(pcp->ep_fClothWidth, 1.0f);
  EXPECT_EQ(pcp->ep_fClothHeight, 1.0f);
  EXPECT_EQ(pcp->ep_fThickness, 0.1f);
  EXPECT_EQ(pcp->ep_fStructStiff, 1.0f);
  EXPECT_EQ(pcp->ep_fShearStiff, 1.0f);
  EXPECT_EQ(pcp->ep_fBendStiff, 0.8f);
  EXPECT_EQ(pcp->ep_fMassPerSqMeter, 1.0f);
  EXPECT_EQ(pcp->ep_eFixPoints, CFP_NEdge);
  // Reading does not make the counts odd; an edit does.
  EXPECT_EQ(pcp->ep_ctNodesWidth, 4);
  obDeleteObject(pcp);

  CRopeProperties *prp = new (mdTypeOf<CRopeProperties>()) CRopeProperties;
  prp->ep_fRopeLength = fNaN;
  prp->ep_fMassPerMeter = -fInf;
  prp->ep_fRopeThickness = fInf;
  prp->ep_eFixPoints = (ERopeFixPoints)0x16;
  prp->mdPostRead();
  EXPECT_EQ(prp->ep_fRopeLength, 10.0f);
  EXPECT_EQ(prp->ep_fMassPerMeter, 1.0f);
  EXPECT_EQ(prp->ep_fRopeThickness, 0.1f);
  EXPECT_EQ(prp->ep_eFixPoints, RFP_South);
  obDeleteObject(prp);
}

TEST_F(ClothRopeBytes, AFoundRopeOfManyNodesAndPassesStepsWithinTheWorkBudget) {
  // 65536 nodes asking 64 constraint passes: without the budget its sixty
  // steps took minutes.
  const std::string strFound = testReadFuzzFinding("Game", "ClothRopeFuzz", "rope-step-110-seconds");
  ASSERT_FALSE(strFound.empty());
  CLogLines ll(LL_WARNING);
  EXPECT_TRUE(CrbRun(strFound));
  EXPECT_EQ(ll.Count(LL_WARNING, "past the work budget of a step"), 1);
}
