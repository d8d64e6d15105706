// The knock-out code on plain numbers: the strength limits of the blow-up
// damage, the direction of the blow and the order in which the model's
// animations are tried.
#include "Game/PuppetKinds/Legged/KnockOuts/KnockOutCode.h"
#include "Game/Puppet/Damage/DamageTypes.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace {

// Turns numbers about a blow into a packed knock-out code, and that code into the animation names
// a model is searched for. This helper unpacks a code into strength, direction and detail and
// joins their names, so the tests can compare readable text such as StrongBackDown. The strength
// and direction tests work on tables of plain values. The lookup tests stand in for a model with a
// set of names and record the order in which names are asked for.
std::string NameOf(ULONG ulCode) {
  return std::string(lgdStrengthName(lgdKnockOutCodeStrength(ulCode))) + lgdDirectionName(lgdKnockOutCodeDirection(ulCode)) +
         lgdDirectionName(lgdKnockOutCodeDetail(ulCode));
}

// The limits scale with the blow-up damage. At 65, 10 is the first medium and 31 the first strong;
// at 130 these are 20 and 62. A blow-up damage of 0 or -1 gives the results of 65, and the largest
// integers must not overflow.
TEST(KnockOutCode, StrengthLimitsFollowTheBlowUpDamage) {
  const struct {
    SLONG slBlowUp, slAccu;
    RagdollTransitionStrength rts;
  } aCases[] = {
    {65, 0, RTS_WEAK},   {65, 9, RTS_WEAK},    {65, 10, RTS_MEDIUM}, {65, 30, RTS_MEDIUM}, {65, 31, RTS_STRONG},
    {-1, 9, RTS_WEAK},   {0, 10, RTS_MEDIUM},  {-1, 31, RTS_STRONG}, {130, 19, RTS_WEAK},  {130, 20, RTS_MEDIUM},
    {130, 61, RTS_MEDIUM}, {130, 62, RTS_STRONG}, {65, -5, RTS_WEAK}, {65, 1000000, RTS_STRONG},
    {2147483647, 1000000, RTS_WEAK}, {2147483647, 2147483647, RTS_STRONG},
  };
  for (const auto &c : aCases) {
    // The function takes the accumulated damage first, the reverse of the table's column order.
    EXPECT_EQ(lgdKnockOutStrength(c.slAccu, c.slBlowUp), c.rts) << c.slBlowUp << " / " << c.slAccu;
  }
}

// Positive angles lie to the left, in degrees. For blows from the front or back, a hit point far
// enough to one side names that side: 40 is left while 20 is still the middle. Otherwise the
// height decides, with 0.1 and 0.2 giving Down and 0.7 giving Up. 720 wraps to 0, -180 equals 180,
// and angles that are no numbers count as front.
TEST(KnockOutCode, TheBlowGivesDirectionAndDetail) {
  const struct {
    const char *strCase;
    FLOAT fDamageH, fHitH, fHeight;
    BOOL bFromBelow;
    const char *strName;
  } aCases[] = {
    {"straight behind at the feet", 180.0f, 180.0f, 0.1f, FALSE, "StrongBackDown"},
    {"straight behind at the chest", -180.0f, 180.0f, 0.7f, FALSE, "StrongBackUp"},
    {"behind, hit on the right of the back", 180.0f, -150.0f, 0.7f, FALSE, "StrongBackRight"},
    {"behind, hit on the left of the back", 180.0f, 150.0f, 0.7f, FALSE, "StrongBackLeft"},
    {"front, left side at the chest", 0.0f, 40.0f, 0.7f, FALSE, "StrongFrontLeft"},
    {"front, right side", 10.0f, -40.0f, 0.7f, FALSE, "StrongFrontRight"},
    {"front, middle", -30.0f, 20.0f, 0.7f, FALSE, "StrongFrontUp"},
    {"from the left", 90.0f, 90.0f, 0.7f, FALSE, "StrongLeftUp"},
    {"from the right, low", -90.0f, -90.0f, 0.2f, FALSE, "StrongRightDown"},
    {"a turn past a full circle", 720.0f, 0.0f, 0.7f, FALSE, "StrongFrontUp"},
    {"the killer far below", 0.0f, 0.0f, 0.7f, TRUE, "StrongFromBelowUp"},
    {"angles that are no numbers", std::numeric_limits<FLOAT>::quiet_NaN(), INFINITY, 0.7f, FALSE, "StrongFrontUp"},
  };
  for (const auto &c : aCases) {
    SKnockOutHit koh;
    koh.koh_fDamageDirH = c.fDamageH;
    koh.koh_fHitPointH = c.fHitH;
    koh.koh_fHeightRatio = c.fHeight;
    koh.koh_bFromBelow = c.bFromBelow;
    // The strength stays fixed, so the names differ only by direction and detail; the check after
    // it makes sure packing those two leaves the strength intact.
    const ULONG ulCode = lgdKnockOutCode(RTS_STRONG, koh);
    EXPECT_EQ(NameOf(ulCode), c.strName) << c.strCase;
    EXPECT_EQ(lgdKnockOutCodeStrength(ulCode), RTS_STRONG);
  }
}

TEST(KnockOutCode, HeightRatioIsOneWithoutABoxHeight) {
  // 1 over a height of 2 gives 0.5. A height that can't be divided by, or an infinite hit
  // position, gives 1.
  EXPECT_FLOAT_EQ(lgdKnockOutHeightRatio(1.0f, 0.0f, 2.0f), 0.5f);
  EXPECT_FLOAT_EQ(lgdKnockOutHeightRatio(1.0f, 0.0f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(lgdKnockOutHeightRatio(1.0f, 0.0f, -1.0f), 1.0f);
  EXPECT_FLOAT_EQ(lgdKnockOutHeightRatio(1.0f, 0.0f, std::numeric_limits<FLOAT>::quiet_NaN()), 1.0f);
  EXPECT_FLOAT_EQ(lgdKnockOutHeightRatio(INFINITY, 0.0f, 2.0f), 1.0f);
}

TEST(KnockOutCode, NamesOutsideTheValuesAreEmpty) {
  // Values below or past the known ones give an empty string instead of reading outside the names.
  EXPECT_STREQ(lgdStrengthName(3), "");
  EXPECT_STREQ(lgdStrengthName(-1), "");
  EXPECT_STREQ(lgdDirectionName(7), "");
  EXPECT_STREQ(lgdDirectionName(RTD_FROMBELOW), "FromBelow");
}

class KnockOutLookup : public ::testing::Test {
protected:
  // The setting is global, so each test's SetUp keeps it and TearDown puts it back.
  INDEX kol_bSaved = 0;
  std::set<std::string> kol_setModel;
  // Each name asked for, found or not, in order.
  std::vector<std::string> kol_astrAsked;

  void SetUp(void) override { kol_bSaved = prj_bDisableRagdollDeaths; }
  void TearDown(void) override { prj_bDisableRagdollDeaths = kol_bSaved; }

  // An empty IDENT means the model lacks the animation, which sends the search on to the next
  // name.
  IDENT Resolve(const CString &str) {
    kol_astrAsked.push_back(str.ConstData());
    return kol_setModel.count(str.ConstData()) != 0 ? IDENT(str.ConstData()) : IDENT();
  }
  IDENT Find(ULONG ulCode, BOOL bSimple) {
    // The outer callback receives a name in four parts; lgdFindAnimByParts turns them into whole
    // names and asks Resolve for them.
    return lgdFindKnockOutAnimation(
        ulCode, bSimple, [this](const CString &strA, const CString &strB, const CString &strC, const CString &strD) {
          return lgdFindAnimByParts([this](const CString &str) { return Resolve(str); }, strA, strB, strC, strD);
        });
  }
  // The layout of a code: strength from bit 16, direction from bit 8, detail in the lowest byte.
  static ULONG StrongFrontLeft(void) { return (ULONG)RTS_STRONG << 16 | (ULONG)RTD_FRONT << 8 | RTD_LEFT; }
};

TEST_F(KnockOutLookup, StrongFrontLeftFallsBackInOrder) {
  // One part gives way to Any at first, the detail, then the direction, then the strength; after
  // that two parts at a time, and last all three.
  const std::vector<std::string> astrOrder = {"StrongFrontLeft", "StrongFrontAny", "StrongAnyLeft", "AnyFrontLeft",
                                              "StrongAnyAny",    "AnyFrontAny",    "AnyAnyLeft",    "AnyAnyAny"};
  std::vector<std::string> astrNames;
  for (const CString &str : lgdKnockOutAnimationNames(StrongFrontLeft(), "")) astrNames.push_back(str.ConstData());
  EXPECT_EQ(astrNames, astrOrder);
  // Each name the model has wins over all that come after it.
  for (size_t i = 0; i < astrOrder.size(); i++) {
    kol_setModel.clear();
    // The model holds name i and all later ones, so the search must stop at i. In the last round
    // only AnyAnyAny is left.
    for (size_t j = i; j < astrOrder.size(); j++) kol_setModel.insert(astrOrder[j]);
    EXPECT_EQ(std::string(Find(StrongFrontLeft(), FALSE).GetName()), astrOrder[i]);
  }
}

TEST_F(KnockOutLookup, EachNameIsAlsoTriedWithStop) {
  kol_setModel = {"StopAnyFrontLeft", "AnyAnyAny"};
  // The form with Stop is tried right after its plain name, so it wins over the less exact
  // AnyAnyAny further down.
  EXPECT_EQ(std::string(Find(StrongFrontLeft(), FALSE).GetName()), "StopAnyFrontLeft");
  ASSERT_GE(kol_astrAsked.size(), 2u);
  EXPECT_EQ(kol_astrAsked[0], "StrongFrontLeft");
  EXPECT_EQ(kol_astrAsked[1], "StopStrongFrontLeft");
}

TEST_F(KnockOutLookup, SimpleNamesComeFirstOnlyWhenPreferred) {
  kol_setModel = {"SimpleAnyAnyAny", "StrongFrontLeft"};
  // When simple names are preferred, even the least exact of them beats an exact plain one.
  EXPECT_EQ(std::string(Find(StrongFrontLeft(), TRUE).GetName()), "SimpleAnyAnyAny");
  EXPECT_EQ(std::string(Find(StrongFrontLeft(), FALSE).GetName()), "StrongFrontLeft");
  kol_setModel = {"SimpleStopWeakBackUp"};
  EXPECT_TRUE(Find(StrongFrontLeft(), FALSE).IsEmpty());
  kol_setModel.clear();
  // Earlier searches have filled the list, and the count below must cover this one alone.
  kol_astrAsked.clear();
  EXPECT_TRUE(Find(StrongFrontLeft(), TRUE).IsEmpty());
  // Simple and plain, each name also with "Stop".
  EXPECT_EQ(kol_astrAsked.size(), 32u);
}

TEST(KnockOutMarks, DamageTypesThatStainCorpses) {
  // The types that leave no marks; every other value from -1 to 40 must leave them.
  std::set<INDEX> setClean = {-1, 0, 10, 13, 14, 15, 16, 22, 26, 27, 28, 29, 30, 31, 32, 33, 36, 37, 38, 39, 40};
  for (INDEX i = -1; i <= 40; i++) {
    EXPECT_EQ(lgdDamageTypeLeavesMarks((EDamageType)i), setClean.count(i) == 0) << i;
  }
  EXPECT_TRUE(lgdDamageTypeLeavesMarks(DMT_ABYSS));
  EXPECT_FALSE(lgdDamageTypeLeavesMarks(DMT_DROWNING));
}

}  // namespace
