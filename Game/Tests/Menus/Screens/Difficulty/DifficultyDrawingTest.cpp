// What a player sees of the difficulty screens on a recording device: the
// six difficulties printed one under the other in the list, Frantic in the
// grayed colours until it is unlocked, and the custom screen's multiplier
// printed in its label.
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Menus/Screens/Difficulty/ChooseDifficulty.h"
#include "Game/Menus/Screens/Difficulty/CustomDifficulty.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/GameConstants.h"
#include "Game/Rules/ProjectParams.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include <string>
#include <vector>

namespace {

// Draws the difficulty screens on a recording device and judges them by the glyphs it caught, by
// their number, place and colour. Show pushes a screen, lays it out at 640 by 480 and renders it
// once; GlyphsIn then picks out the glyphs that belong to one widget. Options, unlock flag,
// profile and palette are global, so SetUp copies them away before it changes them and TearDown
// puts them back after the screens are closed.
class DifficultyDrawing : public wds::WidgetDrawingFixture {
protected:
  // Holds both groups of options Sync moves, the difficulty ones inside its sgp_doDifficulty.
  CProjectParams dd_ppKept;
  BOOL dd_bUnlockWas = FALSE;
  CPlayerProfile dd_pp;
  CPlayerProfile *dd_pppBefore = nullptr;
  Ptr<CMenuPalette> dd_pmpWas, dd_pmp;

  void SetUp() override {
    wds::WidgetDrawingFixture::SetUp();
    // The options have to be declared before the first Sync can read them.
    mdDeclareModuleBlocks("Input");
    cvarTakeDefaultCopies();
    // Every text in the test's font, whose glyphs are told apart.
    dd_pmpWas = menGetMenuPalette();
    dd_pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
    dd_pmp->mp_idDefaultFontTemplate = IDENT(WDS_FONT);
    menSetMenuPalette(dd_pmp.Get());
    // Must come before the defaults are written below, or the copy would hold the test's values
    // and not the run's.
    Sync(CVAR_SYNC_TOSTRUCT);
    dd_bUnlockWas = cht_bUnlockFranticMode;
    dd_pppBefore = prjGetPlayerProfile();
    dd_pp.pp_strName = PRJ_TEMPORARY_PROFILE_NAME;
    // Points to a member of the fixture, so the earlier profile has to be back in place before the
    // fixture dies.
    prjSetPlayerProfile(&dd_pp);
    CDifficultyOptions dop;
    // Writes freshly constructed options over the current ones, so each test starts from the same
    // difficulty.
    cvarSyncHintedCvars(mdTypeOf<CDifficultyOptions>(), &dop, CVAR_HINT_DIFFICULTYOPTION, CVAR_SYNC_FROMSTRUCT);
    gam_gtGameType = GT_SINGLEPLAYER;
  }
  // The screens shown over the fixture's own go.
  void CloseShown(void) {
    // Ends at the fixture's own screen or at an empty stack, and relies on Close taking the top
    // screen off at once.
    while (menGetScreenStack().mss_pmsTop != nullptr && menGetScreenStack().mss_pmsTop != wf_pms) {
      menGetScreenStack().mss_pmsTop->Close(0);
    }
    menDeleteClosedScreens();
  }
  void TearDown() override {
    // The screens go first, while the profile and palette they were opened with are still in
    // place.
    CloseShown();
    prjSetPlayerProfile(dd_pppBefore);
    cht_bUnlockFranticMode = dd_bUnlockWas;
    Sync(CVAR_SYNC_FROMSTRUCT);
    menSetMenuPalette(dd_pmpWas.Get());
    wds::WidgetDrawingFixture::TearDown();
  }
  void Sync(INDEX iDirection) {
    // Two calls, because the difficulty options are a struct of their own inside the kept
    // parameters and carry a different hint.
    cvarSyncHintedCvars(mdTypeOf<CProjectParams>(), &dd_ppKept, CVAR_HINT_GAMEOPTION, iDirection);
    cvarSyncHintedCvars(mdTypeOf<CDifficultyOptions>(), &dd_ppKept.sgp_doDifficulty, CVAR_HINT_DIFFICULTYOPTION,
                        iDirection);
  }
  CMenuScreen *Show(const char *strClass) {
    CMenuScreen *pms = menPushScreen(strClass, nullptr);
    if (pms == nullptr) return nullptr;
    pms->ms_vClientSize = Vector2l(640, 480);
    pms->LayoutRoot();
    // Forgets what was drawn before, so that Glyphs gives this screen's single rendering and
    // nothing older.
    wdf_qd.qd_adq.clear();
    pms->Render(wdf_pcv->cv_pdpDrawPort);
    return pms;
  }
  // The glyphs whose centre lies in the widget's box on the screen.
  std::vector<wds::SDrawnQuad> GlyphsIn(const CMenuScreen *pms, const CWidget *pwid) const {
    const Box2f box = widGetAbsoluteBox(pwid, Vector2l(640, 480), widGetMenuScale(pms), TRUE);
    std::vector<wds::SDrawnQuad> adq;
    for (const wds::SDrawnQuad &dq : Glyphs()) {
      const Box2f boxGlyph = dq.OnCanvas();
      // Goes by the centre, so a glyph that reaches a little over the edge still counts for its
      // own row.
      const FLOAT fX = (boxGlyph.x0 + boxGlyph.x1) * 0.5f, fY = (boxGlyph.y0 + boxGlyph.y1) * 0.5f;
      if (fX >= box.x0 && fX <= box.x1 && fY >= box.y0 && fY <= box.y1) adq.push_back(dq);
    }
    return adq;
  }
};

TEST_F(DifficultyDrawing, TheSixDifficultiesArePrintedInRowsAndFranticInTheGrayedColours) {
  for (const BOOL bUnlocked : {FALSE, TRUE}) {
    SCOPED_TRACE(bUnlocked ? "unlocked" : "locked");
    // Set before Show, so that the screen is built and drawn with it.
    cht_bUnlockFranticMode = bUnlocked;
    CMenuScreen *pms = Show("CMSChooseDifficulty");
    ASSERT_NE(pms, nullptr);
    const struct {
      const char *c_strButton;
      // One glyph for each letter: six for "Casual", seven for "Frantic".
      size_t c_ctLetters;
    } acase[] = {{"CasualDifficulty", 6}, {"EasyDifficulty", 4},   {"NormalDifficulty", 6},
                 {"HardDifficulty", 4},   {"BrovikDifficulty", 6}, {"FranticDifficulty", 7}};
    // Lies above the screen, so the first row passes even with its top at 0.
    FLOAT fLastTop = -1.0f;
    // Filled when the Hard row is met, which must therefore stand before Frantic in the table.
    COLOR colHard = 0;
    for (const auto &c : acase) {
      auto *pbw = dynamic_cast<CButtonWidget *>(CWidget::FindChild(pms->ms_pwidRoot, IDENT(c.c_strButton)));
      ASSERT_NE(pbw, nullptr) << c.c_strButton;
      const std::vector<wds::SDrawnQuad> adq = GlyphsIn(pms, pbw);
      // An assert and not an expect, because the lines below read the first glyph and there has to
      // be one.
      ASSERT_EQ(adq.size(), c.c_ctLetters) << c.c_strButton;
      // One under the other, each row's letters in one colour.
      EXPECT_GT(adq[0].OnCanvas().y0, fLastTop) << c.c_strButton;
      fLastTop = adq[0].OnCanvas().y0;
      for (const wds::SDrawnQuad &dq : adq) EXPECT_EQ(dq.dq_col, adq[0].dq_col) << c.c_strButton;
      if (strcmp(c.c_strButton, "HardDifficulty") == 0) colHard = adq[0].dq_col;
      if (strcmp(c.c_strButton, "FranticDifficulty") == 0) {
        // The letters may be printed in any of the scheme's three disabled colours, so one match
        // is enough.
        const CWidgetColorScheme &wcs = pbw->wid_wcsColorScheme;
        const BOOL bGrayColour = adq[0].dq_col == wcs.wcs_colDisabledBase ||
                                 adq[0].dq_col == wcs.wcs_colDisabledHighlight ||
                                 adq[0].dq_col == wcs.wcs_colDisabledGlow;
        EXPECT_EQ(bGrayColour, !bUnlocked);
        // Unlocked, Frantic looks like the Hard row; locked, it must differ from it.
        EXPECT_EQ(adq[0].dq_col == colHard, bUnlocked);
      }
    }
    CloseShown();
  }
}

TEST_F(DifficultyDrawing, TheCustomScreenPrintsTheMultiplierOfTheOptions) {
  gam_bInfiniteAmmo = TRUE;
  CMSCustomDifficulty *pms = dynamic_cast<CMSCustomDifficulty *>(Show("CMSCustomDifficulty"));
  ASSERT_NE(pms, nullptr);
  ASSERT_NE(pms->ms_plwScoreMultiplier, nullptr);
  // "Score will be multiplied by 22.": thirty characters, then the dot.
  std::string strPrinted;
  for (const wds::SDrawnQuad &dq : GlyphsIn(pms, pms->ms_plwScoreMultiplier)) {
    // Tells the dot from the rest by where its glyph lies in the font's texture. Spaces are drawn
    // as glyphs too: 25 letters and digits and 5 spaces make the thirty.
    strPrinted += dq.dq_vTex0.x > 0.25f ? '.' : 'A';
  }
  EXPECT_EQ(strPrinted, std::string(30, 'A') + ".");
  // The Start row is printed in the list below the options.
  CWidget *pwidStart = CWidget::FindChild(pms->ms_pwidRoot, IDENT("Start"));
  ASSERT_NE(pwidStart, nullptr);
  // One glyph for each letter of "Start".
  EXPECT_EQ(GlyphsIn(pms, pwidStart).size(), 5u);
}

}  // namespace
