/*
 * Passes the sound and effect events of a weapon's animation on to the weapon. The four methods
 * fetch the weapon from the handler anew at each call, so no raw pointer to it is kept between a
 * start and its end. A start returns the weapon's own answer, and the matching Terminate method
 * names the event by the serial it was started with.
 */
#include "Game/Weapons/AnimEvents/WeaponAnimEventHandler.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Model/AnimEvents/HandlerEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CWeaponAnimEventHandler::mdGetDataType(void) const { return mdTypeOf<CWeaponAnimEventHandler>(); }

BOOL CWeaponAnimEventHandler::StartSoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial) {
  if (pjsae == nullptr) {
    conInfo("Invalid animation event occured. Weapons can only recognize \"sound event\" for playing sounds.\n");
    return FALSE;
  }
  CBaseWeaponEntity *penWeapon = aeGetHandlerEntity<CBaseWeaponEntity>(this);
  // && turns a missing weapon into FALSE before the call is reached.
  return penWeapon != nullptr && penWeapon->PlaySoundAnimEvent(pjsae, ulEventSerial);
}

void CWeaponAnimEventHandler::TerminateSoundEvent(ULONG ulEventSerial) {
  CBaseWeaponEntity *penWeapon = aeGetHandlerEntity<CBaseWeaponEntity>(this);
  // The weapon can be gone by the time an event ends; there is nothing left to stop then.
  if (penWeapon != nullptr) penWeapon->TerminateSoundAnimEvent(ulEventSerial);
}

BOOL CWeaponAnimEventHandler::StartEffectEvent(CJorrEffectAnimEvent *pjeae, ULONG ulEventSerial) {
  if (pjeae == nullptr) {
    conInfo("Invalid animation event occured. Weapons can only recognize \"effect event\" for playing effects.\n");
    return FALSE;
  }
  CBaseWeaponEntity *penWeapon = aeGetHandlerEntity<CBaseWeaponEntity>(this);
  return penWeapon != nullptr && penWeapon->PlayEffectAnimEvent(pjeae, ulEventSerial);
}

void CWeaponAnimEventHandler::TerminateEffectEvent(ULONG ulEventSerial) {
  CBaseWeaponEntity *penWeapon = aeGetHandlerEntity<CBaseWeaponEntity>(this);
  if (penWeapon != nullptr) penWeapon->TerminateEffectAnimEvent(ulEventSerial);
}

namespace {
// The class adds no fields of its own, saeh_henEntity being inherited, so its record lists no
// members.
constexpr SDeclRecord _adrWeaponAnimEventHandler[] = {
  mdStruct<CWeaponAnimEventHandler>("CWeaponAnimEventHandler").Base("CJorrAnimEventHandler"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/WeaponAnimEventHandler", _adrWeaponAnimEventHandler);
