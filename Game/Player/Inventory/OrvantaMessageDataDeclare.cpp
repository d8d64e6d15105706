// The reflected assistant message resource and its categories.

#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *COrvantaMessageData::mdGetDataType(void) const { return mdTypeOf<COrvantaMessageData>(); }

namespace {
constexpr SDeclEnumEntry _adeeOrvantaMessageCategory[] = {
  {NMC_STRATEGY, "NMC_STRATEGY", "Strategy"},
  {NMC_HINTS, "NMC_HINTS", "Hint"},
  {NMC_ENEMIES, "NMC_ENEMIES", "Enemy"},
  {NMC_WEAPONS, "NMC_WEAPONS", "Weapon"},
};
constexpr SDeclMember _admOrvantaMessageData[] = {
  MD_MEMBER(COrvantaMessageData, omd_omcCategory, "OrvantaMessageCategory").Display("Category"),
  MD_MEMBER(COrvantaMessageData, omd_pmcModel, mdByIndex(0)).Display("Model"),
  MD_MEMBER(COrvantaMessageData, omd_idModelAnimation, "IDENT").Display("Model animation"),
  MD_MEMBER(COrvantaMessageData, omd_fModelSize, "FLOAT").Display("Model size"),
  MD_MEMBER(COrvantaMessageData, omd_fGameSize, "FLOAT").Display("Game size"),
  MD_MEMBER(COrvantaMessageData, omd_fRotation, "FLOAT").Display("Rotation"),
  MD_MEMBER(COrvantaMessageData, omd_vOffset, "Vector3f").Display("Offset"),
  MD_MEMBER(COrvantaMessageData, omd_ptxImage, mdByIndex(1)).Display("Image"),
  MD_MEMBER(COrvantaMessageData, omd_ptrText, mdByIndex(2)).Display("Text"),
};
constexpr SDeclRecord _adrOrvantaMessageData[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdSmartPointerType(1, "Ptr<CTexture>", "CTexture"),
  mdSmartPointerType(2, "Ptr<CTextResource>", "CTextResource"),
  mdEnum<OrvantaMessageCategory>("OrvantaMessageCategory", _adeeOrvantaMessageCategory),
  mdStruct<COrvantaMessageData>("COrvantaMessageData").Base("CResource").Display("Orvanta message data")
    .Members(_admOrvantaMessageData),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Player/Inventory/OrvantaMessageData", _adrOrvantaMessageData);
