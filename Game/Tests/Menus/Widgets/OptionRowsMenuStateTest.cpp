// The option rows on a screen of a menu state: the OK sound for a toggle
// the user makes and for a step of the choice, none for a silent change or
// a step with nothing to step to; the drop-down opened, taken from and
// dismissed with the mouse.
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Screens/Dialogs/MultichoiceMenu.h"
#include "Game/Menus/Framework/MenuSounds.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/States/MenuState.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

class OptionRowsInMenuState : public pit::InstanceFixture {
protected:
  std::unique_ptr<CRecordingSoundSystem> os_prss;
  CMenuState *os_pmst = nullptr;
  Ptr<CStaticSound> os_psndSelect;

  void SetUp(void) override {
    InstanceFixture::SetUp();
    os_prss = std::make_unique<CRecordingSoundSystem>(Time{0});
    os_psndSelect = sndtestStaticSound(5.0f);
    os_pmst = new CMenuState("CMenuScreen", 0.0f, nullptr);
    if_ppi->pi_jsqStates.Append(os_pmst);
    if_ppi->pi_jsqStates.ProcessFrame();
    // After the state's start, which loads the set from the content.
    menGetResourceSet().mrs_apsndSounds[MSS_SELECT] = os_psndSelect.Get();
  }
  void TearDown(void) override {
    if_ppi->pi_jsqStates.Clear();
    menGetResourceSet().mrs_apsndSounds[MSS_SELECT] = nullptr;
    os_psndSelect = nullptr;
    menCloseAllScreens();
    menDeleteClosedScreens();
    os_prss.reset();
    InstanceFixture::TearDown();
  }
  // A click at the pixel on the top screen.
  void ClickAt(SLONG slX, SLONG slY) {
    if_ppi->pi_pixMouseX = slX;
    if_ppi->pi_pixMouseY = slY;
    menGetActiveScreen()->OnMouseEvent(WME_LMOUSE_DOWN);
    menGetActiveScreen()->OnMouseEvent(WME_LMOUSE_UP);
  }
  // The channels playing the OK sound; stops them for the next count.
  INDEX TakeSelectSounds(void) {
    COwnSoundList &osl = os_pmst->ms_pmsoSound->mso_oslSounds;
    INDEX ct = 0;
    for (INDEX i = 0; i < osl.osl_apscChannels.Count(); i++) {
      CSoundChannel *psc = osl.osl_apscChannels[i];
      if (psc->IsPlaying() && psc->sc_pbsPlaying.Get() == os_psndSelect.Get()) {
        ct++;
        psc->Stop();
      }
    }
    return ct;
  }
};

TEST_F(OptionRowsInMenuState, AUsersChangePlaysTheOkSoundOnceAndASilentOneNone) {
  std::unique_ptr<CCheckboxWidget> pcw(new CCheckboxWidget);
  pcw->Toggle();
  EXPECT_EQ(TakeSelectSounds(), 1);
  EXPECT_TRUE(pcw->OnCommandPressed(MC_OK, 0));
  EXPECT_EQ(TakeSelectSounds(), 1);
  pcw->SetChecked(TRUE, TRUE, MC_OK);
  pcw->SetChecked(FALSE, FALSE, MC_NONE);
  EXPECT_EQ(TakeSelectSounds(), 0);

  std::unique_ptr<CMultichoiceWidget> pmcw(new CMultichoiceWidget);
  pmcw->StepChoice(+1);  // nothing to step to
  EXPECT_EQ(TakeSelectSounds(), 0);
  pmcw->wid_amiItems.Push().mci_strText = "A";
  pmcw->wid_amiItems.Push().mci_strText = "B";
  pmcw->OnCommandPressed(MC_RIGHT, 0);
  EXPECT_EQ(TakeSelectSounds(), 1);
  EXPECT_EQ(pmcw->wid_iSelectedItem, 0);
}

TEST_F(OptionRowsInMenuState, AClickDropsTheListDownAndAClickOnARowTakesItOrBesideItDropsIt) {
  CMenuScreen *pms = menGetActiveScreen();
  ASSERT_NE(pms, nullptr);
  pms->CreateRootWidget();
  CMultichoiceWidget *pmcw = new CMultichoiceWidget;
  pmcw->wid_idIdentifier = IDENT("Detail");
  pmcw->SetRelativeBox(Box2f(0, 0, 400, 40));
  pmcw->SetParent(pms->ms_pwidRoot);
  for (const char *str : {"A", "B", "C"}) pmcw->wid_amiItems.Push().mci_strText = str;
  menPostCreateWidgets(pms->ms_pwidRoot);
  pms->ms_vClientSize = Vector2l(640, 480);
  pms->ms_fScale = 1.0f;
  pms->LayoutRoot();
  auto Popup = [](void) { return dynamic_cast<CMSMultichoiceMenu *>(menGetActiveScreen()); };
  auto LayOutPopup = [&](void) {
    ASSERT_NE(Popup(), nullptr);
    Popup()->ms_vClientSize = Vector2l(640, 480);
    Popup()->ms_fScale = 1.0f;
    Popup()->LayoutRoot();
  };

  // On the value: the list drops down from the value's start, rows of 20
  // from just under the row, as wide as the widest value.
  ClickAt(300, 20);
  LayOutPopup();
  EXPECT_EQ(TakeSelectSounds(), 1);
  EXPECT_EQ(widGetScreenBox(Popup()->GetRow(1)), Box2l(200, 61, 211, 82));
  // On the second row: the list goes at the next layout, then the row is
  // taken, once.
  ClickAt(205, 70);
  EXPECT_NE(Popup(), nullptr);
  EXPECT_EQ(pmcw->wid_iSelectedItem, -1);
  LayOutPopup();
  EXPECT_EQ(menGetActiveScreen(), pms);
  EXPECT_EQ(pmcw->wid_iSelectedItem, 1);
  EXPECT_EQ(TakeSelectSounds(), 1);

  // Beside the list: it goes, and the choice stays.
  ClickAt(300, 20);
  LayOutPopup();
  TakeSelectSounds();
  ClickAt(500, 300);
  EXPECT_EQ(menGetActiveScreen(), pms);
  EXPECT_EQ(pmcw->wid_iSelectedItem, 1);
  EXPECT_EQ(TakeSelectSounds(), 0);
  menDeleteClosedScreens();
}

}  // namespace
