// On the hardest difficulty living puppets blink; dead ones fade back in.
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>

namespace {

// Gives a bare puppet a renderable owned by the fixture and reads the fade factor that
// UpdateDifficultyFade leaves in it at chosen times.
class PuppetDifficultyFade : public GameInfoFixture {
protected:
  CPuppetEntity *df_pen = nullptr;
  CModelRenderable df_mr;
  EGameDifficulty df_gdSaved = GD_NORMAL;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    df_pen = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
    wldAddEntity(df_pen);
    df_pen->en_pre = &df_mr;
    df_gdSaved = gi_pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty;
    gi_pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty = GD_FRANTIC;
  }
  void TearDown(void) override {
    gi_pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty = df_gdSaved;
    // The renderable is a member of the fixture, not an object of the puppet's, so the puppet lets
    // go of it before the base class tears down.
    df_pen->en_pre = nullptr;
    GameInfoFixture::TearDown();
  }
  FLOAT FadeAt(FLOAT fSeconds) {
    SetTime(fSeconds);
    df_pen->UpdateDifficultyFade();
    return df_mr.mr_fFadeFactor;
  }
};

TEST_F(PuppetDifficultyFade, ALivingPuppetIsUnseenForThreeQuartersOfASecondInEvery2_25) {
  df_pen->en_fRnd = 0.0f;
  struct SCase {
    FLOAT fSeconds, fFade;
  };
  // The later times repeat the earlier ones a cycle on: 2.5 s is 0.25 s into the second cycle and
  // half faded like 0.25 s, and 4.0 s is 1.75 s into it, within the unseen stretch.
  const SCase acases[] = {{0.05f, 1.0f},  {0.25f, 0.5f}, {0.5f, 1.0f},  {1.0f, 1.0f},  {1.25f, 0.5f},
                          {1.6f, 0.0f},   {2.2f, 0.0f},  {2.5f, 0.5f},  {3.25f, 1.0f}, {4.0f, 0.0f}};
  for (const SCase &c : acases) EXPECT_NEAR(FadeAt(c.fSeconds), c.fFade, 1e-3f) << c.fSeconds;

  // Sampled over whole cycles, each puppet is out of sight for a third of
  // the time, whatever its phase.
  for (FLOAT fRnd : {0.0f, 0.37f, 0.9f}) {
    df_pen->en_fRnd = fRnd;
    INDEX ctUnseen = 0;
    const INDEX ctSamples = 900;
    for (INDEX i = 0; i < ctSamples; i++) {
      // The 900 samples span 4.5 s, two whole cycles, so the phase cannot change the share. About
      // 300 of them should be unseen, and the tolerance allows some four more or fewer.
      if (FadeAt(10.0f + 4.5f * ((FLOAT)i + 0.5f) / (FLOAT)ctSamples) == 0.0f) ctUnseen++;
    }
    EXPECT_NEAR((FLOAT)ctUnseen / (FLOAT)ctSamples * 2.25f, 0.75f, 0.01f) << fRnd;
  }
}

TEST_F(PuppetDifficultyFade, ADeadPuppetFadesBackInAndOtherDifficultiesLeaveTheFade) {
  df_pen->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
  ecf_game.ftg_fStep = 0.25f;
  df_mr.mr_fFadeFactor = 0.5f;
  // The fade grows by the frame step and not by the clock: the times are 0.1 s apart, yet 0.5
  // becomes 0.75 and then 1, where it stays.
  EXPECT_FLOAT_EQ(FadeAt(1.6f), 0.75f);
  EXPECT_FLOAT_EQ(FadeAt(1.7f), 1.0f);
  EXPECT_FLOAT_EQ(FadeAt(1.8f), 1.0f);

  df_pen->en_pnfNetFlags |= PNF_ALIVE;
  gi_pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty = GD_NORMAL;
  df_mr.mr_fFadeFactor = 0.5f;
  // A living puppet on the hardest difficulty would be unseen at 1.6 s; here the factor keeps the
  // value it was given.
  EXPECT_FLOAT_EQ(FadeAt(1.6f), 0.5f);
}

}  // namespace
