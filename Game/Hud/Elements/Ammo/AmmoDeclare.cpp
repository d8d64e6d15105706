// The reflected types of the ammunition list and its parameters.
#include "Game/Hud/Elements/Ammo/AmmoHudElement.h"
#include "Engine/Reflection/Declare/Declare.h"

// Describes the ammunition list's classes to the reflection system through constant tables. The
// member tables come first, the type records refer to them, and a single block at the end declares
// the records together. The two overrides return the type of the object's own class, even when
// called through a base pointer.
CDataType *CAmmoHudElementParams::mdGetDataType(void) const { return mdTypeOf<CAmmoHudElementParams>(); }
CDataType *CAmmoHudElement::mdGetDataType(void) const { return mdTypeOf<CAmmoHudElement>(); }

namespace {
constexpr SDeclMember _admAmmoHudElementParams[] = {
  MD_MEMBER(CAmmoHudElementParams, hep_fIconStretch, "FLOAT").Alias("2").Display("Icon stretch"),
  MD_MEMBER(CAmmoHudElementParams, hep_vFilterMargins, "Vector2f").Alias("3").Display("Filter margins"),
  MD_MEMBER(CAmmoHudElementParams, hep_fIconBarSpacing, "FLOAT").Alias("6").Display("Icon-bar spacing"),
  MD_MEMBER(CAmmoHudElementParams, hep_fBarWidth, "FLOAT").Alias("7").Display("Width of the bar"),
};
constexpr SDeclMember _admAmmoQuantityChange[] = {
  MD_MEMBER(CAmmoQuantityChange, slLastQuantity, "SLONG").Alias("1"),
  MD_MEMBER(CAmmoQuantityChange, tmLastChange, "Time").Alias("2"),
};
// The member's type is given by index instead of by name: the 0 must match the 0 passed to the
// static array record in the table below.
constexpr SDeclMember _admAmmoHudElement[] = {
  MD_MEMBER(CAmmoHudElement, he_aAmmoQuantityChanges, mdByIndex(0)).Alias("1"),
};
constexpr SDeclRecord _adrAmmoHudElement[] = {
  mdStaticArrayType(0, "CStaticArray<CAmmoQuantityChange>", "CAmmoQuantityChange"),
  mdStruct<CAmmoQuantityChange>("CAmmoQuantityChange").Members(_admAmmoQuantityChange),
  mdStruct<CAmmoHudElementParams>("CAmmoHudElementParams").Base("CHudElementParams").Display("Ammo")
    .Members(_admAmmoHudElementParams),
  mdStruct<CAmmoHudElement>("CAmmoHudElement").Base("CHudElement").Members(_admAmmoHudElement),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Hud/Elements/Ammo/AmmoHudElement", _adrAmmoHudElement);
