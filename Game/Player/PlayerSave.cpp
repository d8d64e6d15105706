#include "Game/Player/PlayerSave.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"

CDataType *CPlayerSave::mdGetDataType(void) const { return mdTypeOf<CPlayerSave>(); }

// The weapon and ammunition kinds are named by their enumerations; a value
// they do not define (or an enumeration not declared) gives an empty name.
static CString WeaponName(INDEX iWeapon) { return mdGetEnumValueName(IDENT("WeaponIndex"), iWeapon); }
static CString AmmoName(INDEX iAmmo) { return mdGetEnumValueName(IDENT("AmmoIndex"), iAmmo); }

CString CPlayerSave::GetDescription(void) const {
  CString str = "Player name: " + ps_strPlayerName + "\n";
  str += "Last selected weapon: " + WeaponName(ps_wiLastSelectedWeapon) + "\n";
  str += "Possessed weapons: \n";
  for (INDEX i = 0; i < PLAYER_SAVE_WEAPON_BITS; i++) {
    if (ps_ulWeapons & (1UL << i)) str += WeaponName(i) + "\n";
  }
  str += "Ammos quantity: \n";
  for (INDEX i = 0; i < PLAYER_SAVE_USED_AMMO; i++) {
    str += CString::PrintF("%1 %2\n", AmmoName(i), ps_aslAmmoQuantity[i]);
  }
  str += CString::PrintF("Health: %1\nArmor: %2\nLives: %3\n", ps_slHealth, ps_slArmor, ps_ctLives);
  return str;
}

namespace {

constexpr SLONG _aslAmmoSlots[] = {PLAYER_SAVE_AMMO_SLOTS};

constexpr SDeclMember _admPlayerSave[] = {
  MD_MEMBER(CPlayerSave, ps_strPlayerName, "CString"),
  MD_MEMBER(CPlayerSave, ps_ulWeapons, "ULONG"),
  MD_MEMBER(CPlayerSave, ps_ulDoubledWeapons, "ULONG"),
  MD_MEMBER(CPlayerSave, ps_wiLastSelectedWeapon, "INDEX"),
  MD_MEMBER(CPlayerSave, ps_aslAmmoQuantity, mdByIndex(0)),
  MD_MEMBER(CPlayerSave, ps_slHealth, "SLONG"),
  MD_MEMBER(CPlayerSave, ps_slArmor, "SLONG"),
  MD_MEMBER(CPlayerSave, ps_ctLives, "INDEX"),
};

constexpr SDeclRecord _adrPlayerSave[] = {
  mdArrayType(0, "SLONG[11]", "SLONG", 4, _aslAmmoSlots),
  mdStruct<CPlayerSave>("CPlayerSave").Base("CObject").Members(_admPlayerSave),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Player/PlayerSave", _adrPlayerSave);
