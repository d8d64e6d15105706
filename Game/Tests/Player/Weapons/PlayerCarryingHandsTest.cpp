// The player's hands while it carries an object: taking it puts both
// weapons away (the character tools stay), letting it go brings the last
// selected weapon back, and the object keeps colliding with the player.
#include "Game/Tests/Player/Weapons/PlayerWeaponsSupport.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include <gtest/gtest.h>

namespace {

class PlayerCarryingHands : public PlayerWeaponsFixture {};

TEST_F(PlayerCarryingHands, TakingAnObjectPutsTheWeaponsAwayAndLettingGoBringsTheLastOneBack) {
  EXPECT_TRUE(pw_ppup->KeepsCarriedCollision());
  Carry({WI_COLT, WI_DOUBLE_COLT});
  pw_ppup->SelectWeaponIndex(WI_DOUBLE_COLT, FALSE, TRUE);
  const Ptr<CCharacterTool> pctTorch(new (mdTypeOf<CCharacterTool>()) CCharacterTool);
  pw_ppup->en_adctDesiredCharacterTools.Push().dct_pctTool = pctTorch;

  pw_ppup->OnObjectTaken();
  EXPECT_EQ(pw_ppup->en_wiDesiredRightHandWeapon, WI_NONE);
  EXPECT_EQ(pw_ppup->en_wiDesiredLeftHandWeapon, WI_NONE);
  EXPECT_EQ(Hand(PH_RIGHT_HAND)->en_wsState, WS_PUTTING_DOWN);
  EXPECT_EQ(Hand(PH_LEFT_HAND)->en_wsState, WS_PUTTING_DOWN);
  // Only rides store the character tools.
  ASSERT_EQ(pw_ppup->en_adctDesiredCharacterTools.Count(), 1);
  EXPECT_EQ(pw_ppup->en_adctStoredToolsBeforeRiding.Count(), 0);
  Step();
  EXPECT_TRUE(EntitiesOf<CBaseWeaponEntity>().empty());
  // Taking again with empty hands changes nothing.
  pw_ppup->OnObjectTaken();
  EXPECT_TRUE(EntitiesOf<CBaseWeaponEntity>().empty());

  pw_ppup->OnObjectReleased();
  EXPECT_EQ(pw_ppup->GetWeaponIndexInHand(PH_RIGHT_HAND), WI_DOUBLE_COLT);
  EXPECT_EQ(pw_ppup->GetWeaponIndexInHand(PH_LEFT_HAND), WI_DOUBLE_COLT);
  EXPECT_EQ(pw_ppup->en_adctDesiredCharacterTools.Count(), 1);
}

}  // namespace
