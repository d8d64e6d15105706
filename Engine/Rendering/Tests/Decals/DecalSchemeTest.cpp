// Choosing a decal from a scheme: terms searched along the base chain,
// weighted variations, and chains from files that come back on themselves.
#include "Engine/Rendering/Decals/DecalSchemes.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Builds schemes in memory and keeps them and their spawners alive through the two vectors, so
// tests can work with plain pointers. The random state is copied at construction, before SetUp
// seeds it, and goes back in TearDown.
class DecalScheme : public testing::Test {
protected:
  SRandomState ds_rsSaved = mth_rsRandom;
  std::vector<Ptr<CDecalSpawnConfig>> ds_apdsc;
  std::vector<Ptr<CDecalScheme>> ds_apds;

  void SetUp() override {
    rttDeclareCore("Engine");
    // A fixed seed makes the draws, and so the counts in the tests below, the same on each run.
    mthSetRandomSeed(0x12345678, 0x9ABCDEF0);
  }
  void TearDown() override {
    // Schemes that refer to each other would keep each other alive.
    for (Ptr<CDecalScheme> &pds : ds_apds) pds->ds_pasBase = nullptr;
    mth_rsRandom = ds_rsSaved;
  }
  CDecalSpawnConfig *Spawner(void) {
    ds_apdsc.push_back(new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig);
    return ds_apdsc.back().Get();
  }
  // Growing the vector moves only the smart pointers, so schemes handed out earlier stay where
  // they are. A null base ends the chain.
  CDecalScheme *Scheme(CDecalScheme *pdsBase = nullptr) {
    ds_apds.push_back(new (mdTypeOf<CDecalScheme>()) CDecalScheme);
    ds_apds.back()->ds_pasBase = pdsBase;
    return ds_apds.back().Get();
  }
  // A term with one variation per weight, each its own spawner.
  std::vector<CDecalSpawnConfig *> AddTerm(CDecalScheme *pds, const char *strTerm, std::vector<FLOAT> afWeights) {
    // The reference points into the scheme's array, so it is used only until the next term is
    // pushed.
    CDecalInScheme &dis = pds->ds_asdDecals.Push();
    dis.dis_idTerm = IDENT::FromString(strTerm);
    std::vector<CDecalSpawnConfig *> apdsc;
    for (FLOAT f : afWeights) {
      CWeightedDecalInScheme &wdis = dis.dis_awdisWeightedDecals.Push();
      wdis.wdis_fWeight = f;
      wdis.wdis_pdscDecalSpawner = Spawner();
      apdsc.push_back(wdis.wdis_pdscDecalSpawner.Get());
    }
    return apdsc;
  }
};

// The search takes the first scheme in the chain that has the term. Asking the base directly still
// gives the base's own decal, and both an unknown term and a null scheme give null.
TEST_F(DecalScheme, OwnTermHidesTheBaseAndOtherTermsComeFromTheBase) {
  CDecalScheme *pdsBase = Scheme();
  CDecalSpawnConfig *pdscBaseBlood = AddTerm(pdsBase, "Blood", {1})[0];
  CDecalSpawnConfig *pdscBaseMetal = AddTerm(pdsBase, "Metal", {1})[0];
  CDecalScheme *pdsDerived = Scheme(pdsBase);
  CDecalSpawnConfig *pdscOwnBlood = AddTerm(pdsDerived, "Blood", {1})[0];

  EXPECT_EQ(CDecalScheme::ChooseDecal(pdsDerived, IDENT::FromString("Blood")), pdscOwnBlood);
  EXPECT_EQ(CDecalScheme::ChooseDecal(pdsDerived, IDENT::FromString("Metal")), pdscBaseMetal);
  EXPECT_EQ(CDecalScheme::ChooseDecal(pdsBase, IDENT::FromString("Blood")), pdscBaseBlood);
  EXPECT_EQ(CDecalScheme::ChooseDecal(pdsDerived, IDENT::FromString("Wood")), nullptr);
  EXPECT_EQ(CDecalScheme::ChooseDecal(nullptr, IDENT::FromString("Blood")), nullptr);
}

TEST_F(DecalScheme, ChainThatComesBackOnItselfEnds) {
  CDecalScheme *pdsA = Scheme();
  CDecalScheme *pdsB = Scheme(pdsA);
  // The loop can be closed only now, since B had to be created with A as its base.
  pdsA->ds_pasBase = pdsB;
  CDecalSpawnConfig *pdscB = AddTerm(pdsB, "Sand", {1})[0];
  EXPECT_EQ(CDecalScheme::ChooseDecal(pdsA, IDENT::FromString("Sand")), pdscB);
  // A term that no scheme has is the hard case: the search visits the whole ring and must still
  // stop. The scheme that is its own base is the shortest such ring.
  EXPECT_EQ(CDecalScheme::ChooseDecal(pdsA, IDENT::FromString("Glass")), nullptr);
  CDecalScheme *pdsSelf = Scheme();
  pdsSelf->ds_pasBase = pdsSelf;
  EXPECT_EQ(CDecalScheme::ChooseDecal(pdsSelf, IDENT::FromString("Glass")), nullptr);
}

// Weights 1 and 3 should give the second variation 3 / 4 of the draws. Over 4000 draws the
// standard deviation of that share is about 0.007, so a tolerance of 0.03 leaves room for more
// than four of them.
TEST_F(DecalScheme, VariationsAreDrawnByWeight) {
  CDecalScheme *pds = Scheme();
  std::vector<CDecalSpawnConfig *> apdsc = AddTerm(pds, "Hit", {1, 3});
  INDEX actChosen[2] = {0, 0};
  for (INDEX i = 0; i < 4000; i++) {
    CDecalSpawnConfig *pdsc = CDecalScheme::ChooseDecal(pds, IDENT::FromString("Hit"));
    ASSERT_TRUE(pdsc == apdsc[0] || pdsc == apdsc[1]);
    // The comparison serves as the index: 0 for the first spawner, 1 for the second.
    actChosen[pdsc == apdsc[1]]++;
  }
  EXPECT_NEAR(actChosen[1] / 4000.0, 0.75, 0.03);
}

// Weights come from content and may be missing, zero, negative or huge. A draw may then answer
// null, but anything else must be a spawner of this very term, never something read from outside
// the list.
TEST_F(DecalScheme, WeightsOfAnySignStayInsideTheList) {
  struct SCase {
    std::vector<FLOAT> afWeights;
    BOOL bSomeAnswer;  // whether any draw can answer
  } acs[] = {
    {{}, FALSE},
    {{0, 0}, FALSE},
    {{-1, -2}, TRUE},
    {{-5, 2, 4}, TRUE},
    {{1e30f, -1e30f}, TRUE},
  };
  for (const SCase &cs : acs) {
    CDecalScheme *pds = Scheme();
    std::vector<CDecalSpawnConfig *> apdsc = AddTerm(pds, "Any", cs.afWeights);
    BOOL bAnswered = FALSE;
    for (INDEX i = 0; i < 200; i++) {
      const SRandomState rsBefore = mth_rsRandom;
      CDecalSpawnConfig *pdsc = CDecalScheme::ChooseDecal(pds, IDENT::FromString("Any"));
      // One number is drawn even when there is nothing to choose from.
      EXPECT_NE(rsBefore.rs_ulA, mth_rsRandom.rs_ulA);
      // A null answer is allowed even in rows marked TRUE; those need only one real answer in 200
      // draws.
      if (pdsc == nullptr) continue;
      bAnswered = TRUE;
      EXPECT_NE(std::find(apdsc.begin(), apdsc.end(), pdsc), apdsc.end());
    }
    EXPECT_EQ(bAnswered, cs.bSomeAnswer) << cs.afWeights.size();
  }
}

// Pins the values a record has when content leaves a member out. In a group, -1 stands for no
// maximum and no life time limit.
TEST_F(DecalScheme, NewRecordsHaveTheirDefaults) {
  CDecalSpawnConfig *pdsc = Spawner();
  EXPECT_EQ(pdsc->dsc_pdcDecal.Get(), nullptr);
  EXPECT_EQ(pdsc->dsc_vBoxUV.x0, 0.0f);
  EXPECT_EQ(pdsc->dsc_vBoxUV.y1, 1.0f);
  EXPECT_FALSE(pdsc->dsc_bAnimates);
  EXPECT_TRUE(pdsc->dsc_bRandomRotation);
  EXPECT_EQ(pdsc->dsc_fClipAngle, 89.0f);
  CWeightedDecalInScheme wdis;
  EXPECT_EQ(wdis.wdis_fWeight, 1.0f);
  CDecalGroupConfig dgc;
  EXPECT_EQ(dgc.dgc_ctMaxDecals, -1);
  EXPECT_EQ(dgc.dgc_fLifeTime, -1.0f);
  EXPECT_TRUE(prj_bEnableDynamicDecals);
}

}  // namespace
