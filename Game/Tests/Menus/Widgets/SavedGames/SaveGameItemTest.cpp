// The saved-game row: a quick-save icon twice as wide as the row is high,
// the name clipped before a time-stamp column as wide as "00:00:00 PM-",
// the choice by a double click or MC_OK (a single click only marks a
// markable row) with the OK sound; and the list the screens put rows in.
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Widgets/SavedGames/SaveGameItem.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameList.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cmath>

using namespace wds;

namespace {

// Rows drawn in the test's font at size 10 (glyphs 10 pixels wide) under a
// parent 400 pixels wide, with a palette whose quick-save icon is a 16 x 16
// texture.
class SaveGameItem : public WidgetDrawingFixture {
protected:
  Ptr<CMenuPalette> sgi_pmpWas;
  Ptr<CStaticTexture> sgi_ptxQuickSave;
  CWidget *sgi_pwidRoot = nullptr;
  CWidget *sgi_pwidParent = nullptr;

  void SetUp() override {
    WidgetDrawingFixture::SetUp();
    men_fScaleOverride = 1.0f;
    sgi_pmpWas = menGetMenuPalette();
    Ptr<CMenuPalette> pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
    sgi_ptxQuickSave = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    sgi_ptxQuickSave->Initialize(16, 16, TXF_RGBA8, 0);
    sgi_ptxQuickSave->tx_iGfxTexture = wdf_qd.CreateTexture(16, 16, 1, FALSE, GFX_RGBA8);
    pmp->mp_ptxQuickSave = sgi_ptxQuickSave.Get();
    pmp->mp_fFontSizeSmall = 17.0f;
    menSetMenuPalette(pmp.Get());
    sgi_pwidRoot = NewWidget<CHolderWidget>(nullptr, wts::WTS_FULL, "Root");
    sgi_pwidParent = NewWidget<CHolderWidget>(sgi_pwidRoot, Box2f(0, 0, 400, 480), "Rows");
  }
  void TearDown() override {
    delete sgi_pwidRoot;
    menSetMenuPalette(sgi_pmpWas.Get());
    sgi_pmpWas = nullptr;
    sgi_ptxQuickSave = nullptr;
    WidgetDrawingFixture::TearDown();
  }
  CSaveGameItem *NewRow(PIX pixHeight, const char *strName, const char *strStamp) {
    CSaveGameItem *psgi = NewWidget<CSaveGameItem>(sgi_pwidParent, Box2f(0, 0, 400, (FLOAT)pixHeight), "Ok");
    for (CLabelWidget *plw : {psgi->wid_plwName, psgi->wid_plwTimestamp}) {
      plw->SetFontTemplate(IDENT(WDS_FONT));
      plw->SetFontSize(10.0f);
    }
    psgi->wid_plwName->SetText(strName);
    psgi->wid_plwTimestamp->SetText(strStamp);
    return psgi;
  }
  std::vector<SDrawnQuad> GlyphsIn(FLOAT fX0, FLOAT fX1) const {
    std::vector<SDrawnQuad> adq;
    for (const SDrawnQuad &dq : Glyphs()) {
      if (dq.OnCanvas().x0 >= fX0 && dq.OnCanvas().x0 < fX1) adq.push_back(dq);
    }
    return adq;
  }
};

}  // namespace

TEST_F(SaveGameItem, ARowIsFocusableWithItsThreeChildrenAndCanBeMadeByItsType) {
  CMetaPointer mp;
  mdCreateObjectOfType(mp, mdTypeOf<CSaveGameItem>());
  ASSERT_NE(mp.mp_pvObject, nullptr);
  CSaveGameItem *psgi = static_cast<CSaveGameItem *>(mp.mp_pvObject);
  EXPECT_TRUE(psgi->IsFocusable());
  ASSERT_EQ(psgi->wid_cwidWidgets.Count(), 3);
  EXPECT_EQ(psgi->wid_cwidWidgets[0], psgi->wid_piwQuickSaveIcon);
  EXPECT_EQ(psgi->wid_cwidWidgets[1], psgi->wid_plwName);
  EXPECT_EQ(psgi->wid_cwidWidgets[2], psgi->wid_plwTimestamp);
  EXPECT_STREQ(psgi->wid_piwQuickSaveIcon->wid_idIdentifier.GetName(), "QuickSaveIcon");
  EXPECT_STREQ(psgi->wid_plwName->wid_idIdentifier.GetName(), "SavedGameName");
  EXPECT_STREQ(psgi->wid_plwTimestamp->wid_idIdentifier.GetName(), "SavedGameTimestamp");
  for (CWidget *pwid : {(CWidget *)psgi->wid_piwQuickSaveIcon, (CWidget *)psgi->wid_plwName,
                        (CWidget *)psgi->wid_plwTimestamp}) {
    EXPECT_EQ(pwid->wid_boxRelative, wts::WTS_FULL);
  }
  // The icon shows the palette's texture, centred.
  ASSERT_NE(psgi->wid_piwQuickSaveIcon->wid_pimImage.Get(), nullptr);
  EXPECT_EQ(psgi->wid_piwQuickSaveIcon->wid_pimImage->wim_ptexTexture.Get(), sgi_ptxQuickSave.Get());
  EXPECT_EQ(psgi->wid_piwQuickSaveIcon->wid_taAlignH, GFU_TEXTALIGN_CENTER);
  EXPECT_EQ(psgi->wid_piwQuickSaveIcon->wid_taAlignV, GFU_TEXTALIGN_MIDDLE);
  // The name is clipped at its left, the stamp stands at its right.
  EXPECT_EQ(psgi->wid_plwName->wid_tfmFitMode, TFM_TEXT_CLIP);
  EXPECT_EQ(psgi->wid_plwName->wid_ulEditTextLimit, 128u);
  EXPECT_EQ(psgi->wid_plwName->wid_mtxtText.mtxt_taTextAlignH, GFU_TEXTALIGN_LEFT);
  EXPECT_EQ(psgi->wid_plwTimestamp->wid_mtxtText.mtxt_taTextAlignH, GFU_TEXTALIGN_RIGHT);
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}

TEST_F(SaveGameItem, TheIconIsTwiceAsWideAsTheRowIsHighAndTheStampColumnKeepsTheSampleWidth) {
  const FLOAT fSample = menMeasureText(MEN_SAVEGAME_TIMESTAMP_SAMPLE, 10.0f, WDS_FONT, 1.0f).x;
  ASSERT_EQ(fSample, 120.0f);
  const struct {
    PIX pixHeight;
    const char *strStamp;
  } acases[] = {{20, "1"}, {20, "12:59:59 PM, 31 December"}, {40, ""}, {10, "3:00"}};
  for (const auto &c : acases) {
    CSaveGameItem *psgi = NewRow(c.pixHeight, "Bridge", c.strStamp);
    Draw(sgi_pwidRoot);
    const PIX pixIcon = 2 * c.pixHeight;
    EXPECT_EQ(psgi->wid_piwQuickSaveIcon->wid_boxAbsolute, Box2l(0, 0, pixIcon, c.pixHeight)) << c.pixHeight;
    EXPECT_EQ(psgi->wid_plwName->wid_boxAbsolute, Box2l(pixIcon, 0, 280, c.pixHeight)) << c.pixHeight;
    EXPECT_EQ(psgi->wid_plwTimestamp->wid_boxAbsolute, Box2l(280, 0, 400, c.pixHeight)) << c.strStamp;
    delete psgi;
  }
}

TEST_F(SaveGameItem, ALongNameIsClippedBeforeTheStampColumn) {
  NewRow(20, "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "AA");
  Draw(sgi_pwidRoot);
  const std::vector<SDrawnQuad> adqName = GlyphsIn(0, 280);
  ASSERT_FALSE(adqName.empty());
  // Fewer than the 40 letters, ending in the dots, all left of the column.
  EXPECT_LT(adqName.size(), 40u);
  // Glyphs sit on half pixels.
  for (const SDrawnQuad &dq : adqName) EXPECT_LE(dq.OnCanvas().x1, 280.5f);
  EXPECT_GT(adqName.back().dq_vTex0.x, 0.25f);
  EXPECT_NEAR(adqName.front().OnCanvas().x0, 40.0f, 0.5f);
  // The stamp's two letters end at the row's right end.
  const std::vector<SDrawnQuad> adqStamp = GlyphsIn(280, 400);
  ASSERT_EQ(adqStamp.size(), 2u);
  EXPECT_NEAR(adqStamp.back().OnCanvas().x1, 400.0f, 0.5f);
}

TEST_F(SaveGameItem, ARowThatIsNoQuickSaveShowsNoIconAndItsNameStillStartsAfterTheIconArea) {
  CSaveGameItem *psgiQuick = NewRow(20, "A", "A");
  Draw(sgi_pwidRoot);
  const std::vector<SDrawnQuad> adqIcon = QuadsOf(sgi_ptxQuickSave.Get());
  ASSERT_EQ(adqIcon.size(), 1u);
  // Fitted to the height and centred in the icon area.
  EXPECT_EQ(adqIcon[0].OnCanvas(), Box2f(10, 0, 30, 20));
  delete psgiQuick;

  CSaveGameItem *psgi = NewRow(20, "A", "A");
  psgi->wid_piwQuickSaveIcon->Hide();
  Draw(sgi_pwidRoot);
  EXPECT_TRUE(QuadsOf(sgi_ptxQuickSave.Get()).empty());
  const std::vector<SDrawnQuad> adqName = GlyphsIn(0, 280);
  ASSERT_EQ(adqName.size(), 1u);
  EXPECT_NEAR(adqName[0].OnCanvas().x0, 40.0f, 0.5f);
}

TEST_F(SaveGameItem, TheSavedGameListHasTheSmallRowHeightAndAScrollerAtTheParentsBorder) {
  CListWidget *plw = menCreateSavedGameList(sgi_pwidParent);
  ASSERT_NE(plw, nullptr);
  EXPECT_EQ(plw->GetParent(), sgi_pwidParent);
  EXPECT_EQ(plw->wid_fListItemHeight, 17.0f);
  CScrollbarWidget *psb = dynamic_cast<CScrollbarWidget *>(CWidget::FindChild(sgi_pwidParent, IDENT("SavedGameScroller")));
  ASSERT_NE(psb, nullptr);
  EXPECT_EQ(psb->GetParent(), sgi_pwidParent);
  EXPECT_EQ(psb->GetScrolledWidget(), plw);
  EXPECT_EQ(psb->wid_spPlacement, SP_PARENT_BORDER);
  // The screens add the rows: each as high as the list's rows, its icon
  // area twice that.
  plw->SetRelativeBox(wts::WTS_FULL);
  std::vector<CSaveGameItem *> apsgi;
  for (INDEX i = 0; i < 2; i++) apsgi.push_back(NewWidget<CSaveGameItem>(plw, wts::WTS_FULL, "SavedGame"));
  Draw(sgi_pwidRoot);
  for (CSaveGameItem *psgi : apsgi) {
    const Vector2l vRow = widPixelBoxSize(psgi->wid_boxAbsolute);
    EXPECT_EQ(vRow.y, 17);
    EXPECT_EQ(widPixelBoxSize(psgi->wid_piwQuickSaveIcon->wid_boxAbsolute), Vector2l(34, 17));
  }
  EXPECT_EQ(apsgi[1]->wid_boxAbsolute.y0, apsgi[0]->wid_boxAbsolute.y1);
  // Without a parent there is nothing to put the list in.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(menCreateSavedGameList(nullptr), nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

namespace {

// Rows chosen on a menu state that plays the command sounds; the screen
// counts its "Item_OnClick" calls.
class SaveGameItemChoice : public frt::FrameFixture {};

}  // namespace

TEST_F(SaveGameItemChoice, ADoubleClickOrOkChoosesTheRowWithTheOkSoundAndASingleClickOnlyWhenItCannotBeMarked) {
  const INDEX iMouse = -1;
  const struct {
    const char *strCase;
    INDEX iEvent, iCommand;
    BOOL bMarkable, bChosen;
  } acases[] = {
    {"click on a markable row", WME_LMOUSE_DOWN, iMouse, TRUE, FALSE},
    {"double click on a markable row", WME_LMOUSE_DOWN2X, iMouse, TRUE, TRUE},
    {"click on a plain row", WME_LMOUSE_DOWN, iMouse, FALSE, TRUE},
    {"release", WME_LMOUSE_UP, iMouse, FALSE, FALSE},
    {"right double click", WME_RMOUSE_DOWN2X, iMouse, TRUE, FALSE},
    {"OK", iMouse, MC_OK, TRUE, TRUE},
    {"back", iMouse, MC_BACK, TRUE, FALSE},
  };
  for (const auto &c : acases) {
    CSaveGameItem *psgi = new CSaveGameItem;
    psgi->wid_idIdentifier = IDENT("Item");
    psgi->SetMenuScreen(ff_pfts);
    if (c.bMarkable) psgi->wid_wsStates |= WS_MARKABLE;
    const INDEX ctClicksBefore = ff_pfts->fts_ctItemClicks;
    const INDEX ctPlayingBefore = CountPlaying(ff_psndSelect.Get());
    if (c.iCommand != iMouse) {
      EXPECT_EQ(psgi->OnCommandPressed(c.iCommand, 0), c.bChosen) << c.strCase;
    } else {
      psgi->OnMouseEvent(c.iEvent, Vector2f(1, 1));
    }
    EXPECT_EQ(ff_pfts->fts_ctItemClicks - ctClicksBefore, c.bChosen ? 1 : 0) << c.strCase;
    EXPECT_EQ(CountPlaying(ff_psndSelect.Get()) - ctPlayingBefore, c.bChosen ? 1 : 0) << c.strCase;
    delete psgi;
  }
}
