// The reflected types of the weapons list and its parameters.
#include "Game/Hud/Elements/WeaponsList/HorizontalWeaponsListHudElement.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

// Callers holding a base pointer get the exact class through this override. The default parameter
// database is also built with this record type, so its entry in the table below must exist.
CDataType *CHorizontalWeaponsListHudElementParams::mdGetDataType(void) const {
  return mdTypeOf<CHorizontalWeaponsListHudElementParams>();
}
CDataType *CHorizontalWeaponsListHudElement::mdGetDataType(void) const {
  return mdTypeOf<CHorizontalWeaponsListHudElement>();
}

namespace {
// The single dimension of the slot arrays, passed to mdArrayType below. The type name there spells
// the size as 8, so a change of HWL_SLOT_COUNT must be carried into that name too.
constexpr SLONG _aslWeaponsListSlots[] = {HWL_SLOT_COUNT};
// The commands the player's input hands to the HUD; the list takes the
// first eight.
constexpr SDeclEnumEntry _adeeHudCommand[] = {
  {HC_SLOT_1, "HC_SLOT_1", ""},
  {HC_SLOT_2, "HC_SLOT_2", ""},
  {HC_SLOT_3, "HC_SLOT_3", ""},
  {HC_SLOT_4, "HC_SLOT_4", ""},
  {HC_SLOT_5, "HC_SLOT_5", ""},
  {HC_SLOT_6, "HC_SLOT_6", ""},
  {HC_SLOT_7, "HC_SLOT_7", ""},
  {HC_SLOT_8, "HC_SLOT_8", ""},
  {HC_SLOT_9, "HC_SLOT_9", ""},
  {HC_SLOT_10, "HC_SLOT_10", ""},
  {HC_WEAPON_RIGHT, "HC_WEAPON_RIGHT", ""},
  {HC_WEAPON_DOWN_RIGHT, "HC_WEAPON_DOWN_RIGHT", ""},
  {HC_WEAPON_DOWN, "HC_WEAPON_DOWN", ""},
  {HC_WEAPON_DOWN_LEFT, "HC_WEAPON_DOWN_LEFT", ""},
  {HC_WEAPON_LEFT, "HC_WEAPON_LEFT", ""},
  {HC_WEAPON_UP_LEFT, "HC_WEAPON_UP_LEFT", ""},
  {HC_WEAPON_UP, "HC_WEAPON_UP", ""},
  {HC_WEAPON_UP_RIGHT, "HC_WEAPON_UP_RIGHT", ""},
  {HC_COMMAND_1, "HC_COMMAND_1", ""},
  {HC_COMMAND_2, "HC_COMMAND_2", ""},
};
// Shortens the table that follows by fixing the class and making the display name a required
// argument. It is undefined right after the table, so it cannot be used for the element's own
// members.
#define HWL_PARAM(Member, Type, strDisplay) \
  MD_MEMBER(CHorizontalWeaponsListHudElementParams, Member, Type).Display(strDisplay)
// mdByIndex(0) stands for the texture pointer and mdByIndex(1) for the sound pointer, as numbered
// in _adrHorizontalWeaponsList. From hep_colActive on, each member also has a numeric alias,
// running from "10" to "19" in table order; the members before it have none. An alias belongs to
// its member and not to its place in the table, so moving an entry means moving its alias along
// with it.
constexpr SDeclMember _admHorizontalWeaponsListParams[] = {
  HWL_PARAM(hep_fStayTime, "FLOAT", "Stay time"),
  HWL_PARAM(hep_ptxButton, mdByIndex(0), "Button texture"),
  HWL_PARAM(hep_ptxButtonSelected, mdByIndex(0), "Selected button texture"),
  HWL_PARAM(hep_ptxNoAmmo, mdByIndex(0), "No ammo texture"),
  HWL_PARAM(hep_fButtonOffsetX, "FLOAT", "Button offset X"),
  HWL_PARAM(hep_fButtonOffsetY, "FLOAT", "Button offset Y"),
  HWL_PARAM(hep_fIconStretch, "FLOAT", "Icon stretch"),
  HWL_PARAM(hep_fIconOffsetX, "FLOAT", "Icon offset X"),
  HWL_PARAM(hep_fIconOffsetY, "FLOAT", "Icon offset Y"),
  HWL_PARAM(hep_fButtonStretch, "FLOAT", "Button stretch"),
  HWL_PARAM(hep_fAmmoBarOffsetX, "FLOAT", "Ammo bar offset X"),
  HWL_PARAM(hep_fAmmoBarOffsetY, "FLOAT", "Ammo bar offset Y"),
  HWL_PARAM(hep_fAmmoBarW, "FLOAT", "Ammo bar width"),
  HWL_PARAM(hep_fAmmoBarH, "FLOAT", "Ammo bar height"),
  HWL_PARAM(hep_colActive, "COLOR", "Active color").Alias("10"),
  HWL_PARAM(hep_colInactive, "COLOR", "Inactive color").Alias("11"),
  HWL_PARAM(hep_colDisabled, "COLOR", "Disabled color").Alias("12"),
  HWL_PARAM(hep_fStarRadius, "FLOAT", "Star radius").Alias("13"),
  HWL_PARAM(hep_fStarDiagonalAngle, "FLOAT", "Star diagonal angle").Alias("14"),
  HWL_PARAM(hep_fCentralDpadStretch, "FLOAT", "Central D-pad icon stretch").Alias("15"),
  HWL_PARAM(hep_ptxCentralDpadBackground, mdByIndex(0), "Centrad D-pad icon background").Alias("16"),
  HWL_PARAM(hep_fCentralDpadBackgroundMargin, "FLOAT", "Centrad D-pad icon margin").Alias("17"),
  HWL_PARAM(hep_pbsSwitchSound, mdByIndex(1), "Switch sound").Alias("18"),
  HWL_PARAM(hep_pbsDisabledSound, mdByIndex(1), "Disabled sound").Alias("19"),
};
#undef HWL_PARAM
// The two current rows and the two default rows share array type 2, so all four must keep the same
// element type and length. The aliases "12" and "13" also occur in the parameter table, but they
// name members of a different class there.
constexpr SDeclMember _admHorizontalWeaponsListElement[] = {
  MD_MEMBER(CHorizontalWeaponsListHudElement, hwlhe_awiFirstRow, mdByIndex(2)),
  MD_MEMBER(CHorizontalWeaponsListHudElement, hwlhe_awiSecondRow, mdByIndex(2)),
  MD_MEMBER(CHorizontalWeaponsListHudElement, hwlhe_awiDefaultFirstRow, mdByIndex(2)),
  MD_MEMBER(CHorizontalWeaponsListHudElement, hwlhe_awiDefaultSecondRow, mdByIndex(2)),
  MD_MEMBER(CHorizontalWeaponsListHudElement, hwlhe_tmLastNumberPressed, "Time").Alias("12"),
  MD_MEMBER(CHorizontalWeaponsListHudElement, hwlhe_iLastNumberPressed, "INDEX").Alias("13"),
};
// The first argument of the pointer and array entries is the number that mdByIndex uses in the
// member tables, so renumbering an entry here means changing each member that refers to it. The
// array entry needs the element's name as well as its size in bytes, and its dimensions come from
// _aslWeaponsListSlots. The HudCommand enum is declared here too, though no member in these tables
// has that type. The base classes are given by name and are not declared in this block.
constexpr SDeclRecord _adrHorizontalWeaponsList[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdSmartPointerType(1, "Ptr<CBaseSound>", "CBaseSound"),
  mdArrayType(2, "WeaponIndex[8]", "WeaponIndex", (SLONG)sizeof(WeaponIndex), _aslWeaponsListSlots),
  mdEnum<HudCommand>("HudCommand", _adeeHudCommand),
  mdStruct<CHorizontalWeaponsListHudElementParams>("CHorizontalWeaponsListHudElementParams")
    .Base("CHudElementParams").Display("Horizontal weapons list").Members(_admHorizontalWeaponsListParams),
  mdStruct<CHorizontalWeaponsListHudElement>("CHorizontalWeaponsListHudElement").Base("CHudElement")
    .Display("Horizontal weapons list").Members(_admHorizontalWeaponsListElement),
};
}  // namespace
// Passes on the finished table under this block's path; the member tables are reached through it,
// so a table that no record names would have no effect.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Hud/Elements/WeaponsList/HorizontalWeaponsList", _adrHorizontalWeaponsList);
