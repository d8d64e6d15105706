// Back and Select as most screens show them: captions and commands in every
// input mode, the pad's back picture, what each does and the primary one.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include <gtest/gtest.h>

using namespace frt;

namespace {

class StandardAuxButtons : public FrameFixture {};

TEST_F(StandardAuxButtons, BackAndSelectInEveryModeWithSelectPrimary) {
  // The pad's back picture for the test, the set's own back at its end.
  struct SKeptSlot {
    Ptr<CResource> ks_presWas = menGetResourceSet().mrs_apresTextures[MTS_PAD_BUTTON_B_FRAME];
    ~SKeptSlot() { menGetResourceSet().mrs_apresTextures[MTS_PAD_BUTTON_B_FRAME] = ks_presWas; }
  } ks;
  Ptr<CImageMatrix> pimBack = wtpFrameImage();
  menGetResourceSet().mrs_apresTextures[MTS_PAD_BUTTON_B_FRAME] = pimBack.Get();

  ff_pfts->CreateRootWidget();
  CAuxButtonHolder *pabh = menCreateStandardAuxButtons(ff_pfts->ms_pwidRoot);
  ASSERT_NE(pabh, nullptr);
  EXPECT_EQ(pabh->GetParent(), ff_pfts->ms_pwidRoot);
  EXPECT_EQ(pabh->wid_iPrimaryButton, 3);
  EXPECT_EQ(pabh->GetButton(1), nullptr);
  EXPECT_EQ(pabh->GetButton(2), nullptr);
  const struct {
    INDEX iButton;
    const char *strLabel;
    MenuCommand mc;
    AuxButtonAutoAction abaa;
  } aButtons[] = {
    {0, "RORUMenu.Back=Back", MC_BACK, ABAA_BACK},
    {3, "RORUMenu.Select=Select", MC_OK, ABAA_SELECT},
  };
  for (const auto &b : aButtons) {
    CAuxButton &ab = pabh->wid_aabAuxButton[b.iButton];
    ASSERT_NE(ab.ab_pwidAuxButton, nullptr) << b.iButton;
    EXPECT_EQ(ab.ab_abaaAutoAction, b.abaa) << b.iButton;
    for (const char *strMode : {MEN_INPUT_MODE_GAMEPAD, MEN_INPUT_MODE_KEYBOARD, MEN_INPUT_MODE_MOUSE}) {
      const CAuxButtonModeData *pabmd = ab.FindMode(IDENT(strMode));
      ASSERT_NE(pabmd, nullptr) << b.iButton << " " << strMode;
      EXPECT_STREQ(pabmd->abmd_strLabel.ConstData(), b.strLabel) << b.iButton << " " << strMode;
      EXPECT_EQ(pabmd->abmd_mcTrigger, b.mc) << b.iButton << " " << strMode;
    }
  }
  // Back shows the pad's back picture with a game pad only.
  CAuxButton &abBack = pabh->wid_aabAuxButton[0];
  EXPECT_EQ(abBack.FindMode(IDENT(MEN_INPUT_MODE_GAMEPAD))->abmd_pimImage.Get(), pimBack.Get());
  EXPECT_EQ(abBack.FindMode(IDENT(MEN_INPUT_MODE_KEYBOARD))->abmd_pimImage.Get(), nullptr);
  // Back is marked, so Select with nothing else marked goes back.
  EXPECT_EQ(ff_pfts->GetMarkedWidget(IDENT(MEN_DEFAULT_WIDGET_GROUP)), pabh->GetButton(0));
  EXPECT_NE(pabh->GetButton(0)->wid_wsStates & WS_MARKED, 0UL);
}

TEST_F(StandardAuxButtons, BackClosesTheScreenAndSelectClicksTheMarkedRow) {
  ff_pfts->CreateRootWidget();
  CButtonWidget *pbwItem = new CButtonWidget;
  pbwItem->wid_idIdentifier = IDENT("Item");
  pbwItem->SetText("Item");
  pbwItem->wid_wsStates |= WS_MARKABLE;
  pbwItem->SetRelativeBox(Box2f(100, 100, 300, 140));
  pbwItem->SetParent(ff_pfts->ms_pwidRoot);
  ASSERT_NE(menCreateStandardAuxButtons(ff_pfts->ms_pwidRoot), nullptr);
  menPostCreateWidgets(ff_pfts->ms_pwidRoot);
  ff_pfts->LayoutRoot();
  // Select on the marked row clicks it, not the screen's handler.
  ff_pfts->MarkWidget(pbwItem);
  menSetInputMode(MEN_INPUT_MODE_KEYBOARD);
  EXPECT_TRUE(ff_pfts->DispatchEvent(MC_OK, 0));
  EXPECT_EQ(ff_pfts->fts_ctItemClicks, 1);
  EXPECT_EQ(ff_pfts->fts_actAux[3], 0);
  // The pad's back presses Back, focused or not: the screen closes.
  ff_pfts->SetFocusedWidget(pbwItem, FALSE);
  ASSERT_TRUE(menGetScreenStack().Contains(ff_pfts));
  menOnBoundCommandPressed(MC_BACK, FALSE);
  EXPECT_FALSE(menGetScreenStack().Contains(ff_pfts));
  EXPECT_EQ(ff_pfts->fts_actAux[0], 0);
}

}  // namespace
