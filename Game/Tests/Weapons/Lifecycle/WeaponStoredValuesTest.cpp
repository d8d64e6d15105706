// What a server sends or a saved game holds of a weapon is checked before
// the weapon uses it: values out of range are replaced, with one warning per
// class and member.
#include "Game/Tests/Weapons/Lifecycle/WeaponLifecycleSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Writes bad values into a weapon's members and checks what the weapon makes of them. The table
// pairs each damage with its expected repair, and the first test runs it through both ways in:
// ApplyReceivedState for values from a server and mdPostRead for values from a saved game. One
// weapon serves all cases, so each repair must leave it fit for the next. The other tests cover
// the warnings and the check during OnCreate.
class WeaponStoredValues : public WeaponLifecycleFixture {};

// pfDamage writes one bad value; pfRepaired returns true once the member holds its replacement.
// strCase names the case in a failure message.
struct SStoredCase {
  const char *strCase;
  std::function<void(CBaseWeaponEntity *)> pfDamage;
  std::function<bool(const CBaseWeaponEntity *)> pfRepaired;
};

// The kind of repair depends on the member. Index, player and state fall back to none, -1 and
// idle, while power is clamped to 0..1, with NaN, which fails every ordered comparison, becoming
// 0. The sound source wraps around six places: 13 gives 13 - 12 = 1, and -1 gives 5, where a plain
// % 6 would leave -1. The charging flags keep their two low bits: 0xFFFFFFF6 ends in binary 0110,
// so 2 is left.
const SStoredCase _ascStored[] = {
  {"index above", [](CBaseWeaponEntity *pen) { pen->en_wiWeaponIndex = (WeaponIndex)15; },
   [](const CBaseWeaponEntity *pen) { return pen->en_wiWeaponIndex == WI_NONE; }},
  {"index below", [](CBaseWeaponEntity *pen) { pen->en_wiWeaponIndex = (WeaponIndex)-2; },
   [](const CBaseWeaponEntity *pen) { return pen->en_wiWeaponIndex == WI_NONE; }},
  {"player", [](CBaseWeaponEntity *pen) { pen->en_iPlayer = 17; },
   [](const CBaseWeaponEntity *pen) { return pen->en_iPlayer == -1; }},
  {"power above", [](CBaseWeaponEntity *pen) { pen->en_fLastFirePower = 7.0f; },
   [](const CBaseWeaponEntity *pen) { return pen->en_fLastFirePower == 1.0f; }},
  {"power below", [](CBaseWeaponEntity *pen) { pen->en_fLastFirePower = -0.5f; },
   [](const CBaseWeaponEntity *pen) { return pen->en_fLastFirePower == 0.0f; }},
  {"power not a number", [](CBaseWeaponEntity *pen) { pen->en_fLastFirePower = std::numeric_limits<FLOAT>::quiet_NaN(); },
   [](const CBaseWeaponEntity *pen) { return pen->en_fLastFirePower == 0.0f; }},
  {"state 0", [](CBaseWeaponEntity *pen) { pen->en_wsState = (WeaponState)0; },
   [](const CBaseWeaponEntity *pen) { return pen->en_wsState == WS_IDLE; }},
  {"state 11", [](CBaseWeaponEntity *pen) { pen->en_wsState = (WeaponState)11; },
   [](const CBaseWeaponEntity *pen) { return pen->en_wsState == WS_IDLE; }},
  {"sound source", [](CBaseWeaponEntity *pen) { pen->en_iLastSoundSrc = 13; },
   [](const CBaseWeaponEntity *pen) { return pen->en_iLastSoundSrc == 1; }},
  {"negative sound source", [](CBaseWeaponEntity *pen) { pen->en_iLastSoundSrc = -1; },
   [](const CBaseWeaponEntity *pen) { return pen->en_iLastSoundSrc == 5; }},
  {"charging flags", [](CBaseWeaponEntity *pen) { pen->en_ulWeaponChargingType = 0xFFFFFFF6; },
   [](const CBaseWeaponEntity *pen) { return pen->en_ulWeaponChargingType == 2u; }},
};

}  // namespace

TEST_F(WeaponStoredValues, ReceivedAndReadValuesOutOfRangeAreReplaced) {
  CLcWeapon *pen = NewWeapon(pw_ppup);
  for (const BOOL bReceived : {TRUE, FALSE}) {
    for (const SStoredCase &sc : _ascStored) {
      // Names the case and the way in, since one expectation serves the whole table.
      SCOPED_TRACE(std::string(sc.strCase) + (bReceived ? " received" : " read"));
      sc.pfDamage(pen);
      if (bReceived) {
        pen->ApplyReceivedState(0);
      } else {
        pen->mdPostRead();
      }
      EXPECT_TRUE(sc.pfRepaired(pen));
    }
  }
  // Values in range stay.
  pen->en_wiWeaponIndex = WI_BROVIK_BOMB;
  // The highest player index that is kept; the table's 17 is the first one replaced.
  pen->en_iPlayer = 16;
  pen->en_fLastFirePower = 0.5f;
  pen->en_wsState = WS_WAIT_FUSE_TO_BURN;
  // The last of the six sound sources, 0 to 5.
  pen->en_iLastSoundSrc = 5;
  // Both known flags together, 1 | 2 = 3, pass the mask unchanged.
  pen->en_ulWeaponChargingType = WCF_CHARGING | WCF_SPIN_UP;
  pen->ApplyReceivedState(0);
  EXPECT_EQ(pen->en_wiWeaponIndex, WI_BROVIK_BOMB);
  EXPECT_EQ(pen->en_iPlayer, 16);
  EXPECT_EQ(pen->en_fLastFirePower, 0.5f);
  EXPECT_EQ(pen->en_wsState, WS_WAIT_FUSE_TO_BURN);
  EXPECT_EQ(pen->en_iLastSoundSrc, 5);
  EXPECT_EQ(pen->en_ulWeaponChargingType, 3u);
  pen->en_wsState = WS_IDLE;
  pen->Delete();
}

TEST_F(WeaponStoredValues, EachClassAndMemberIsReportedOnce) {
  CLcWeapon *pen = NewWeapon(pw_ppup);
  // Opened after the weapon is made, so that only warnings from the loop are collected.
  CLogLines ll(LL_WARNING);
  // Three rounds with two bad members make six replacements, yet only two lines are expected.
  for (INDEX i = 0; i < 3; i++) {
    pen->en_iPlayer = 99;
    pen->en_wsState = (WeaponState)-4;
    pen->ApplyReceivedState(0);
  }
  // The class named is the reflected type, CBaseWeaponEntity, although the object is a CLcWeapon.
  // The order is fixed as well: the player is checked before the state.
  EXPECT_EQ(ll.Lines(), std::vector<std::string>(
                          {"CBaseWeaponEntity: en_iPlayer held a value out of its range; it was replaced.\n",
                           "CBaseWeaponEntity: en_wsState held a value out of its range; it was replaced.\n"}));
  pen->Delete();
}

TEST_F(WeaponStoredValues, APlacedRecordWithAnUnknownWeaponMakesAWeaponOfNone) {
  CBaseWeaponProperties *pbwp = new (mdTypeOf<CBaseWeaponProperties>()) CBaseWeaponProperties;
  pbwp->ep_henOwner = Handle<CEntity>(pw_ppup);
  CLcWeapon *pen = memNewTypedObject<CLcWeapon>(mdTypeOf<CBaseWeaponEntity>());
  // An index out of the table, as a damaged kind would set it.
  pen->en_wiWeaponIndex = (WeaponIndex)400;
  wldAddEntity(pen);
  pen->OnCreate(pbwp);
  // The record goes before the checks, so the owner read below must come from the weapon's own
  // handle.
  obDeleteObject(pbwp);
  EXPECT_EQ(pen->en_wiWeaponIndex, WI_NONE);
  EXPECT_EQ(pen->en_henOwner.Get(), pw_ppup);
  pen->Delete();
}
