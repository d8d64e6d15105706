// The console's choice popup: Tab walks the choices round, the arrows and
// the page keys stop at the ends and move nothing with Ctrl or Shift held,
// and the first visible row follows the selection.
#include "Console/GameConsole.h"
#include "Console/InGame/ConsoleChoicePopup.h"
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(ConsoleChoicePopup, ItsKeysMoveTheSelectionWrappingOrClamped) {
  CConsoleChoicePopup ccp;
  EXPECT_FALSE(ccp.IsOpen());
  EXPECT_EQ(ccp.GetSelected(), nullptr);
  EXPECT_FALSE(ccp.OnKey(GCK_TAB, 0));  // closed: not its key
  ccp.ccp_idKind = IDENT(CCP_KIND_AUTOCOMPLETE);
  for (INDEX i = 0; i < 25; i++) {
    const std::string str = "cpt_choice" + std::to_string(i);
    ccp.ccp_rcicChoices.Add(str.c_str(), str.c_str(), (INDEX)str.size(), IDENT(), TRUE);
  }
  const struct {
    ULONG ulKey;
    ULONG ulModifiers;
    BOOL bTaken;
    INDEX iSelected;
    INDEX iFirstVisible;
  } acases[] = {
    {GCK_TAB, GCM_SHIFT, TRUE, 24, 15},   {GCK_TAB, 0, TRUE, 0, 0},          {GCK_UP, 0, TRUE, 0, 0},
    {GCK_PAGEDOWN, 0, TRUE, 9, 0},        {GCK_DOWN, 0, TRUE, 10, 1},        {GCK_PAGEDOWN, 0, TRUE, 19, 10},
    {GCK_PAGEDOWN, 0, TRUE, 24, 15},      {GCK_DOWN, 0, TRUE, 24, 15},       {GCK_PAGEUP, GCM_CTRL, FALSE, 24, 15},
    {GCK_UP, GCM_SHIFT, FALSE, 24, 15},   {GCK_PAGEUP, 0, TRUE, 15, 15},     {GCK_UP, 0, TRUE, 14, 14},
    {GCK_LEFT, 0, FALSE, 14, 14},
  };
  for (const auto &c : acases) {
    EXPECT_EQ(ccp.OnKey(c.ulKey, c.ulModifiers), c.bTaken) << c.ulKey;
    EXPECT_EQ(ccp.ccp_iSelected, c.iSelected) << c.ulKey;
    EXPECT_EQ(ccp.ccp_iFirstVisible, c.iFirstVisible) << c.ulKey;
  }
  ASSERT_NE(ccp.GetSelected(), nullptr);
  EXPECT_STREQ(ccp.GetSelected()->rcci_strName, "cpt_choice14");
  ccp.Close();
  EXPECT_FALSE(ccp.IsOpen());
  EXPECT_EQ(ccp.ccp_rcicChoices.Count(), 0);
  EXPECT_EQ(ccp.GetSelected(), nullptr);
}

}  // namespace
