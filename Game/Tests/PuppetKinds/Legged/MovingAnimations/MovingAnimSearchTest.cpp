// The searches of the moving animation scheme on keys and schemes alone:
// field and tool scores, the priority of the fields, the base chain, the
// upper-body fill-in, the pose transitions and the key's description.
#include "Game/PuppetKinds/Legged/MovingAnimations/MovingAnimSearch.h"
#include "Game/Tests/PuppetKinds/Legged/MovingAnimations/MovingAnimTestPuppet.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>

namespace {

// The tests search from mas_pmas, whose base is mas_pmasBase, with a key that stands and goes
// slowly forward without tools. Records are added to either scheme to see which one wins.
class MovingAnimSearch : public GameTypesFixture {
protected:
  Ptr<CMovingAnimationScheme> mas_pmas = mdlNewMovingAnimationScheme();
  Ptr<CMovingAnimationScheme> mas_pmasBase = mdlNewMovingAnimationScheme();
  CMovingAnimData mas_mad;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    mas_pmas->mas_pmasBaseMovingAnimationScheme = mas_pmasBase;
    mas_mad = Key(MAP_STAND, MAD_FORWARD, MAS_SLOW, {});
  }
  void TearDown(void) override {
    // The link is cut before the base class's teardown, the reverse of SetUp(), which makes it
    // after the base class's part.
    mas_pmas->mas_pmasBaseMovingAnimationScheme = nullptr;
    GameTypesFixture::TearDown();
  }
  static CMovingAnimData Key(MovingAnimationPose map, MovingAnimationDirection mad, MovingAnimationSpeed mas,
                             std::initializer_list<const char *> astrTools) {
    CMovingAnimData k;
    k.mad_mapPose = map;
    k.mad_madDirection = mad;
    k.mad_masSpeed = mas;
    k.mad_marReadiness = MAR_NOT_READY;
    k.mad_cssShieldStatus = CSS_NOT_SHIELDED;
    k.mad_ceCharacterEmotion = CE_NORMAL;
    INDEX i = 0;
    // Tools fill the slots in the order given; slots past the last name keep their default.
    for (const char *str : astrTools) k.mad_aidTools[i++] = IDENT(str);
    return k;
  }
  // The key's readiness, shield and emotion exactly.
  static void MatchRest(CAllMovingAnimation &ama) {
    // A record added without this leaves the three fields open and so matches the key only in
    // part. Calling it makes the record exact, which ends the search early.
    ama.ama_marReadiness = MAR_NOT_READY;
    ama.ama_cssShieldStatus = CSS_NOT_SHIELDED;
    ama.ama_ceCharacterEmotion = CE_NORMAL;
  }
  // Gives an empty name when no record is found, so a test can compare both outcomes as text.
  std::string FoundAll(const CMovingAnimData &mad) {
    const SMovingAnimFound maf = lgdFindMovingAnimation(mas_pmas, mad);
    return maf.maf_pama != nullptr ? maf.maf_pama->ama_idAnim.GetName() : "";
  }
};

TEST_F(MovingAnimSearch, FieldsScoreTwoWhenEqualOneWhenAnyAndZeroOtherwise) {
  EXPECT_EQ(lgdFieldScore(MAP_CROUCH, MAP_CROUCH, MAP_ANY), 2);
  EXPECT_EQ(lgdFieldScore(MAP_ANY, MAP_CROUCH, MAP_ANY), 1);
  EXPECT_EQ(lgdFieldScore(MAP_STAND, MAP_CROUCH, MAP_ANY), 0);
  // The shield's any-value is -1.
  EXPECT_EQ(lgdFieldScore(CSS_ANY, CSS_SHIELDED, CSS_ANY), 1);
  // -2 is neither the key's value nor the any-value, so being negative alone does not make a field
  // match.
  EXPECT_EQ(lgdFieldScore(-2, CSS_SHIELDED, CSS_ANY), 0);
}

TEST_F(MovingAnimSearch, ToolsScoreThreeForCarriedToolsAndTwoForAnyWhileThereAreToolsLeft) {
  const struct {
    std::initializer_list<const char *> astrRecord;
    std::initializer_list<const char *> astrKey;
    // Each carried tool that is named gives 3 and each "<Any>" gives 2, so a rifle and an "<Any>"
    // against a rifle and a knife score 5. The order of the tools does not matter. A record asking
    // for more than the key carries scores -1, which rejects it.
    INDEX iScore;
  } aCases[] = {
    {{}, {}, 0},
    {{}, {"Rifle"}, 0},
    {{"Rifle"}, {"Rifle"}, 3},
    {{"Rifle", "Knife"}, {"Knife", "Rifle"}, 6},
    {{"Pistol"}, {"Rifle"}, -1},
    {{"Rifle"}, {}, -1},
    {{"<Any>"}, {"Rifle"}, 2},
    {{"<Any>"}, {}, -1},
    {{"<Any>", "<Any>"}, {"Rifle"}, -1},
    {{"<Any>", "<Any>"}, {"Rifle", "Knife"}, 4},
    {{"Rifle", "<Any>"}, {"Rifle", "Knife"}, 5},
    {{"", "Rifle"}, {"Rifle"}, 3},
  };
  for (const auto &c : aCases) {
    CStaticArray<IDENT> aid;
    tstSetTools(aid, c.astrRecord);
    const CMovingAnimData mad = Key(MAP_STAND, MAD_FORWARD, MAS_SLOW, c.astrKey);
    EXPECT_EQ(lgdToolsScore(aid, mad), c.iScore) << c.astrRecord.size() << "/" << c.astrKey.size();
  }
}

TEST_F(MovingAnimSearch, TheFieldsDecideInTheirPriorityAndTiesKeepTheEarlierRecord) {
  // Pose beats direction, direction beats speed, speed beats tools.
  tstAddAllAnim(mas_pmas, "AnyPose", MAP_ANY, MAD_FORWARD, MAS_SLOW);
  tstAddAllAnim(mas_pmas, "StandAnyDir", MAP_STAND, MAD_ANY, MAS_SLOW);
  tstAddAllAnim(mas_pmas, "StandForwardAnySpeed", MAP_STAND, MAD_FORWARD, MAS_ANY);
  // "AnyPose" matches direction and speed exactly, yet loses on the pose. "StandAnyDir" loses on
  // the direction in the same way. The scores are compared field by field and not added up.
  EXPECT_EQ(FoundAll(mas_mad), "StandForwardAnySpeed");
  // Scores the same in every field as the current best. A later record must be strictly better to
  // replace it.
  tstAddAllAnim(mas_pmas, "Tie", MAP_STAND, MAD_FORWARD, MAS_ANY);
  EXPECT_EQ(FoundAll(mas_mad), "StandForwardAnySpeed");
  // A record whose tools the key does not carry never plays.
  tstSetTools(tstAddAllAnim(mas_pmas, "Armed", MAP_STAND, MAD_FORWARD, MAS_SLOW).ama_aidTools, {"Rifle"});
  EXPECT_EQ(FoundAll(mas_mad), "StandForwardAnySpeed");
  // Nothing found when every record is rejected.
  Ptr<CMovingAnimationScheme> pmasArmed = mdlNewMovingAnimationScheme();
  tstSetTools(tstAddAllAnim(pmasArmed, "Armed", MAP_STAND, MAD_FORWARD, MAS_SLOW).ama_aidTools, {"Rifle"});
  EXPECT_EQ(lgdFindMovingAnimation(pmasArmed, mas_mad).maf_pama, nullptr);
  // A null scheme is allowed and finds nothing.
  EXPECT_EQ(lgdFindMovingAnimation(nullptr, mas_mad).maf_pama, nullptr);
}

TEST_F(MovingAnimSearch, AnExactMatchInTheOwnSchemeWinsOverTheBaseSchemes) {
  MatchRest(tstAddAllAnim(mas_pmasBase, "BaseExact", MAP_STAND, MAD_FORWARD, MAS_SLOW));
  tstAddAllAnim(mas_pmas, "OwnAnyDir", MAP_STAND, MAD_ANY, MAS_SLOW);
  // Better in the base: it is taken over the own scheme's partial match.
  EXPECT_EQ(FoundAll(mas_mad), "BaseExact");
  // With an exact match in its own scheme the search no longer needs the base, although the base
  // has an equally exact one.
  MatchRest(tstAddAllAnim(mas_pmas, "OwnExact", MAP_STAND, MAD_FORWARD, MAS_SLOW));
  EXPECT_EQ(FoundAll(mas_mad), "OwnExact");
  // The best of the own scheme carries over: a base record only as good
  // does not replace it.
  mas_pmas->mas_aamaAllAnimations.PopAll();
  mas_pmasBase->mas_aamaAllAnimations.PopAll();
  tstAddAllAnim(mas_pmas, "OwnPartial", MAP_STAND, MAD_FORWARD, MAS_SLOW);
  tstAddAllAnim(mas_pmasBase, "BasePartial", MAP_STAND, MAD_FORWARD, MAS_SLOW);
  // Both records score the same, and the own scheme's was found first, so the base's has to be
  // better to take its place.
  EXPECT_EQ(FoundAll(mas_mad), "OwnPartial");
}

TEST_F(MovingAnimSearch, AnyToolsFindARecordWhenTheKeyCarriesEnoughTools) {
  tstSetTools(tstAddAllAnim(mas_pmas, "TwoHanded", MAP_STAND, MAD_FORWARD, MAS_SLOW).ama_aidTools,
              {"<Any>", "<Any>"});
  tstSetTools(tstAddAllAnim(mas_pmas, "OneHanded", MAP_STAND, MAD_FORWARD, MAS_SLOW).ama_aidTools, {"<Any>"});
  // Two carried tools give "TwoHanded" 4 against 2 for "OneHanded". With the axe alone "TwoHanded"
  // is rejected, and without tools both are.
  EXPECT_EQ(FoundAll(Key(MAP_STAND, MAD_FORWARD, MAS_SLOW, {"Axe", "Shield"})), "TwoHanded");
  EXPECT_EQ(FoundAll(Key(MAP_STAND, MAD_FORWARD, MAS_SLOW, {"Axe"})), "OneHanded");
  EXPECT_EQ(FoundAll(Key(MAP_STAND, MAD_FORWARD, MAS_SLOW, {})), "");
  // The key's own tool named beats "<Any>".
  tstSetTools(tstAddAllAnim(mas_pmas, "Axe", MAP_STAND, MAD_FORWARD, MAS_SLOW).ama_aidTools, {"Axe"});
  // The named axe scores 3, which beats the 2 of "OneHanded" even though that record comes
  // earlier.
  EXPECT_EQ(FoundAll(Key(MAP_STAND, MAD_FORWARD, MAS_SLOW, {"Axe"})), "Axe");
}

TEST_F(MovingAnimSearch, AnUpperBodyAnimationFillsInWhatTheWholeBodyRecordLeavesOpen) {
  CAllMovingAnimation &ama = tstAddAllAnim(mas_pmas, "Walk", MAP_STAND, MAD_FORWARD, MAS_SLOW);
  // The upper-body record sits in the base scheme while the walk is in the own one, so the fill-in
  // search has to follow the chain by itself.
  CBodyMovingAnimation &bmaAim = mas_pmasBase->mas_abmaBodyAnimations.Push();
  bmaAim.bma_idAnim = IDENT("AimRifle");
  tstSetTools(bmaAim.bma_aidTools, {"Rifle"});
  CBodyMovingAnimation &bmaCrouch = mas_pmas->mas_abmaBodyAnimations.Push();
  bmaCrouch.bma_idAnim = IDENT("CrouchOnly");
  // Lies in the own scheme, nearer than "AimRifle", but its pose conflicts with the standing key.
  bmaCrouch.bma_mapPose = MAP_CROUCH;
  const CMovingAnimData madRifle = Key(MAP_STAND, MAD_FORWARD, MAS_SLOW, {"Rifle"});
  SMovingAnimFound maf = lgdFindMovingAnimation(mas_pmas, madRifle);
  ASSERT_NE(maf.maf_pama, nullptr);
  ASSERT_NE(maf.maf_pbma, nullptr);
  EXPECT_EQ(maf.maf_pbma->bma_idAnim, IDENT("AimRifle"));
  // Turned off in the record.
  ama.ama_bDisableBodyOverride = TRUE;
  EXPECT_EQ(lgdFindMovingAnimation(mas_pmas, madRifle).maf_pbma, nullptr);
  ama.ama_bDisableBodyOverride = FALSE;
  // Without tools the best one has a pose that differs (score 0): none.
  EXPECT_EQ(lgdFindMovingAnimation(mas_pmas, mas_mad).maf_pbma, nullptr);
  // An exact whole-body record needs none.
  tstSetTools(ama.ama_aidTools, {"Rifle"});
  // With the rifle named and the remaining fields set, nothing in the record is open any longer,
  // so there is nothing for an upper-body animation to fill in.
  MatchRest(ama);
  EXPECT_EQ(lgdFindMovingAnimation(mas_pmas, madRifle).maf_pbma, nullptr);
}

TEST_F(MovingAnimSearch, PoseTransitionsNeedEveryFieldEqualOrAnyAndTheLaterOfEqualsWinsOnlyInTheOwnScheme) {
  CMovingAnimData madKO = mas_mad;
  madKO.mad_mapPose = MAP_KO;
  auto Found = [&](const CMovingAnimData &mad, MovingAnimationPose mapTo) -> std::string {
    const SMovingAnimFound maf = lgdFindPoseTransition(mas_pmas, mad, mapTo);
    return maf.maf_ppta != nullptr ? maf.maf_ppta->pta_idAnim.GetName() : "";
  };
  // Each of these three records differs from the key in a single field. One field that is neither
  // equal nor any is enough to rule a transition out, however well the others match.
  tstAddTransition(mas_pmas, "WrongFrom", MAP_CROUCH, MAP_STAND);
  tstAddTransition(mas_pmas, "WrongSpeed", MAP_KO, MAP_STAND).pta_masSpeed = MAS_FAST;
  tstAddTransition(mas_pmas, "WrongEmotion", MAP_KO, MAP_STAND).pta_ceCharacterEmotion = CE_BRAVE;
  EXPECT_EQ(Found(madKO, MAP_STAND), "");
  tstAddTransition(mas_pmasBase, "BaseGetUp", MAP_KO, MAP_STAND);
  EXPECT_EQ(Found(madKO, MAP_STAND), "BaseGetUp");
  tstAddTransition(mas_pmas, "AnyToStand", MAP_ANY, MAP_STAND);
  tstAddTransition(mas_pmas, "GetUp", MAP_KO, MAP_STAND);
  // Equal to "GetUp" in every field. In the own scheme the later of two equal transitions wins,
  // unlike the whole-body search, where the earlier one stays.
  tstAddTransition(mas_pmas, "GetUpToo", MAP_KO, MAP_STAND);
  // The to pose comes first: an exact from pose does not make up for it.
  tstAddTransition(mas_pmas, "KOToAny", MAP_KO, MAP_ANY);
  EXPECT_EQ(Found(madKO, MAP_STAND), "GetUpToo");
  // In the base an equal one does not replace.
  tstAddTransition(mas_pmasBase, "BaseGetUpToo", MAP_KO, MAP_STAND);
  EXPECT_EQ(Found(madKO, MAP_STAND), "GetUpToo");
  // Knocked out from any pose.
  EXPECT_EQ(Found(mas_mad, MAP_KO), "");
  // The transitions added so far either end in another pose or start from another one than
  // standing, so nothing was found until this record.
  tstAddTransition(mas_pmas, "Fall", MAP_ANY, MAP_KO);
  EXPECT_EQ(Found(mas_mad, MAP_KO), "Fall");
}

TEST_F(MovingAnimSearch, ALoopingBaseChainEndsTheSearchWithOneCodeGuard) {
  // The two schemes now name each other as base, so following the chain would never end by itself.
  mas_pmasBase->mas_pmasBaseMovingAnimationScheme = mas_pmas;
  tstAddAllAnim(mas_pmasBase, "InBase", MAP_STAND, MAD_FORWARD, MAS_SLOW);
  // A guard reports once until it is armed again. Arming it here makes the first search report
  // even if an earlier test already tripped it, and the second search stays silent.
  dbgRearmCodeGuardSites();
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  EXPECT_EQ(FoundAll(mas_mad), "InBase");
  EXPECT_EQ(FoundAll(mas_mad), "InBase");
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctGuards, 1);
  // TearDown() cuts only the other link, so this one is undone here.
  mas_pmasBase->mas_pmasBaseMovingAnimationScheme = nullptr;
}

TEST_F(MovingAnimSearch, AKeyIsDescribedByItsNamesWithItsTools) {
  CMovingAnimData mad = Key(MAP_CROUCH, MAD_LEFT, MAS_FAST, {"Rifle", "Knife"});
  mad.mad_marReadiness = MAR_READY;
  mad.mad_cssShieldStatus = CSS_SHIELDED;
  mad.mad_ceCharacterEmotion = CE_ENRAGE;
  // The text puts speed and tools before the direction. A key without tools leaves no empty place,
  // as the next check shows.
  EXPECT_STREQ(lgdDescribeMovingAnimData(mad).ConstData(), "Crouch,Fast,Rifle,Knife,Left,Ready,Shielded,Enrage");
  EXPECT_STREQ(lgdDescribeMovingAnimData(mas_mad).ConstData(), "Stand,Slow,Forward,Not ready,Not shielded,Normal");
}

}  // namespace
