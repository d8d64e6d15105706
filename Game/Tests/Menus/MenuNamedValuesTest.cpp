// The table of named values that menu screens share.

#include "Game/Menus/MenuNamedValues.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>

TEST(MenuNamedValues, RemovingAnEntryMovesTheLastIntoItsPlace) {
  rttDeclareCore();
  menAddNamedValue("EnteredText", CVariant::FromString("Player"));
  menAddNamedValue("Difficulty", CVariant::FromIndex(2));
  menAddNamedValue("Level", CVariant::FromString("Intro"));
  EXPECT_EQ(menFindNamedValue("EnteredText"), 0);
  EXPECT_EQ(menFindNamedValue("enteredtext"), -1);  // byte for byte

  menRemoveNamedValue("EnteredText");
  const CStaticStackArray<SNamedValue> &anv = menGetNamedValues();
  ASSERT_EQ(anv.Count(), 2);
  EXPECT_STREQ(anv[0].nv_strName, "Level");
  EXPECT_STREQ(anv[0].nv_vntValue.GetString(), "Intro");
  EXPECT_STREQ(anv[1].nv_strName, "Difficulty");
  EXPECT_EQ(menFindNamedValue("EnteredText"), -1);

  menRemoveNamedValue("Missing");  // nothing happens
  EXPECT_EQ(anv.Count(), 2);
  menRemoveNamedValue("Difficulty");  // the last entry
  ASSERT_EQ(anv.Count(), 1);
  EXPECT_STREQ(anv[0].nv_strName, "Level");
}
