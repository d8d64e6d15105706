// The main menu in its frame: the title and the "Back" button, which goes
// back to the screen beneath and is grayed while there is none.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/LoadingScreen.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include <gtest/gtest.h>

using namespace frt;

namespace {

// Puts the main menu over the counting screen, so there is a screen to go back to. The base
// fixture sized only its own screen, so this one gets its 640 x 480 here.
class MainMenuFrame : public FrameFixture {
protected:
  CMainMenu *mmf_pmm = nullptr;
  void SetUp(void) override {
    FrameFixture::SetUp();
    mmf_pmm = dynamic_cast<CMainMenu *>(menPushScreen("CMainMenu", nullptr));
    ASSERT_NE(mmf_pmm, nullptr);
    mmf_pmm->ms_vClientSize = Vector2l(640, 480);
    menSetInputMode(MEN_INPUT_MODE_KEYBOARD);
  }
};

TEST_F(MainMenuFrame, BackReturnsToTheScreenBeneath) {
  auto *plw = dynamic_cast<CLabelWidget *>(CWidget::FindChild(mmf_pmm->ms_pwidRoot, IDENT("MenuNameLabel")));
  ASSERT_NE(plw, nullptr);
  EXPECT_STREQ(plw->wid_mtxtText.GetDisplayText().ConstData(), "Main menu");
  // The button's absolute box is filled by layout, so its width is checked only after a step and a
  // layout.
  mmf_pmm->Step();
  mmf_pmm->LayoutRoot();
  ASSERT_NE(mmf_pmm->GetButtons(), nullptr);
  CButtonWidget *pbwBack = mmf_pmm->GetButtons()->GetButton(0);
  ASSERT_NE(pbwBack, nullptr);
  EXPECT_TRUE(pbwBack->IsVisible());
  EXPECT_GT(widPixelBoxSize(pbwBack->wid_boxAbsolute).x, 0);
  // Escape on the keyboard.
  EXPECT_TRUE(mmf_pmm->DispatchEvent(MC_BACK, 0));
  EXPECT_EQ(menGetActiveScreen(), ff_pfts);
}

TEST_F(MainMenuFrame, AloneItStaysAndBackSoundsItsError) {
  // With the counting screen closed nothing lies beneath. Back is still taken as handled and
  // returns TRUE, but the menu stays active and the error sound plays once.
  ff_pfts->Close(0);
  ASSERT_EQ(menGetActiveScreen(), mmf_pmm);
  ASSERT_EQ(mmf_pmm->GetScreenBelow(), nullptr);
  mmf_pmm->Step();
  EXPECT_TRUE(mmf_pmm->DispatchEvent(MC_BACK, 0));
  EXPECT_EQ(menGetActiveScreen(), mmf_pmm);
  EXPECT_EQ(CountPlaying(ff_psndError.Get()), 1);
}

}  // namespace
