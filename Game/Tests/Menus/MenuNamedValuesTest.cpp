// The table of named values that menu screens share, the named integer
// lookup, and the player settings screen's default looks.

#include "Game/Menus/MenuNamedValues.h"
#include "Game/Menus/PlayerAppearance.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>

TEST(MenuNamedValues, RemovingAnEntryMovesTheLastIntoItsPlace) {
  rttDeclareCore();
  // The values are the menus' globals: the test starts from none and leaves none.
  while (menGetNamedValues().Count() > 0) menRemoveNamedValueAt(0);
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
  menRemoveNamedValueAt(0);
}

TEST(PlayerAppearance, DefaultsAreBrovikJorrWithNoModelsOffered) {
  SPlayerAppearance pa;
  // Whatever it held before is replaced.
  pa.pa_strModel = "Other.mdl";
  pa.pa_strName = "Ana";
  pa.pa_iChoice = 3;
  pa.pa_fPreviewZoom = 2.5f;
  pa.pa_astrModels.Push() = "Other.mdl";
  InitPlayerAppearance(pa);
  EXPECT_STREQ(pa.pa_strModel.ConstData(), "Content/BrovikVimo/Models/Player/BrovikJorr/BrovikJorr.mdl");
  EXPECT_STREQ(pa.pa_strName.ConstData(), "Brovik Jorr");
  EXPECT_EQ(pa.pa_iChoice, 0);
  EXPECT_EQ(pa.pa_fPreviewZoom, 1.0f);
  EXPECT_EQ(pa.pa_astrModels.Count(), 0);
  EXPECT_EQ(pa.pa_astrModels.sa_ctAllocationStep, 2);
}

TEST(MenuNamedValues, TheGamesLookupsFindTheFirstEntryAndCopyItsValue) {
  rttDeclareCore();
  // Kept aside and put back: the table is the menus' global.
  CStaticStackArray<SNamedValue> anvWas = menGetNamedValues();
  while (menGetNamedValues().Count() > 0) menRemoveNamedValueAt(0);
  menAddNamedValue("Score", CVariant::FromIndex(7));
  menAddNamedValue("Name", CVariant::FromString("First"));
  menAddNamedValue("Name", CVariant::FromString("Second"));
  EXPECT_EQ(prjFindSharedValue("Name"), 1);
  EXPECT_EQ(prjFindSharedValue("name"), -1);
  EXPECT_EQ(prjFindSharedValue(nullptr), -1);
  EXPECT_STREQ(prjGetSharedValue("Name").GetString(), "First");
  EXPECT_EQ(GetVariantInt(prjGetSharedValue("Score")), 7);
  EXPECT_FALSE(prjGetSharedValue("Missing").HasValue());
  // A copy: changing it leaves the table as it was.
  CVariant vnt = prjGetSharedValue("Name");
  vnt = CVariant::FromString("Changed");
  EXPECT_STREQ(menGetNamedValues()[1].nv_vntValue.GetString(), "First");
  menGetNamedValues() = anvWas;
}

TEST(MenuNamedValues, NamedIntegerIsReadFromTheFirstEqualNameCaseIgnored) {
  CStaticStackArray<CString> astrNames, astrValues;
  const char *aastrPairs[][2] = {{"MaxPlayers", "8"}, {"maxplayers", "16"}, {"Broken", "seven"}, {"Negative", "-3"}};
  for (const auto &astrPair : aastrPairs) {
    astrNames.Push() = astrPair[0];
    astrValues.Push() = astrPair[1];
  }
  astrNames.Push() = "Unpaired";  // a name without a value beside it
  struct {
    const char *strName;
    INDEX iExpected;
  } acases[] = {{"MaxPlayers", 8}, {"MAXPLAYERS", 8}, {"Negative", -3}, {"Broken", 0},
                {"Missing", 0},    {"Unpaired", 0},   {"", 0},          {nullptr, 0}};
  for (const auto &c : acases) {
    EXPECT_EQ(menFindNamedInteger(astrNames, astrValues, c.strName), c.iExpected) << strNonNull(c.strName);
  }
}
