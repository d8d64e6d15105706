// Footsteps: the effect's event, strength and sound range from the
// puppet's effect parameters and the game's ranges, the platforms that
// make them, and a step at an attachment the model lacks.
#include "Game/PuppetKinds/Legged/MovingAnimations/StepEffects.h"
#include "Game/Tests/PuppetKinds/Legged/MovingAnimations/MovingAnimTestPuppet.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Project/GlobalParams/GlobalParamsRecords.h"
#include "Game/Puppet/Params/PuppetEffectParams.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

namespace {

using LeggedStepEffects = GameTypesFixture;

TEST_F(LeggedStepEffects, TheSideNamesTheEventAndThePuppetsRangesReplaceTheGamesWhenNotNegative) {
  CPuppetSoundRanges psr;
  psr.psr_fStepSoundsFallOff = 25.0f;
  psr.psr_fStepSoundsHotSpot = 5.0f;
  const struct {
    // Side 1 is left and 2 is right; any other number, such as 0 or 7 here, falls back to the
    // plain event.
    INDEX iSide;
    const char *strEvent;
    // A negative range means the puppet has none of its own and the game's is used. Zero is a real
    // value: a hot spot of 0 stays 0 and does not become 5.
    FLOAT fFallOff, fHotSpot;  // the puppet's
    FLOAT fFallOffUsed, fHotSpotUsed;
  } aCases[] = {
    {1, "StepLeft", -1.0f, -1.0f, 25.0f, 5.0f},
    {2, "StepRight", 40.0f, -1.0f, 40.0f, 5.0f},
    {0, "Step", -1.0f, 0.0f, 25.0f, 0.0f},
    {7, "Step", 30.0f, 2.0f, 30.0f, 2.0f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.iSide);
    CPuppetEffectParams pfx;
    pfx.pfx_fStepEffectStretch = 1.5f;
    pfx.pfx_fStepEffectPower = 0.5f;
    pfx.pfx_fStepSoundsFallOff = c.fFallOff;
    pfx.pfx_fStepSoundsHotSpot = c.fHotSpot;
    SStepEffect se;
    ASSERT_TRUE(lgdStepEffect(pfx, psr, c.iSide, PLA_PC, se));
    EXPECT_EQ(se.se_idEvent, IDENT(c.strEvent));
    EXPECT_EQ(se.se_fStretch, 1.5f);
    EXPECT_EQ(se.se_fPower, 0.5f);
    EXPECT_EQ(se.se_fFallOff, c.fFallOffUsed);
    EXPECT_EQ(se.se_fHotSpot, c.fHotSpotUsed);
    EXPECT_TRUE(se.se_bWithSound);
  }
}

TEST_F(LeggedStepEffects, OnlyThePlatformsNamedMakeStepsAndTheirSounds) {
  const struct {
    ULONG ulEffects, ulSounds;
    // The effect's mask decides first. In the last case the sound mask names the platform, but
    // without the effect there is no sound either.
    BOOL bEffect, bSound;
  } aCases[] = {{0xFFFFFFFFUL, 0xFFFFFFFFUL, TRUE, TRUE},
                {PLA_PC, PLA_XBOX, TRUE, FALSE},
                {PLA_XBOX | PLA_CELL, PLA_PC, FALSE, FALSE}};
  for (const auto &c : aCases) {
    CPuppetEffectParams pfx;
    pfx.pfx_ulStepEffectPlatforms = c.ulEffects;
    pfx.pfx_ulStepSoundPlatforms = c.ulSounds;
    SStepEffect se;
    EXPECT_EQ(lgdStepEffect(pfx, CPuppetSoundRanges(), 1, LGD_STEP_PLATFORM, se), c.bEffect) << c.ulEffects;
    // The result's fields are read only when the function returned TRUE.
    if (c.bEffect) { EXPECT_EQ(se.se_bWithSound, c.bSound) << c.ulSounds; }
  }
  // The cases above are written for this platform; with another one their expected values would no
  // longer fit.
  EXPECT_EQ(LGD_STEP_PLATFORM, (ULONG)PLA_PC);
}

TEST_F(LeggedStepEffects, AStepAtAMissingAttachmentIsReportedOnlyWhenItWouldMakeAnEffect) {
  Ptr<CMovingAnimationScheme> pmas = mdlNewMovingAnimationScheme();
  Ptr<CModelConfiguration> pmc = tstMovingAnimModel(pmas, {});
  CLeggedPuppetEntity *pen = tstNewMovingAnimPuppet(pmc);
  pen->en_strName = "Grunt";
  // A dry step asks the touched material for its effect, so one has to be present for the missing
  // attachment to matter.
  pen->en_pmaMaterialTheirs = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
  const std::string strWarning =
    "Character \"Grunt\" doesn't have attachment \"LeftFoot\" that should produce step effects on legged puppet.\n";
  const struct {
    BOOL bFloor;
    FLOAT fFluid;
    // A fluid ratio of 0.01 still counts as a dry step, while 0.3 and 0.9 do not. A puppet in the
    // air makes no step at all.
    size_t ctWarnings;
  } aCases[] = {{TRUE, 0.0f, 1}, {TRUE, 0.01f, 1}, {FALSE, 0.0f, 0}, {TRUE, 0.3f, 0}, {TRUE, 0.9f, 0}};
  for (const auto &c : aCases) {
    // A new capture for each case keeps earlier warnings out of the count.
    CLogLines ll(LL_WARNING);
    pen->en_bTouchedFloor = c.bFloor;
    pen->en_fFluidRatio = c.fFluid;
    pen->SpawnStepEffects(IDENT("LeftFoot"), 1);
    size_t ct = 0;
    // Whole lines are compared, so the count also fixes the warning's exact wording, including the
    // puppet's name and the attachment.
    for (const std::string &str : ll.Lines()) ct += str == strWarning ? 1 : 0;
    EXPECT_EQ(ct, c.ctWarnings) << c.bFloor << " " << c.fFluid;
  }
  // Without a touched material a dry step has nothing to ask.
  CLogLines ll(LL_WARNING);
  pen->en_fFluidRatio = 0.0f;
  pen->en_pmaMaterialTheirs = nullptr;
  pen->SpawnStepEffects(IDENT("LeftFoot"), 1);
  EXPECT_FALSE(ll.Has(strWarning));
  tstDeleteMovingAnimPuppet(pen);
}

}  // namespace
