/*
 * Releases a board skin's four model references and declares the skin to the reflection system as
 * a resource.
 */
#include "Game/Moreland/MorelandSkin.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CMorelandSkin::mdGetDataType(void) const { return mdTypeOf<CMorelandSkin>(); }

// The references go in the reverse order of the members.
CMorelandSkin::~CMorelandSkin() {
  // Assigning null drops each reference here, so the members' own destructors find nothing left to
  // release. A model added to the class belongs at the front of this list if it is declared last.
  bs_pmcStorePlace = nullptr;
  bs_pmcFloorTile = nullptr;
  bs_pmcObject = nullptr;
  bs_pmcBorder = nullptr;
}

namespace {

// All four members share the pointer type numbered 0 in the record table below.
constexpr SDeclMember _admMorelandSkin[] = {
  MD_MEMBER(CMorelandSkin, bs_pmcBorder, mdByIndex(0)).Alias("1").Display("Border"),
  MD_MEMBER(CMorelandSkin, bs_pmcObject, mdByIndex(0)).Alias("2").Display("Object"),
  MD_MEMBER(CMorelandSkin, bs_pmcFloorTile, mdByIndex(0)).Alias("3").Display("Floor tile"),
  MD_MEMBER(CMorelandSkin, bs_pmcStorePlace, mdByIndex(0)).Alias("4").Display("Store place"),
};

constexpr SDeclRecord _adrMorelandSkin[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdStruct<CMorelandSkin>("CMorelandSkin").Base("CResource").Members(_admMorelandSkin),
};

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Moreland/MorelandSkin", _adrMorelandSkin);
