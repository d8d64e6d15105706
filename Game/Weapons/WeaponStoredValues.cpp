/*
 * Puts a weapon's out-of-range members back into range in place, one member after another, and
 * reports the replacements through a set shared by the whole process. The set is keyed by class
 * name and member, so a second weapon of the same class with the same bad member is repaired
 * silently until wpnForgetReportedValues empties the set.
 */
#include "Game/Weapons/WeaponStoredValues.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Types/DataType.h"
#include <cmath>
#include <set>
#include <string>

namespace {

std::set<std::string> &WpnReported(void) {
  static std::set<std::string> _setReported;
  return _setReported;
}

void WpnReport(CBaseWeaponEntity *pen, const char *strMember) {
  const char *strClass = pen->mdGetDataType()->GetNameText();
  if (!WpnReported().insert(std::string(strClass) + "." + strMember).second) return;
  conWarning("%1: %2 held a value out of its range; it was replaced.\n", strClass, strMember);
}

}  // namespace

void wpnCheckStoredValues(CBaseWeaponEntity *pen) {
  if (pen == nullptr) return;
  if (pen->en_wiWeaponIndex < WI_NONE || pen->en_wiWeaponIndex > WI_BROVIK_BOMB) {
    pen->en_wiWeaponIndex = WI_NONE;
    WpnReport(pen, "en_wiWeaponIndex");
  }
  if (pen->en_iPlayer < -1 || pen->en_iPlayer > 16) {
    pen->en_iPlayer = -1;
    WpnReport(pen, "en_iPlayer");
  }
  const FLOAT fPower = pen->en_fLastFirePower;
  // A negated range test, because comparisons with a NaN are false: a NaN gets in here, fails the
  // test above 1 and ends as 0, while 1.5 ends as 1.
  if (!(fPower >= 0.0f && fPower <= 1.0f)) {
    pen->en_fLastFirePower = fPower > 1.0f ? 1.0f : 0.0f;
    WpnReport(pen, "en_fLastFirePower");
  }
  if (pen->en_wsState < WS_IDLE || pen->en_wsState > WS_WAIT_FUSE_TO_BURN) {
    pen->en_wsState = WS_IDLE;
    WpnReport(pen, "en_wsState");
  }
  if (pen->en_iLastSoundSrc < 0 || pen->en_iLastSoundSrc > 5) {
    // The remainder keeps the dividend's sign, hence the added 6 and the second remainder: -1
    // gives -1, 5, 5, and 8 gives 2, 8, 2.
    pen->en_iLastSoundSrc = (INDEX)(((SQUAD)pen->en_iLastSoundSrc % 6 + 6) % 6);
    WpnReport(pen, "en_iLastSoundSrc");
  }
  if (pen->en_ulWeaponChargingType & ~(ULONG)(WCF_CHARGING | WCF_SPIN_UP)) {
    pen->en_ulWeaponChargingType &= WCF_CHARGING | WCF_SPIN_UP;
    WpnReport(pen, "en_ulWeaponChargingType");
  }
}

void wpnForgetReportedValues(void) { WpnReported().clear(); }
