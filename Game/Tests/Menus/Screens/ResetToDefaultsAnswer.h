#pragma once
// What the option screens' tests do to reset a screen as the player does:
// Default (the first auxiliary button) asks "ResetToDefaults", and Yes, the
// box's first button, answers it; the screen is on top again.

#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include <gtest/gtest.h>

inline void menTestResetToDefaultsWithYes(CMenuScreen *pms) {
  auto *pbwDefault = dynamic_cast<CButtonWidget *>(CWidget::FindChild(pms->ms_pwidRoot, IDENT("Aux1")));
  ASSERT_NE(pbwDefault, nullptr);
  pbwDefault->Act();
  auto *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->ms_strMenuName.ConstData(), "ResetToDefaults");
  EXPECT_STREQ(pmb->ms_astrExitResponse[0].ConstData(), "OnYes");
  EXPECT_STREQ(pmb->GetMessageLabel()->wid_mtxtText.GetDisplayText().ConstData(),
               "Do you want to reset all these options to defaults?");
  pmb->AnswerWith(pmb->GetButtonBar()->GetButton(0), 0);
  EXPECT_EQ(menGetActiveScreen(), pms);
}
