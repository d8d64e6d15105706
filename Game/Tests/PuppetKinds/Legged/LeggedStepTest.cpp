// The legged step's own pieces: emotion and shield by script and by time,
// quadrant names, the default mechanism and the flying bit of a boot,
// the walking pace, a puppet without legged parameters, and y smoothing.
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Used both for the game's step length and for moving the clock, so that the two always agree.
constexpr FLOAT LS_STEP = 0.05f;

// A legged puppet whose body's velocity the test gives.
class CLeggedStepper : public CLeggedPuppetEntity {
public:
  Vector3f ls_vVelocity = Vector3f(0, 0, 0);
  void GetLinearVelocity(Vector3f &v) override { v = ls_vVelocity; }
};

// Holds one puppet and a game whose clock stands at 100 s until Advance() moves it by a step.
// Tests call the parts of the step directly, so time passes just where they say so. A body, joint
// and spine adjuster exist only in the test that gives them.
class LeggedStep : public GameTypesFixture {
protected:
  CFixedTimeGame *ls_pgame = nullptr;
  CProjectInstance *ls_ppiSaved = nullptr;
  CLeggedStepper *ls_pen = nullptr;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    ls_ppiSaved = prjGetProjectInstance();
    ls_pgame = new CFixedTimeGame;
    prjSetProjectInstance(ls_pgame);
    ls_pgame->ftg_tmNow = Time{100 * TIM_ONESECOND};
    ls_pgame->ftg_fStep = LS_STEP;
    ls_pen = memNewTypedObject<CLeggedStepper>(mdTypeOf<CLeggedPuppetEntity>());
    ls_pen->en_pppPuppetParams = new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams;
  }
  // The body and the joint are freed and their pointers cleared before the puppet goes, so its own
  // deletion does not meet them again. The old project instance returns before the game is
  // deleted.
  void TearDown(void) override {
    // The body, joint and adjuster a test gave are its own.
    if (ls_pen->en_pbo != nullptr) memDeleteTypedObject(ls_pen->en_pbo, ls_pen->en_pbo->mdGetDataType());
    if (ls_pen->en_pjo != nullptr) memDeleteTypedObject(ls_pen->en_pjo, ls_pen->en_pjo->mdGetDataType());
    ls_pen->en_pbo = nullptr;
    ls_pen->en_pjo = nullptr;
    obDeleteObject(ls_pen);
    prjSetProjectInstance(ls_ppiSaved);
    delete ls_pgame;
    GameTypesFixture::TearDown();
  }
  // One call stands for one step. Without it between two physics steps, both would fall on the
  // same moment.
  void Advance(void) { ls_pgame->ftg_tmNow = ls_pgame->ftg_tmNow + simSecondsToTime(LS_STEP); }
};

TEST_F(LeggedStep, ScriptsSetTheEmotionAndTheShieldByName) {
  // Case does not matter, and an empty name means the normal emotion.
  const struct {
    const char *str;
    CharacterEmotion ce;
  } aEmotions[] = {{"brave", CE_BRAVE},   {"Frightened", CE_FRIGHTENED}, {"ENRAGE", CE_ENRAGE},
                   {"Charge", CE_CHARGE}, {"", CE_NORMAL},               {"Normal", CE_NORMAL}};
  for (const auto &c : aEmotions) {
    // CE_ANY is none of the expected results, so a call that changed nothing would be noticed.
    ls_pen->en_ceCharacterEmotion = CE_ANY;
    ls_pen->SetEmotionState(CString(c.str));
    EXPECT_EQ(ls_pen->en_ceCharacterEmotion, c.ce) << c.str;
  }
  const struct {
    const char *str;
    // Any text other than "shielded", in whatever case, takes the shield away; there is no error
    // for an unknown name.
    CharacterShieldStatus css;
  } aShields[] = {{"Shielded", CSS_SHIELDED}, {"shielded", CSS_SHIELDED}, {"x", CSS_NOT_SHIELDED}, {"", CSS_NOT_SHIELDED}};
  for (const auto &c : aShields) {
    ls_pen->en_cssShieldStatus = CSS_ANY;
    ls_pen->SetShieldState(CString(c.str));
    EXPECT_EQ(ls_pen->en_cssShieldStatus, c.css) << c.str;
  }
}

TEST_F(LeggedStep, QuadrantsHaveNames) {
  const struct {
    INDEX i;
    const char *str;
  } aCases[] = {{0, "Forward"}, {1, "Left"}, {2, "Back"}, {-1, "Right"}, {3, ""}, {-2, ""}};
  // Quadrants run from -1 to 2. A number outside gives an empty name, so the caller needs no check
  // of its own.
  for (const auto &c : aCases) EXPECT_STREQ(ls_pen->GetQuadrantName(c.i).ConstData(), c.str) << c.i;
}

TEST_F(LeggedStep, AResetTimeInsideTheStepEndsTheStateAndOneAtItsStartDoesNot) {
  const Time tmNow = prjGetCurrentTime();
  const Time tmStepStart = tmNow - simSecondsToTime(LS_STEP);
  // The step covers the time after its start up to and including now. Its start belonged to the
  // step before, so a reset time falls into exactly one step and is neither missed nor handled
  // twice. One unit after the start counts, one unit after now does not yet.
  const struct {
    Time tm;
    BOOL bResets;
  } aCases[] = {{tmNow, TRUE}, {tmStepStart, FALSE}, {tmStepStart + Time{1}, TRUE}, {tmNow + Time{1}, FALSE}};
  for (const auto &c : aCases) {
    // Set again for each case, because a case that resets would leave nothing to reset for the
    // next.
    ls_pen->en_ceCharacterEmotion = CE_ENRAGE;
    ls_pen->en_cssShieldStatus = CSS_SHIELDED;
    ls_pen->en_tmResetEmotionState = c.tm;
    ls_pen->en_tmResetShieldState = c.tm;
    ls_pen->ResetTimedStates(tmNow, LS_STEP);
    EXPECT_EQ(ls_pen->en_ceCharacterEmotion, c.bResets ? CE_NORMAL : CE_ENRAGE) << c.tm.value;
    EXPECT_EQ(ls_pen->en_cssShieldStatus, c.bResets ? CSS_NOT_SHIELDED : CSS_SHIELDED) << c.tm.value;
  }
}

TEST_F(LeggedStep, TheFlyTypeChoosesTheDefaultMechanismAndTheBootsFlyingBit) {
  // The abilities before are chosen against the expected result: none for the types that start in
  // the air, MA_FLY for those on the ground. The bit therefore has to change. EFT_IGNORE leaves it
  // as the parameters have it, which takes two rows to show.
  const struct {
    VQ1EnemyFlyType eft;
    ULONG ulAbilitiesBefore;
    BOOL bFliesAfter;
    const char *strMechanism;
  } aCases[] = {
    {EFT_IGNORE, 0, FALSE, "Default"},           {EFT_IGNORE, MA_FLY, TRUE, "Default"},
    {EFT_FLY_ONLY, 0, TRUE, "Air"},              {EFT_GROUND_ONLY, MA_FLY, FALSE, "Ground"},
    {EFT_FLY_AIR_AIR, 0, TRUE, "Air"},           {EFT_FLY_GROUND_AIR, MA_FLY, FALSE, "Ground"},
    {EFT_FLY_AIR_GROUND, 0, TRUE, "Air"},        {EFT_FLY_GROUND_GROUND, MA_FLY, FALSE, "Ground"},
  };
  for (const auto &c : aCases) {
    ls_pen->en_eftEnemyFlyType = c.eft;
    // Written to the parameters and not to the puppet, since ResetState() takes the abilities from
    // there.
    ls_pen->en_pppPuppetParams->pp_maMovingAbilities.ma_maMovingAbilities = (MoveAbilities)c.ulAbilitiesBefore;
    ls_pen->ResetState();
    EXPECT_EQ((ls_pen->en_maMoveAbilities & MA_FLY) != 0, c.bFliesAfter != 0) << c.eft;
    // The temporary and the last abilities start equal to the current ones, so the boot itself
    // does not look like a change of abilities.
    EXPECT_EQ(ls_pen->en_maMoveAbilitiesTemp, ls_pen->en_maMoveAbilities);
    EXPECT_EQ(ls_pen->en_maLastMoveAbilities, ls_pen->en_maMoveAbilities);
    EXPECT_STREQ(ls_pen->GetDefaultMechanismName().GetName(), c.strMechanism) << c.eft;
  }
}

TEST_F(LeggedStep, TheBootResetBringsEmotionShieldAndAirControlBack) {
  // Each field first gets a value other than its default, so that the checks after ResetState()
  // show what the reset wrote.
  ls_pen->en_ceCharacterEmotion = CE_CHARGE;
  ls_pen->en_cssShieldStatus = CSS_SHIELDED;
  ls_pen->en_fAirControlTime = 3.0f;
  ls_pen->en_fAirControlVelocityMultiplier = 4.0f;
  ls_pen->en_bAutoStartKnockOut = TRUE;
  ls_pen->ResetState();
  EXPECT_EQ(ls_pen->en_ceCharacterEmotion, CE_NORMAL);
  EXPECT_EQ(ls_pen->en_cssShieldStatus, CSS_NOT_SHIELDED);
  EXPECT_EQ(ls_pen->en_fAirControlTime, 0.5f);
  EXPECT_EQ(ls_pen->en_fAirControlVelocityMultiplier, 1.0f);
  EXPECT_FALSE(ls_pen->en_bAutoStartKnockOut);
  EXPECT_TRUE(ls_pen->en_bAutoAnimations);
  EXPECT_EQ(ls_pen->en_ppOldPuppetPose, PP_INVALID);
  EXPECT_EQ(ls_pen->en_fLastTestedMoveSpeed, -100.0f);
  EXPECT_EQ(ls_pen->en_tmDived.value, 0);
}

TEST_F(LeggedStep, TheWalkingPaceSlowsTheSpeedAndTheTurningByTheMediumsRatios) {
  ls_pen->en_fRnd = 0.0f;
  ls_pen->SetWalkingPace();
  // The pace is walking speed over running speed, 3 / 6, and standing rotation over moving
  // rotation, 180 / 360. Both are 0.5 with the default parameters.
  EXPECT_FLOAT_EQ(ls_pen->en_fSpeedMultiplier, 0.5f);
  EXPECT_FLOAT_EQ(ls_pen->en_fTurningVelocityMultiplier, 0.5f);
  // No running speed or moving rotation to divide by: full pace.
  CLeggedPuppetParams *plpp = static_cast<CLeggedPuppetParams *>(ls_pen->en_pppPuppetParams.Get());
  // Land and air are both cleared, so the result does not hang on which of them the pose selects.
  // A zero divisor must give 1, not an infinity or a NaN.
  for (CLPEnvironmentParams *pep : {&plpp->lpp_pepLand, &plpp->lpp_pepAir}) {
    pep->pep_fSpeedMin = pep->pep_fSpeedMax = 0.0f;
    pep->pep_fMovingRotationMin = pep->pep_fMovingRotationMax = 0.0f;
  }
  ls_pen->SetWalkingPace();
  EXPECT_EQ(ls_pen->en_fSpeedMultiplier, 1.0f);
  EXPECT_EQ(ls_pen->en_fTurningVelocityMultiplier, 1.0f);
}

TEST_F(LeggedStep, APuppetWithPlainPuppetParametersKeepsItsPoseAndHasNoEnvironment) {
  ls_pen->en_pppPuppetParams = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  ls_pen->en_ppPuppetPose = PP_CROUCH;
  ls_pen->en_ceCharacterEmotion = CE_BRAVE;
  // The reset is due at this very moment. That the emotion is still CE_BRAVE after OnStep() shows
  // that a puppet without legged parameters never gets as far as the timed states.
  ls_pen->en_tmResetEmotionState = prjGetCurrentTime();
  ls_pen->en_fSpeedMultiplier = 0.25f;
  ls_pen->OnStep();
  ls_pen->SetWalkingPace();
  EXPECT_EQ(ls_pen->en_ppPuppetPose, PP_CROUCH);
  EXPECT_EQ(ls_pen->en_ceCharacterEmotion, CE_BRAVE);
  EXPECT_EQ(ls_pen->en_fSpeedMultiplier, 0.25f);
  EXPECT_EQ(ls_pen->GetEnvironmentParams(), nullptr);
  EXPECT_EQ(ls_pen->GetBaseSpeed(), 1.0f);
}

// Follows the offset that hides a sudden change of height. The body drops at once, the offset
// lifts the drawn model by the same amount, and then it shrinks by a fixed factor in each step
// until it is cut to zero. The spine adjuster receives the offset, so the body's own placement
// stays true.
TEST_F(LeggedStep, AStepDownIsSmoothedOverOneSecondAndTheOffsetDecays) {
  ls_pen->en_pbo = new (mdTypeOf<CKinematicBody>()) CKinematicBody;
  ls_pen->en_pjo = new (mdTypeOf<CLinearMotionJoint>()) CLinearMotionJoint;
  ls_pen->en_psaSpineAdjuster = new (mdTypeOf<CSpineAdjuster>()) CSpineAdjuster;
  ls_pen->en_pbo->as_qvAbsPlacement.v.y = 2.0f;
  // The first call has no earlier height to compare with. It just records 2.0 and must not take
  // the whole height for a drop.
  ls_pen->OnPostPhysicsStep();
  Advance();
  EXPECT_EQ(ls_pen->en_fRenderableOffsetY, 0.0f);

  // A stair edge: 0.5 m down in one step, while the body moves no faster.
  ls_pen->en_pbo->as_qvAbsPlacement.v.y = 1.5f;
  ls_pen->OnPostPhysicsStep();
  // A step of 0.05 s at a rate of 10 keeps e^-0.5, about 0.61, of the offset. The drop of 0.5 m
  // therefore shows as about 0.30 already in its own step.
  const FLOAT fDecay = std::exp(-10.0f * LS_STEP);
  FLOAT fExpected = 0.5f * fDecay;
  EXPECT_NEAR(ls_pen->en_fRenderableOffsetY, fExpected, 1e-5f);
  EXPECT_EQ(ls_pen->en_tmSmoothoutYStart.value, prjGetCurrentTime().value);
  EXPECT_NEAR(ls_pen->en_psaSpineAdjuster->sa_vRootOffset.y, fExpected, 1e-5f);
  INDEX ctSteps = 0;
  // From 0.30 the offset takes seven more steps to fall below 0.01. The cap of 100 ends the loop
  // if it never reaches zero.
  while (ls_pen->en_fRenderableOffsetY != 0.0f && ctSteps < 100) {
    Advance();
    ls_pen->OnPostPhysicsStep();
    fExpected *= fDecay;
    // Below one centimetre the offset is dropped to exactly zero, otherwise it would shrink for
    // ever and the loop's condition would not be met in time.
    if (fExpected < 0.01f) fExpected = 0.0f;
    EXPECT_NEAR(ls_pen->en_fRenderableOffsetY, fExpected, 1e-5f);
    ctSteps++;
  }
  EXPECT_EQ(ls_pen->en_fRenderableOffsetY, 0.0f);
  // The window closes with the offset.
  EXPECT_EQ(ls_pen->en_tmSmoothoutYStart.value, (prjGetCurrentTime() - simSecondsToTime(1.0f)).value);

  // A drop of 3 m shows at most 1 m, and a body moving at the drop's
  // speed needs no smoothing.
  Advance();
  ls_pen->en_pbo->as_qvAbsPlacement.v.y = -1.5f;
  ls_pen->OnPostPhysicsStep();
  // The limit comes after the decay: 3 * 0.61 is about 1.8, cut to 1. Cutting first would leave
  // 0.61.
  EXPECT_EQ(ls_pen->en_fRenderableOffsetY, 1.0f);
  // Cleared by hand so that what remains of the last drop can't hide the result of the next case.
  ls_pen->en_fRenderableOffsetY = 0.0f;
  Advance();
  // 4 m in one step of 0.05 s is 80 m/s, which explains the whole way from -1.5 to -5.5. Nothing
  // is left to smooth, so a real fall is drawn where it happens.
  ls_pen->ls_vVelocity = Vector3f(0, -4.0f / LS_STEP, 0);
  ls_pen->en_pbo->as_qvAbsPlacement.v.y = -5.5f;
  ls_pen->OnPostPhysicsStep();
  EXPECT_EQ(ls_pen->en_fRenderableOffsetY, 0.0f);
}

}  // namespace
