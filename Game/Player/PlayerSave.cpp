/*
 * Turns a player's carried state into readable text, bounds it after loading, and registers its
 * members with the reflection system. GetDescription gets its weapon and ammunition names from two
 * lookups, which read them from the reflected enumerations and answer an empty string outside
 * their range. mdPostRead works on the object in place, and the tables at the end list the members
 * under their types.
 */
#include "Game/Player/PlayerSave.h"
#include "Engine/Base/Text/WString.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <algorithm>

CDataType *CPlayerSave::mdGetDataType(void) const { return mdTypeOf<CPlayerSave>(); }

// "No weapon" names nothing: a save taken with empty hands lists no weapon.
CString plrGetWeaponName(INDEX iWeapon) {
  if (iWeapon < 0 || iWeapon >= WEAPON_COUNT) return CString();
  return mdGetEnumValueName(IDENT("WeaponIndex"), iWeapon);
}

CString plrGetAmmoName(INDEX iAmmo) {
  if (iAmmo < 0 || iAmmo >= AMMO_TYPE_COUNT) return CString();
  return mdGetEnumValueName(IDENT("AmmoIndex"), iAmmo);
}

CString CPlayerSave::GetDescription(void) const {
  CString str = "Player name: " + ps_strPlayerName + "\n";
  str += "Last selected weapon: " + plrGetWeaponName(ps_wiLastSelectedWeapon) + "\n";
  str += "Possessed weapons: \n";
  // Bit i stands for weapon index i, so a mask of 5 lists weapons 0 and 2. A weapon owned twice
  // still gets one line.
  for (INDEX i = 0; i < PLAYER_SAVE_WEAPON_BITS; i++) {
    if (ps_ulWeapons & (1UL << i)) str += plrGetWeaponName(i) + "\n";
  }
  str += "Ammos quantity: \n";
  for (INDEX i = 0; i < PLAYER_SAVE_USED_AMMO; i++) {
    str += CString::PrintF("%1 %2\n", plrGetAmmoName(i), ps_aslAmmoQuantity[i]);
  }
  str += CString::PrintF("Health: %1\nArmor: %2\nLives: %3\n", ps_slHealth, ps_slArmor, ps_ctLives);
  return str;
}

void CPlayerSave::mdPostRead(void) {
  // With 15 weapon bits this is 0x7FFF, which keeps bits 0 to 14 and clears bits that match no
  // weapon.
  const ULONG ulValid = (1UL << PLAYER_SAVE_WEAPON_BITS) - 1;
  ps_ulWeapons &= ulValid;
  ps_ulDoubledWeapons &= ulValid;
  // Runs over all eleven slots, including the two GetDescription doesn't print: 5000 becomes 999
  // and -7 becomes -1.
  for (SLONG &sl : ps_aslAmmoQuantity) sl = std::clamp(sl, (SLONG)-1, (SLONG)999);
  ps_ctLives = std::max(ps_ctLives, (INDEX)0);
  // Counted in characters, so a name is never cut inside one.
  ps_strPlayerName = strLeftUTF8Chars(ps_strPlayerName, PLAYER_SAVE_NAME_LENGTH);
}

namespace {

constexpr SLONG _aslAmmoSlots[] = {PLAYER_SAVE_AMMO_SLOTS};

constexpr SDeclMember _admPlayerSave[] = {
  MD_MEMBER(CPlayerSave, ps_strPlayerName, "CString"),
  MD_MEMBER(CPlayerSave, ps_ulWeapons, "ULONG"),
  MD_MEMBER(CPlayerSave, ps_ulDoubledWeapons, "ULONG"),
  MD_MEMBER(CPlayerSave, ps_wiLastSelectedWeapon, "WeaponIndex"),
  MD_MEMBER(CPlayerSave, ps_aslAmmoQuantity, mdByIndex(0)),
  MD_MEMBER(CPlayerSave, ps_slHealth, "SLONG"),
  MD_MEMBER(CPlayerSave, ps_slArmor, "SLONG"),
  MD_MEMBER(CPlayerSave, ps_ctLives, "INDEX"),
};

// Entry 0 is the array type that mdByIndex(0) in the member table refers to, so the two numbers
// must change together.
constexpr SDeclRecord _adrPlayerSave[] = {
  mdArrayType(0, "SLONG[11]", "SLONG", 4, _aslAmmoSlots),
  mdStruct<CPlayerSave>("CPlayerSave").Base("CObject").FormerName("SPlayerSave").Members(_admPlayerSave),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Player/PlayerSave", _adrPlayerSave);
