// Moving animation schemes from files: keys outside their enumerations and
// lerp times that are no number take their defaults; base chains are
// searched through at most 32 schemes and a loop ends with one code guard.
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/Tests/Resources/ModelFileSupport.h"
#include "Engine/Model/Resources/Schemes/MovingAnimationScheme.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <limits>
#include <vector>

namespace {
using MovingAnimationScheme = CAnimTestFixture;
}  // namespace

// Each row puts one raw number into all the enumeration keys of three kinds of entry, sends the
// scheme through a file and checks what comes back. The first two rows pair a key above or below
// the enumerations (99, -3) with a NaN or infinite lerp time; the third is the control, whose
// values must survive unchanged.
TEST_F(MovingAnimationScheme, KeysOutsideTheirValuesAndLerpTimesThatAreNoNumberTakeTheirDefaults) {
  const struct {
    // fLerpRead is the lerp time expected after reading: -1 stands in for NaN and infinity, while
    // 0.5 comes back as it was.
    FLOAT fLerp, fLerpRead;
    // Cast into each key whatever its enumeration; 1 is a valid value in all of them, in spite of
    // the name.
    SLONG slBad;
  } aCases[] = {{std::numeric_limits<FLOAT>::quiet_NaN(), -1.0f, 99},
                {std::numeric_limits<FLOAT>::infinity(), -1.0f, -3},
                {0.5f, 0.5f, 1}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.slBad);
    Ptr<CMovingAnimationScheme> pmas = mdlNewMovingAnimationScheme();
    CAllMovingAnimation &ama = pmas->mas_aamaAllAnimations.Push();
    ama.ama_mapPose = (MovingAnimationPose)c.slBad;
    ama.ama_madDirection = (MovingAnimationDirection)c.slBad;
    ama.ama_masSpeed = (MovingAnimationSpeed)c.slBad;
    ama.ama_ceCharacterEmotion = (CharacterEmotion)c.slBad;
    CBodyMovingAnimation &bma = pmas->mas_abmaBodyAnimations.Push();
    bma.bma_marReadiness = (MovingAnimationReadiness)c.slBad;
    bma.bma_cssShieldStatus = (CharacterShieldStatus)c.slBad;
    CPoseTransitionAnimation &pta = pmas->mas_amaPoseTransitionAnimations.Push();
    pta.pta_mapToPose = (MovingAnimationPose)c.slBad;
    pta.pta_fAnimLerpTime = c.fLerp;
    // The replacement is looked for in a second object made from the bytes, since the casts leave
    // the raw numbers in pmas itself.
    Ptr<CMovingAnimationScheme> pmasRead =
      mftReadObject<CMovingAnimationScheme>(mftWrite(mdTypeOf<CMovingAnimationScheme>(), pmas.Get()));
    ASSERT_NE(pmasRead.Get(), nullptr);
    const BOOL bInRange = c.slBad == 1;
    const CAllMovingAnimation &amaRead = pmasRead->mas_aamaAllAnimations[0];
    EXPECT_EQ(amaRead.ama_mapPose, bInRange ? MAP_CROUCH : MAP_ANY);
    EXPECT_EQ(amaRead.ama_madDirection, bInRange ? MAD_BACKWARD : MAD_ANY);
    EXPECT_EQ(amaRead.ama_masSpeed, bInRange ? MAS_SLOW : MAS_ANY);
    EXPECT_EQ(amaRead.ama_ceCharacterEmotion, bInRange ? CE_NORMAL : CE_ANY);
    EXPECT_EQ(pmasRead->mas_abmaBodyAnimations[0].bma_marReadiness, bInRange ? MAR_READY : MAR_ANY);
    EXPECT_EQ(pmasRead->mas_abmaBodyAnimations[0].bma_cssShieldStatus, bInRange ? CSS_SHIELDED : CSS_ANY);
    const CPoseTransitionAnimation &ptaRead = pmasRead->mas_amaPoseTransitionAnimations[0];
    EXPECT_EQ(ptaRead.pta_mapToPose, bInRange ? MAP_CROUCH : MAP_ANY);
    EXPECT_EQ(ptaRead.pta_fAnimLerpTime, c.fLerpRead);
  }
}

TEST_F(MovingAnimationScheme, TheChainHoldsAtMost32SchemesAndEndsAtALoopWithOneCodeGuard) {
  const struct {
    INDEX ctSchemes;
    INDEX iLoopTo;  // -1: no loop
    // Schemes the walk must return: 40 linked in a row are cut to 32, and a loop counts each of
    // its schemes once.
    INDEX ctChain;
    INDEX ctGuards;
  } aCases[] = {{1, -1, 1, 0}, {40, -1, 32, 0}, {1, 0, 1, 1}, {5, 2, 5, 1}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.ctSchemes * 100 + c.iLoopTo);
    std::vector<Ptr<CMovingAnimationScheme>> apmas;
    for (INDEX i = 0; i < c.ctSchemes; i++) apmas.push_back(mdlNewMovingAnimationScheme());
    // Scheme i takes i + 1 as its base, so the chain runs in the order of apmas and the last
    // scheme has no base yet.
    for (INDEX i = 0; i + 1 < c.ctSchemes; i++) apmas[i]->mas_pmasBaseMovingAnimationScheme = apmas[i + 1];
    // With {5, 2} scheme 4 leads back to scheme 2: the walk gives 0, 1, 2, 3, 4 and stops before 2
    // would come again. With {1, 0} the scheme is its own base.
    if (c.iLoopTo >= 0) apmas.back()->mas_pmasBaseMovingAnimationScheme = apmas[c.iLoopTo];
    // A guard site that has reported stays quiet until rearmed, so without this the second loop
    // case could not count a report of its own.
    dbgRearmCodeGuardSites();
    const INDEX ctGuards = dbgGetCodeGuardReportCount();
    CMovingAnimationScheme *apmasChain[MAS_MAX_CHAIN];
    EXPECT_EQ(mdlGetMovingSchemeChain(apmas[0], apmasChain), c.ctChain);
    // The second walk must give the same chain, yet add no report: the difference below covers
    // both calls and is still 1 for a loop.
    EXPECT_EQ(mdlGetMovingSchemeChain(apmas[0], apmasChain), c.ctChain);
    EXPECT_EQ(dbgGetCodeGuardReportCount() - ctGuards, c.ctGuards);
    for (INDEX i = 0; i < c.ctChain; i++) EXPECT_EQ(apmasChain[i], apmas[i].Get());
    // Cuts the links before apmas lets go of the schemes, so that those in a loop don't go on
    // referring to each other.
    for (auto &pmas : apmas) pmas->mas_pmasBaseMovingAnimationScheme = nullptr;
  }
  CMovingAnimationScheme *apmasChain[MAS_MAX_CHAIN];
  EXPECT_EQ(mdlGetMovingSchemeChain(nullptr, apmasChain), 0);
}
