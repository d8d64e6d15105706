// The credits screen: the credits file rolls for half a second a line and
// the screen closes when the roll is over (at once without a text), on OK
// and on Back; a level script opens it over the running game.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/CreditsScreen.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Widgets/Text/CreditsWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/States/MenuState.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Time/Time.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

Time _tmCreditsNow = Time{(SQUAD)1000 * TIM_ONESECOND};
Time CreditsTestNow(void) { return _tmCreditsNow; }

// Lines "Line 0" to "Line <n-1>" parted by line feeds.
std::string CreditsLines(INDEX ctLines) {
  std::string str;
  for (INDEX i = 0; i < ctLines; i++) str += (i > 0 ? "\n" : "") + std::string("Line ") + std::to_string(i);
  return str;
}

// The credits file holding the text, in the stock as the signed content's
// would be (the test's file is not signed); its resource, to be held while
// a screen may obtain it.
Ptr<CResource> CreditsTrustedFile(const CFileTestRoot &ftr, const char *strText) {
  ftr.Write(MEN_CREDITS_FILE, strText);
  CExceptionContext ec;
  CResourceFile *prf = resObtainResourceFile_t(ec, MEN_CREDITS_FILE, 0);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  if (prf == nullptr) return nullptr;
  prf->rf_iCredentials = 3;
  return prf->GetDefaultResource();
}

class CreditsScreen : public frt::FrameFixture {
protected:
  std::unique_ptr<CFileTestRoot> cs_pftr;
  std::unique_ptr<CCoreFileTypesScope> cs_pcfts;
  Time cs_tmStart;
  // The credits file's resource, held while the screen may obtain it.
  Ptr<CResource> cs_presCredits;

  void SetUp(void) override {
    FrameFixture::SetUp();
    cs_pftr = std::make_unique<CFileTestRoot>();
    cs_pcfts = std::make_unique<CCoreFileTypesScope>();
    cs_tmStart = _tmCreditsNow;
    timSetRealTimeSource(CreditsTestNow);
  }
  void TearDown(void) override {
    timSetRealTimeSource(nullptr);
    _tmCreditsNow = cs_tmStart;
    FrameFixture::TearDown();
    cs_presCredits = nullptr;
    // A credits text of another test must not come from the stock.
    resFreeUnusedStock();
    cs_pcfts.reset();
    cs_pftr.reset();
  }
  // The credits over the test's screen, the credits file holding the text
  // (no file for null).
  CMSCredits *OpenCredits(const char *strText) {
    cs_presCredits = nullptr;
    resFreeUnusedStock();
    if (strText != nullptr) {
      cs_presCredits = CreditsTrustedFile(*cs_pftr, strText);
      if (cs_presCredits == nullptr) return nullptr;
    }
    return dynamic_cast<CMSCredits *>(menPushScreen("CMSCredits", nullptr));
  }
  void FrameAfter(DOUBLE dSeconds) {
    _tmCreditsNow = Time{cs_tmStart.value + (SQUAD)(dSeconds * (DOUBLE)TIM_ONESECOND)};
    if_ppi->pi_jsqStates.ProcessFrame();
  }
  BOOL CreditsOnTop(void) { return dynamic_cast<CMSCredits *>(menGetActiveScreen()) != nullptr; }
};

TEST_F(CreditsScreen, AHundredLinesRollForFiftySecondsInWhiteAndTheScreenClosesAfter) {
  CMSCredits *pms = OpenCredits(CreditsLines(100).c_str());
  ASSERT_NE(pms, nullptr);
  CCreditsWidget *pcw = pms->ms_pcwCredits;
  ASSERT_NE(pcw, nullptr);
  ASSERT_NE(pcw->wid_ptrScrollText, nullptr);
  EXPECT_STREQ(pcw->wid_ptrScrollText->tr_str, CreditsLines(100).c_str());
  EXPECT_FLOAT_EQ(pcw->wid_fDuration, 50.0f);
  EXPECT_EQ(pcw->wid_tmStarted.value, cs_tmStart.value);
  EXPECT_EQ(pcw->wid_wcsColorScheme.wcs_colDefaultBase, 0xFFFFFFFFUL);
  EXPECT_EQ(pcw->wid_fFontSize, (INDEX)std::lround(menGetMenuPalette()->mp_fFontSizeSmall * 1.5f));
  // The game's frame goes on under the credits.
  EXPECT_FALSE(pms->GetFrameResult());
  EXPECT_FALSE(ff_pmst->GetFrameResult());
  // The notice between the two logos.
  CLabelWidget *plw = dynamic_cast<CLabelWidget *>(CWidget::FindChild(pms->ms_pwidRoot, IDENT("Copyright")));
  ASSERT_NE(plw, nullptr);
  EXPECT_TRUE(plw->wid_bMultiline);
  EXPECT_EQ(plw->wid_iHighlightCounter, 1);

  FrameAfter(49.9);
  EXPECT_TRUE(CreditsOnTop());
  FrameAfter(50.1);
  EXPECT_FALSE(CreditsOnTop());
  EXPECT_EQ(menGetActiveScreen(), ff_pfts);
}

TEST_F(CreditsScreen, AnEmptyOrMissingTextClosesTheScreenInTheFirstFrame) {
  for (const char *strText : {"", static_cast<const char *>(nullptr)}) {
    SCOPED_TRACE(strText != nullptr ? "empty" : "missing");
    ASSERT_NE(OpenCredits(strText), nullptr);
    EXPECT_TRUE(CreditsOnTop());
    FrameAfter(0.0);
    EXPECT_FALSE(CreditsOnTop());
    EXPECT_EQ(menGetActiveScreen(), ff_pfts);
    menDeleteClosedScreens();
    std::filesystem::remove(cs_pftr->Path(MEN_CREDITS_FILE));
  }
}

TEST_F(CreditsScreen, OkAndBackCloseTheCreditsOtherCommandsDoNot) {
  struct SCase {
    INDEX iCommand;
    BOOL bCloses;
  };
  for (const SCase &c : {SCase{MC_OK, TRUE}, SCase{MC_BACK, TRUE}, SCase{MC_UP, FALSE}, SCase{MC_F1, FALSE}}) {
    SCOPED_TRACE(c.iCommand);
    CMSCredits *pms = OpenCredits(CreditsLines(10).c_str());
    ASSERT_NE(pms, nullptr);
    const BOOL bHandled = pms->DispatchEvent(c.iCommand, 0);
    if (c.bCloses) EXPECT_TRUE(bHandled);
    EXPECT_EQ(CreditsOnTop(), !c.bCloses);
    // Neither the screen's own aux buttons nor the one below heard it.
    EXPECT_EQ(ff_pfts->fts_actAux[0], 0);
    if (CreditsOnTop()) pms->Close(0);
    menDeleteClosedScreens();
  }
}

// A level script's start of the credits: a menu state after the current
// ones, over a game that keeps its frame.
class CreditsStart : public pit::InstanceFixture {
protected:
  std::unique_ptr<CFileTestRoot> cst_pftr;
  std::unique_ptr<CCoreFileTypesScope> cst_pcfts;
  Ptr<CResource> cst_presCredits;
  void SetUp(void) override {
    InstanceFixture::SetUp();
    cst_pftr = std::make_unique<CFileTestRoot>();
    cst_pcfts = std::make_unique<CCoreFileTypesScope>();
    // The screen rolls the credits file, whatever text the script gave.
    cst_presCredits = CreditsTrustedFile(*cst_pftr, "The credits");
  }
  void TearDown(void) override {
    if_ppi->pi_jsqStates.Clear();
    menCloseAllScreens();
    menDeleteClosedScreens();
    InstanceFixture::TearDown();
    cst_presCredits = nullptr;
    resFreeUnusedStock();
    cst_pcfts.reset();
    cst_pftr.reset();
  }
  // The function as a world script calls it, with the argument given.
  void CallFromScript(CTextResource *ptr) {
    CStaticStackArray<CVariant> avnt;
    avnt.Push(CVariant::FromResourcePointer(ptr));
    CExceptionContext ec;
    vmGenericFunctionCall(ec, CMetaPointer(), "prjStartCreditsMenuScreen", &avnt, TRUE);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
  }
};

TEST_F(CreditsStart, AScriptOpensTheCreditsWithItsTextOverTheRunningGame) {
  struct SCase {
    const char *strText;
    const char *strParameter;
  };
  for (const SCase &c : {SCase{"Thanks\nfor playing", "Thanks\nfor playing"}, SCase{nullptr, "Invalid text!"}}) {
    SCOPED_TRACE(c.strParameter);
    Ptr<CTextResource> ptr;
    if (c.strText != nullptr) {
      ptr = new (mdTypeOf<CTextResource>()) CTextResource;
      ptr->tr_str = c.strText;
    }
    ASSERT_NO_FATAL_FAILURE(CallFromScript(ptr.Get()));
    // Appended: nothing opens before the queue's next frame.
    EXPECT_EQ(menGetActiveScreen(), nullptr);
    ASSERT_EQ(if_ppi->pi_jsqStates.ssq_cssQueue.Count(), 1);
    BOOL bFrameResult = TRUE;
    if_ppi->pi_jsqStates.ProcessFrame(&bFrameResult);
    CMenuState *pms = prjGetCurrentMenuState();
    ASSERT_NE(pms, nullptr);
    EXPECT_STREQ(menGetScreenClassName(menGetActiveScreen()), "CMSCredits");
    EXPECT_FLOAT_EQ(pms->ms_fFadeTime, 0.5f);
    EXPECT_EQ(pms->ms_mphParams.GetNamedIndex("MenuParam.GameControlled", 0), 1);
    EXPECT_STREQ(pms->ms_mphParams.GetNamedString("MenuParam.TextToDisplay"), c.strParameter);
    // The game keeps the frame while the credits roll.
    EXPECT_FALSE(pms->GetFrameResult());
    // The script's stop closes them.
    prjStopTextScrollingMenuScreen();
    EXPECT_FALSE(menIsAnyScreenOpen());
    if_ppi->pi_jsqStates.Clear();
    menDeleteClosedScreens();
  }
}

}  // namespace
