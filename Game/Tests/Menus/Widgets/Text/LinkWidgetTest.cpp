// The link: a click or MC_OK opens its screen with the parameters it keeps
// and plays the OK sound; it keeps a copy of the parameters it is given and
// keeps them when given none.
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Tests/Menus/Framework/TestScreens.h"
#include "Game/Tests/Menus/Widgets/WidgetReflectionSupport.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace pit;

namespace {

// On the channels of a running menu state, which hosts the screens.
class LinkWidget : public InstanceFixture {
protected:
  std::unique_ptr<CRecordingSoundSystem> lw_prss;
  CMenuState *lw_pmst = nullptr;
  // The menu switch is a global that outlives the test, so its value is kept here for TearDown to
  // put back.
  INDEX lw_bMenusOffBefore = 0;
  // Held for the whole test, because CountSelectPlaying recognises the sound by its address.
  Ptr<CStaticSound> lw_psndSelect;

  // The base fixture comes first since if_ppi is used below. The sound system exists before the
  // sound and the menu state are made, and TearDown drops it after them.
  void SetUp(void) override {
    InstanceFixture::SetUp();
    lw_bMenusOffBefore = men_bDisableMenuSystem;
    men_bDisableMenuSystem = 0;
    lw_prss = std::make_unique<CRecordingSoundSystem>(Time{0});
    lw_psndSelect = sndtestStaticSound(5.0f);
    lw_pmst = new CMenuState("CTestScreen", 0.0f, nullptr);
    if_ppi->pi_jsqStates.Append(lw_pmst);
    // One frame is run on the queue after the append, so that the tests find a screen already
    // active when they begin.
    if_ppi->pi_jsqStates.ProcessFrame();
    menGetResourceSet().mrs_apsndSounds[MSS_SELECT] = lw_psndSelect.Get();
  }
  // Undoes SetUp from the users down: the states go first, the resource entry is cleared before
  // the fixture lets go of the sound, and closed screens are deleted while the sound system still
  // stands.
  void TearDown(void) override {
    if_ppi->pi_jsqStates.Clear();
    menGetResourceSet().mrs_apsndSounds[MSS_SELECT] = nullptr;
    lw_psndSelect = nullptr;
    men_bDisableMenuSystem = lw_bMenusOffBefore;
    menCloseAllScreens();
    menDeleteClosedScreens();
    lw_prss.reset();
    InstanceFixture::TearDown();
  }
  // Walks the channels of the menu state's own sound list and adds one for each that is playing
  // exactly this sound. A channel that has stopped no longer counts, so the result equals the
  // number of openings only while the earlier sounds still play.
  INDEX CountSelectPlaying(void) {
    COwnSoundList &osl = lw_pmst->ms_pmsoSound->mso_oslSounds;
    INDEX ct = 0;
    for (INDEX i = 0; i < osl.osl_apscChannels.Count(); i++) {
      CSoundChannel *psc = osl.osl_apscChannels[i];
      ct += psc->IsPlaying() && psc->sc_pbsPlaying.Get() == lw_psndSelect.Get();
    }
    return ct;
  }
};

TEST_F(LinkWidget, AClickOrOkOpensTheScreenWithTheKeptParametersAndPlaysTheOkSound) {
  CMenuParamHolder mph;
  mph.SetNamedValue("EpisodeName", CVariant::FromString("First"));
  mph.SetNamedValue("GameType", CVariant::FromIndex(2));
  CLinkWidget lkw;
  lkw.SetAction(IDENT("CTestScreen"), &mph);
  // The link keeps a copy of its own.
  mph.SetNamedValue("EpisodeName", CVariant::FromString("Changed"));
  const CMenuScreen *pmsBottom = menGetActiveScreen();
  ASSERT_NE(pmsBottom, nullptr);
  // Screens opened so far, which is also the number of OK sounds expected: 1 after the command, 2
  // after the click.
  INDEX ctPushed = 0;
  const struct {
    const char *strHow;
    std::function<BOOL(void)> fnDo;
  } ahows[] = {
    {"MC_OK", [&]() { return lkw.OnCommandPressed(MC_OK, 0); }},
    {"click", [&]() { lkw.OnMouseEvent(WME_LMOUSE_DOWN, Vector2f(1, 1)); return TRUE; }},
  };
  // Both ways use the same link, so the second pass also shows that opening a screen does not use
  // up the kept parameters.
  for (const auto &h : ahows) {
    SCOPED_TRACE(h.strHow);
    const CMenuScreen *pmsBelow = menGetActiveScreen();
    // Tells something only for MC_OK; the click's function returns TRUE itself, and the checks
    // below judge it.
    EXPECT_TRUE(h.fnDo());
    ctPushed++;
    CTestScreen *pts = dynamic_cast<CTestScreen *>(menGetActiveScreen());
    ASSERT_NE(pts, nullptr);
    // On the second pass the screen below is a CTestScreen too, so the cast alone would succeed
    // even if nothing had opened.
    EXPECT_NE(pts, pmsBelow);
    EXPECT_EQ(pts->GetScreenBelow(), pmsBelow);
    EXPECT_STREQ(pts->ts_mphParams.GetNamedString("EpisodeName"), "First");
    EXPECT_TRUE(pts->ts_mphParams.GetNamedValue("GameType") == CVariant::FromIndex(2));
    EXPECT_EQ(pts->ts_mphParams.mph_amp.Count(), 2);
    EXPECT_EQ(CountSelectPlaying(), ctPushed);
  }
  // Other commands and mouse events are not the link's.
  const CMenuScreen *pmsTop = menGetActiveScreen();
  for (const INDEX iCommand : {MC_BACK, MC_LEFT, MC_UP}) EXPECT_FALSE(lkw.OnCommandPressed(iCommand, 0)) << iCommand;
  for (const INDEX iEvent : {WME_MOUSE_MOVE, WME_LMOUSE_UP, WME_RMOUSE_DOWN}) lkw.OnMouseEvent(iEvent, Vector2f(1, 1));
  EXPECT_EQ(menGetActiveScreen(), pmsTop);
  EXPECT_EQ(CountSelectPlaying(), ctPushed);
  // The screen from SetUp and the two opened in the loop.
  EXPECT_EQ(menGetScreenStack().Count(), 3);
  EXPECT_NE(pmsBottom, pmsTop);
}

TEST_F(LinkWidget, AnActionWithoutParametersKeepsTheHolderAndNewOnesReplaceItsValues) {
  CLinkWidget lkw;
  EXPECT_TRUE(lkw.IsFocusable());
  EXPECT_EQ(lkw.wid_pmphMenuParams, nullptr);
  EXPECT_STREQ(lkw.wid_idScreenMenu.GetName(), "");
  // None given and none kept: still none.
  lkw.SetAction(IDENT("CMSOptions"), nullptr);
  EXPECT_STREQ(lkw.wid_idScreenMenu.GetName(), "CMSOptions");
  EXPECT_EQ(lkw.wid_pmphMenuParams, nullptr);
  CMenuParamHolder mphA;
  mphA.SetNamedValue("A", CVariant::FromIndex(1));
  mphA.SetNamedValue("B", CVariant::FromIndex(2));
  lkw.SetAction(IDENT("CTestScreen"), &mphA);
  // The address is remembered because the later calls must change the values inside this holder,
  // not swap it for another.
  CMenuParamHolder *pmphKept = lkw.wid_pmphMenuParams;
  ASSERT_NE(pmphKept, nullptr);
  EXPECT_NE(pmphKept, &mphA);
  lkw.SetAction(IDENT("CPopupMenuOk"), nullptr);
  EXPECT_STREQ(lkw.wid_idScreenMenu.GetName(), "CPopupMenuOk");
  EXPECT_EQ(lkw.wid_pmphMenuParams, pmphKept);
  EXPECT_EQ(pmphKept->mph_amp.Count(), 2);
  // New parameters go into the same holder, in place of the old ones.
  CMenuParamHolder mphB;
  mphB.SetNamedValue("C", CVariant::FromString("three"));
  lkw.SetAction(IDENT("CTestScreen"), &mphB);
  EXPECT_EQ(lkw.wid_pmphMenuParams, pmphKept);
  // A merge would leave three values; one means that A and B were dropped before C went in.
  ASSERT_EQ(pmphKept->mph_amp.Count(), 1);
  EXPECT_STREQ(pmphKept->GetNamedString("C"), "three");
  // Its own holder given back keeps it as it is.
  lkw.SetAction(IDENT("CTestScreen"), pmphKept);
  // Copying the holder onto itself by emptying it first would lose the value here.
  EXPECT_STREQ(pmphKept->GetNamedString("C"), "three");
  // A link whose holder was kept opens its screen with it.
  lkw.SetAction(IDENT("CTestScreen"), nullptr);
  ASSERT_TRUE(lkw.OnCommandPressed(MC_OK, 0));
  const CTestScreen *pts = dynamic_cast<const CTestScreen *>(menGetActiveScreen());
  ASSERT_NE(pts, nullptr);
  EXPECT_STREQ(pts->ts_mphParams.GetNamedString("C"), "three");
  // The parameter holder is not among the reflected members; only the screen's name is.
  EXPECT_EQ(wrs::ReflectedMembers(mdTypeOf<CLinkWidget>()), std::vector<std::string>{"wid_idScreenMenu IDENT"});
}

}  // namespace
