/*
 * Starts a weapon's effect only when the weapon is held in the hand the event names. Start goes
 * from the handler to its entity, makes sure that it is a weapon, compares pwehae_phPlayerHand
 * with en_bRightHandWeapon and, on a match, returns what the weapon's PlayEffectAnimEvent answers.
 * The tables at the end register the hand enum along with the class, and mdGetName takes the
 * hand's name from that registration.
 */
#include "Game/Weapons/AnimEvents/PlayerWeaponEffectAnimEvent.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/AnimEvents/WeaponAnimEventHandler.h"
#include "Engine/Model/AnimEvents/Kinds/KindSupport.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Values/ValueOperations.h"

CDataType *CPlayerWeaponEffectForOneHandAnimEvent::mdGetDataType(void) const {
  return mdTypeOf<CPlayerWeaponEffectForOneHandAnimEvent>();
}

BOOL CPlayerWeaponEffectForOneHandAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG ulSerial, ULONG) {
  CWeaponAnimEventHandler *pwaeh = aeHandlerOfType<CWeaponAnimEventHandler>(paeh);
  if (pwaeh == nullptr) {
    conInfo("Weapon effect animation event for one hand can be started only on weapon entities.\n");
    return FALSE;
  }
  // The static_cast below checks nothing itself, so the type is tested first; a vanished entity or
  // one of another type ends without a message.
  CEntity *pen = pwaeh->saeh_henEntity.Get();
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CBaseWeaponEntity>())) return FALSE;
  CBaseWeaponEntity *penWeapon = static_cast<CBaseWeaponEntity *>(pen);
  // Each hand is compared separately, so a stored value of 2 sets neither flag and matches no
  // weapon. PH_LEFT_HAND with en_bRightHandWeapon FALSE passes by the second half; with it TRUE
  // both halves fail.
  const BOOL bRightHand = pwehae_phPlayerHand == PH_RIGHT_HAND;
  const BOOL bLeftHand = pwehae_phPlayerHand == PH_LEFT_HAND;
  if ((bRightHand && penWeapon->en_bRightHandWeapon) || (bLeftHand && !penWeapon->en_bRightHandWeapon)) {
    // The serial goes along because the handler later ends an effect by its serial alone.
    return penWeapon->PlayEffectAnimEvent(this, ulSerial);
  }
  return FALSE;
}

CString CPlayerWeaponEffectForOneHandAnimEvent::mdGetName(void) {
  return CString::PrintF("%1 (%2 weapon effect)", seae_idEffect.GetName(),
                         mdGetEnumValueName(IDENT("PlayerHand"), pwehae_phPlayerHand));
}

namespace {
constexpr SDeclEnumEntry _adeePlayerHand[] = {
  {PH_LEFT_HAND, "PH_LEFT_HAND", "Left hand"},
  {PH_RIGHT_HAND, "PH_RIGHT_HAND", "Right hand"},
};
constexpr SDeclMember _admPlayerWeaponEffectForOneHandAnimEvent[] = {
  MD_MEMBER(CPlayerWeaponEffectForOneHandAnimEvent, pwehae_phPlayerHand, "PlayerHand").Display("Player hand"),
};
// The string "PlayerHand" ties the enum's record to the member table and to the lookup in
// mdGetName; the three must agree.
constexpr SDeclRecord _adrPlayerWeaponEffectAnimEvent[] = {
  mdEnum<PlayerHand>("PlayerHand", _adeePlayerHand),
  mdStruct<CPlayerWeaponEffectForOneHandAnimEvent>("CPlayerWeaponEffectForOneHandAnimEvent")
    .Base("CJorrEffectAnimEvent").Display("Player weapon effect for only one hand").Format(1)
    .Members(_admPlayerWeaponEffectForOneHandAnimEvent)
    .Operations(mdListOf(mdl_adoAnimEventNamed<CPlayerWeaponEffectForOneHandAnimEvent>)),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/PlayerWeaponEffectAnimEvent", _adrPlayerWeaponEffectAnimEvent);
