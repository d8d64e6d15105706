// The automatic-action handler as a reflected record: its members in
// order with their types, and the marker's action names.
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Player/AutoActions/PlayerAutoActionHandler.h"
#include "Game/LevelLogic/Logic/Actions/VQ1PlayerActionMarkerEntity.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>

namespace {

class AutoActionReflection : public GameTypesFixture {};

// The order is part of what is tested: a member that is renamed, added, removed or moved in the
// handler makes this fail until the list is changed with it.
TEST_F(AutoActionReflection, TheHandlersTenMembersComeInOrder) {
  const auto *pdts = static_cast<const CDataType_Struct *>(mdFindDataTypeByName("CVQ1PlayerAutoActionHandler"));
  ASSERT_NE(pdts, nullptr);
  const char *const astrMembers[] = {
    "pah_penOwner", "pah_penCurrentMarker", "pah_fVelocityOverride", "pah_tmWaitEnd", "pah_iMiscState",
    "pah_pctItemTool", "pah_hreAppearingEffectRenderable", "pah_qvDesiredUsedItemPlacement",
    "pah_qvStartUsedItemPlacement", "en_tmUsedItemAppearTime",
  };
  // A fatal check, because the loop reads ten entries of both arrays; a record with fewer members
  // would be read past its end.
  ASSERT_EQ(pdts->dtst_ctMembers, 10);
  for (INDEX i = 0; i < 10; i++) {
    EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idName, IDENT(astrMembers[i])) << i;
  }
}

TEST_F(AutoActionReflection, ActionsShowTheirTexts) {
  const struct {
    PlayerAutoAction paa;
    const char *strName;
  } aCases[] = {{PAA_RUN, "Run"}, {PAA_LOGOINTRO_FIRE, "LogoIntroFire"}, {PAA_STOPANDWAIT, "StopAndWait"}};
  for (const auto &c : aCases) {
    // The type is found by its name and the value by its number, so PAA_RUN has to come back as
    // "Run", without the prefix of the enumerator. The comparison is by characters, not by
    // pointer.
    EXPECT_STREQ(mdGetEnumValueName(IDENT("PlayerAutoAction"), c.paa).ConstData(), c.strName);
  }
}

}  // namespace
