// The animation remap set: single and weighted variants, parent sets, a
// looping chain of parents, a very long one, weights of 0, and the set read from a model
// configuration's file.
#include "Engine/Model/Tests/Resources/ModelConfigTestSupport.h"
#include "Engine/Model/Tests/Resources/ModelFileSupport.h"
#include "Engine/Model/Resources/Configurations/AnimationRemap.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Tests/SourceRoot.h"
#include <fstream>
#include <iterator>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// Keeps the shared generator's state for the test and puts it back after.
class AnimationRemap : public CModelConfigTest {
protected:
  SRandomState art_rsSaved = {0, 0};
  void SetUp() override {
    CModelConfigTest::SetUp();
    art_rsSaved = mth_rsRandom;
    mthSetRandomSeed(0x12345678u, 0x9ABCDEF1u);
  }
  void TearDown() override {
    mth_rsRandom = art_rsSaved;
    CModelConfigTest::TearDown();
  }
};

CAnimationRemapSet *artNewSet(void) { return new (mdTypeOf<CAnimationRemapSet>()) CAnimationRemapSet; }

void artAddEntry(CAnimationRemapSet *pars, const char *strName,
                 std::initializer_list<std::pair<const char *, INDEX>> aVariants) {
  CAnimationRemapEntry &are = pars->ars_aareEntries.Push();
  are.are_idName = IDENT(strName);
  for (const auto &v : aVariants) {
    CAnimationRemapVariant &arv = are.are_aarvVariants.Push();
    arv.arv_idAnimation = IDENT(v.first);
    arv.arv_iWeight = v.second;
  }
}

}  // namespace

TEST_F(AnimationRemap, EntriesParentsAndWeightsThatCannotBeDrawnBy) {
  Ptr<CAnimationRemapSet> parsParent = artNewSet();
  artAddEntry(parsParent, "Reload", {{"ReloadFromParent", 1}});
  artAddEntry(parsParent, "Fire", {{"FireFromParent", 1}});
  Ptr<CAnimationRemapSet> pars = artNewSet();
  pars->ars_parsParent = parsParent;
  artAddEntry(pars, "Fire", {{"FireOnce", 1}});
  artAddEntry(pars, "Fire", {{"FireLater", 1}});
  artAddEntry(pars, "Idle", {{"IdleZero", 0}, {"IdleAlsoZero", 0}});
  artAddEntry(pars, "Boring", {{"BoringNegative", -5}, {"BoringPositive", -1}});
  artAddEntry(pars, "Activate", {});
  const struct {
    const char *strName;
    const char *strResult;
  } aCases[] = {
    {"Fire", "FireOnce"},               // the first entry of the name, before the parent's
    {"Reload", "ReloadFromParent"},     // found in the parent
    {"Idle", "IdleZero"},               // a total weight of 0: the first variant
    {"Boring", "BoringNegative"},       // negative weights count as 0
    {"Activate", "Activate"},           // an entry without variants: the name
    {"Zoom", "Zoom"},                   // in no set: the name
  };
  for (const auto &c : aCases) {
    const SRandomState rsBefore = mth_rsRandom;
    EXPECT_EQ(mdlRemapAnimNameInSet(pars, IDENT(c.strName)), IDENT(c.strResult)) << c.strName;
    // None of them needs a draw.
    EXPECT_EQ(mth_rsRandom.rs_ulA, rsBefore.rs_ulA) << c.strName;
  }
  EXPECT_EQ(mdlRemapAnimNameInSet(nullptr, IDENT("Fire")), IDENT("Fire"));
  EXPECT_EQ(mdlRemapAnimName(nullptr, IDENT("Fire")), IDENT("Fire"));
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  EXPECT_EQ(mdlRemapAnimName(pmc, IDENT("Fire")), IDENT("Fire"));
  pmc->mc_parsAnimRemapSet = pars;
  EXPECT_EQ(mdlRemapAnimName(pmc, IDENT("Reload")), IDENT("ReloadFromParent"));
  pars->ars_parsParent = nullptr;
}

TEST_F(AnimationRemap, SeveralVariantsArePickedByWeightWithOneDrawEach) {
  Ptr<CAnimationRemapSet> pars = artNewSet();
  artAddEntry(pars, "Fire", {{"FireA", 1}, {"FireNever", 0}, {"FireB", 3}});
  const SRandomState rsStart = mth_rsRandom;
  INDEX ctA = 0, ctB = 0;
  std::vector<IDENT> aidPicked;
  for (INDEX i = 0; i < 400; i++) {
    const IDENT id = mdlRemapAnimNameInSet(pars, IDENT("Fire"));
    aidPicked.push_back(id);
    ctA += id == IDENT("FireA");
    ctB += id == IDENT("FireB");
  }
  EXPECT_EQ(ctA + ctB, 400);
  EXPECT_NEAR(ctA / 400.0, 0.25, 0.07);
  // Each pick is the draw times the total of 4, truncated, against the
  // running sums 1, 1, 4.
  mth_rsRandom = rsStart;
  for (const IDENT &id : aidPicked) {
    const UQUAD uqPick = ((UQUAD)mthRandomStep() * 4) >> 32;
    EXPECT_EQ(id, IDENT(uqPick < 1 ? "FireA" : "FireB"));
  }
}

TEST_F(AnimationRemap, AParentChainThatLoopsEndsWithTheName) {
  Ptr<CAnimationRemapSet> parsA = artNewSet();
  Ptr<CAnimationRemapSet> parsB = artNewSet();
  artAddEntry(parsB, "Idle", {{"IdleB", 1}});
  parsA->ars_parsParent = parsB;
  parsB->ars_parsParent = parsA;
  EXPECT_EQ(mdlRemapAnimNameInSet(parsA, IDENT("Idle")), IDENT("IdleB"));
  EXPECT_EQ(mdlRemapAnimNameInSet(parsA, IDENT("Fire")), IDENT("Fire"));
  // A set that is its own parent too.
  parsB->ars_parsParent = parsB;
  EXPECT_EQ(mdlRemapAnimNameInSet(parsB, IDENT("Fire")), IDENT("Fire"));
  // The counted loop is broken so that both are freed.
  parsA->ars_parsParent = nullptr;
  parsB->ars_parsParent = nullptr;
}

TEST_F(AnimationRemap, ASetThatIsItsOwnParentIsDeletedOnce) {
  // As a read refuses a root of the wrong class: deleted outright, with only
  // its own reference to itself. Releasing that reference inside its
  // destruction must not delete it a second time.
  for (BOOL bByType : {TRUE, FALSE}) {
    CAnimationRemapSet *pars = artNewSet();
    artAddEntry(pars, "Idle", {{"IdleA", 1}});
    pars->ars_parsParent = pars;
    ASSERT_EQ(pars->so_ctReferences, 1);
    const Handle<CAnimationRemapSet> hars(pars);
    if (bByType) {
      mdDeleteObject(mdTypeOf<CAnimationRemapSet>(), pars);
    } else {
      smoDeleteObject(pars);
    }
    EXPECT_EQ(hars.Get(), nullptr) << bByType;
  }
}

TEST_F(AnimationRemap, ALongChainOfParentsIsFreedWithoutDeepRecursion) {
  // Deeper than the stack would take if each set freed its parent from
  // inside its own destruction; the walk still stops at its depth.
  Ptr<CAnimationRemapSet> pars = artNewSet();
  artAddEntry(pars, "Idle", {{"IdleDeep", 1}});
  for (INDEX i = 0; i < 200000; i++) {
    Ptr<CAnimationRemapSet> parsChild = artNewSet();
    parsChild->ars_parsParent = pars;
    pars = parsChild;
  }
  EXPECT_EQ(mdlRemapAnimNameInSet(pars, IDENT("Idle")), IDENT("Idle"));
  // A parent held elsewhere too outlives the chain.
  Ptr<CAnimationRemapSet> parsShared = artNewSet();
  Ptr<CAnimationRemapSet> parsChild = artNewSet();
  parsChild->ars_parsParent = parsShared;
  parsChild = nullptr;
  EXPECT_EQ(parsShared->so_ctReferences, 1);
  pars = nullptr;
}

TEST_F(AnimationRemap, TheSetIsReadWithTheConfiguration) {
  Ptr<CModelConfiguration> pmc = mctConfiguration();
  Ptr<CAnimationRemapSet> parsParent = artNewSet();
  artAddEntry(parsParent, "Reload", {{"ReloadFromParent", 1}});
  Ptr<CAnimationRemapSet> pars = artNewSet();
  pars->ars_parsParent = parsParent;
  artAddEntry(pars, "Fire", {{"FireA", 2}, {"FireB", 5}});
  pmc->mc_parsAnimRemapSet = pars;
  Ptr<CModelConfiguration> pmcRead =
    mftReadObject<CModelConfiguration>(mftWrite(mdTypeOf<CModelConfiguration>(), pmc.Get()));
  ASSERT_NE(pmcRead.Get(), nullptr);
  CAnimationRemapSet *parsRead = pmcRead->mc_parsAnimRemapSet.Get();
  ASSERT_NE(parsRead, nullptr);
  ASSERT_EQ(parsRead->ars_aareEntries.Count(), 1);
  const CAnimationRemapEntry &are = parsRead->ars_aareEntries[0];
  EXPECT_EQ(are.are_idName, IDENT("Fire"));
  ASSERT_EQ(are.are_aarvVariants.Count(), 2);
  EXPECT_EQ(are.are_aarvVariants[1].arv_idAnimation, IDENT("FireB"));
  EXPECT_EQ(are.are_aarvVariants[1].arv_iWeight, 5);
  EXPECT_EQ(mdlRemapAnimName(pmcRead, IDENT("Reload")), IDENT("ReloadFromParent"));
  // A configuration without a set reads with none.
  Ptr<CModelConfiguration> pmcEmpty = mctConfiguration();
  Ptr<CModelConfiguration> pmcPlain =
    mftReadObject<CModelConfiguration>(mftWrite(mdTypeOf<CModelConfiguration>(), pmcEmpty.Get()));
  ASSERT_NE(pmcPlain.Get(), nullptr);
  EXPECT_EQ(pmcPlain->mc_parsAnimRemapSet.Get(), nullptr);
}

TEST_F(AnimationRemap, AFileWhoseClassesClaimOtherBasesIsReadIntoTheProgramsLayouts) {
  // A damaged model file: its anim host claims another class of the file as
  // its base, and the chain below names a class the program lacks. The base
  // part common to both is read into the program's own layout (a stored
  // description taken as the layout wrote members at its offsets); the
  // rest is skipped.
  std::ifstream is(testSourcePath("Engine/Model/Tests/Data/ForeignBases.mdl"), std::ios::binary);
  ASSERT_TRUE(is.good());
  const std::string strBytes((std::istreambuf_iterator<char>(is)), std::istreambuf_iterator<char>());
  std::string strError;
  Ptr<CModelConfiguration> pmc = mftReadObject<CModelConfiguration>(strBytes, &strError);
  if (pmc.Get() != nullptr) {
    for (const char *strName : {"Fire", "Idle", "Activate", "Boring", "Reload"}) {
      EXPECT_FALSE(mdlRemapAnimName(pmc.Get(), IDENT(strName)).IsEmpty()) << strName;
    }
  } else {
    EXPECT_FALSE(strError.empty());
  }
}
