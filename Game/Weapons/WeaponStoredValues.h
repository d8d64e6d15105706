#pragma once
// What a weapon takes from outside (the server's updates, a saved game, a
// placed record) is checked before the weapon uses it: a value out of its
// range is replaced, with one warning per class and member.

#include "Engine/Base/Types.h"

class CBaseWeaponEntity;

// en_wiWeaponIndex outside -1..14 becomes WI_NONE, en_iPlayer outside
// -1..16 becomes -1, en_fLastFirePower is clamped to 0..1 (not a number: 0),
// en_wsState outside 1..10 becomes WS_IDLE, en_iLastSoundSrc is taken modulo
// 6 and en_ulWeaponChargingType keeps its two flags.
void wpnCheckStoredValues(CBaseWeaponEntity *pen);
// Forgets which classes and members were reported, so that the next
// replacement warns again.
void wpnForgetReportedValues(void);
