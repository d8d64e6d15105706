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

}  // namespace
