// The saving check, the quick-save hint and the width of the
// connection-quality stars.
#include "Engine/Input/Tests/FakeGame.h"
#include "Game/Menus/Widgets/Network/ConnectionQualityDrawing.h"
#include "Network/Params/ConnectionQualityParams.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Rendering/Text/TextDrawing.h"

using namespace fgm;

namespace {

class SavingAndHints : public CGameFixture {};

// The popup itself: Game/Tests/Menus/Screens/Dialogs/PleaseWaitTest.cpp.
TEST_F(SavingAndHints, ASaveRunsWhileItsJobWaits) {
  EXPECT_FALSE(prjShowSavingInProgress());
  EXPECT_TRUE(prjIsSaveFinished());
  EXPECT_FALSE(menIsAnyScreenOpen());

  // A create job held back until the game state is prepared.
  CCreateSavedGameJob *pcsgj = new CCreateSavedGameJob;
  gf_game.pi_siSaving.sr_pcsgjWaiting = pcsgj;
  EXPECT_TRUE(prjIsSavingInProgress(&gf_game));
  EXPECT_FALSE(prjIsSaveFinished());
  delete pcsgj;
  gf_game.pi_siSaving.sr_pcsgjWaiting = nullptr;
  EXPECT_TRUE(prjIsSaveFinished());
}

TEST_F(SavingAndHints, TheQuickSaveHintNeedsASinglePlayerGameAndAQuarterOfHealth) {
  gf_pup.fp_iHealth = 24;
  gf_pup.ShowQuickSaveHint();
  EXPECT_TRUE(gf_pup.fp_astrMessages.empty());
  gf_pup.fp_iHealth = 25;
  gf_pup.ShowQuickSaveHint();
  ASSERT_EQ(gf_pup.fp_astrMessages.size(), 1u);
  EXPECT_EQ(gf_pup.fp_astrMessages[0],
            "RORUMessages.QuicksaveHint=Hint: You can press %1 to quick-save the game.|{plcmdQuickSave}");
  EXPECT_EQ(gf_pup.fp_ulPlayerFlags & PPF_SAWQUICKSAVEHINT, 0u);  // the hint does not mark itself

  gf_pup.fp_ulPlayerFlags = PPF_SAWQUICKSAVEHINT;
  gf_pup.ShowQuickSaveHint();
  gf_pup.fp_ulPlayerFlags = 0;
  gf_gi.fgi_iGameType = GT_COOPERATIVE;
  gf_pup.ShowQuickSaveHint();
  EXPECT_EQ(gf_pup.fp_astrMessages.size(), 1u);
}

TEST_F(SavingAndHints, ConnectionStarsAreFourStarsAndThreeGaps) {
  Ptr<CConnectionQualityParams> pcqpWas = netGetConnectionQualityParams();
  Ptr<CConnectionQualityParams> pcqp = new (mdTypeOf<CConnectionQualityParams>()) CConnectionQualityParams;
  pcqp->cqp_fStarSizeRatio = 0.5f;
  pcqp->cqp_fStarSpacingRatio = 0.25f;
  pcqp->cqp_fStarWidthRatio = 1.5f;
  netSetConnectionQualityParams(pcqp.Get());
  EXPECT_FLOAT_EQ(hudGetConnectionQualityWidth(16.0f), 3.0f * 2.0f + 4.0f * 12.0f);
  netSetConnectionQualityParams(pcqpWas.Get());
  EXPECT_EQ(genvGetPlayerAvatar(7), nullptr);
}

TEST(FontFixedWidth, OnlyMinusOneFallsBackToTheFont) {
  Ptr<CFont> pf = new (mdTypeOf<CFont>()) CFont;
  pf->fnt_pixScrCellFixWidth = 12;
  struct SCase {
    PIX c_pixFixed;
    BOOL c_bFont;
    PIX c_pixExpected;
  };
  const SCase acCases[] = {
    {0, TRUE, 0},    // 0 is a width of its own
    {5, TRUE, 5},
    {-1, TRUE, 12},  // the font's cell
    {-1, FALSE, 0},  // no font loaded
  };
  for (const SCase &c : acCases) {
    CFontInstance fi;
    fi.fi_pixFixedWidth = c.c_pixFixed;
    if (c.c_bFont) fi.fi_pfFont = pf;
    EXPECT_EQ(fi.GetFixedWidth(), c.c_pixExpected) << c.c_pixFixed << " " << c.c_bFont;
  }
  // Bold widens each letter by a fifth of the same width (5 in the
  // built-in font's cells of 5).
  CFontInstance fi;
  fi.fi_pfFont = fntCreateBuiltInFont();
  fi.fi_pixFixedWidth = -1;
  fi.fi_ulFlags = FNT_BOLD;
  EXPECT_EQ(fntGetTextWidth("abc", &fi), 18.0f);
}

}  // namespace
