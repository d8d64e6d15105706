// The reflected types of the HUD entity and its blood spray element.

#include "Game/Hud/BloodSprayHudElement.h"
#include "Game/Hud/HudEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

// The type name returned here is what hudFindElementParams starts from, so an element class
// without its own override would be looked up under its base's name.
CDataType *CHudElement::mdGetDataType(void) const { return mdTypeOf<CHudElement>(); }
CDataType *CHudEntity::mdGetDataType(void) const { return mdTypeOf<CHudEntity>(); }
CDataType *CBloodSprayHudElement::mdGetDataType(void) const { return mdTypeOf<CBloodSprayHudElement>(); }

namespace {
// The texture and the graph use types 0 and 1 of _adrHud. The aliases "1" to "9" follow the table
// order, and each must stay with its member if entries are moved.
constexpr SDeclMember _admRenderedBloodSprayStain[] = {
  MD_MEMBER(CRenderedBloodSprayStain, rbss_ptxStainTexture, mdByIndex(0)).Alias("1"),
  MD_MEMBER(CRenderedBloodSprayStain, rbss_btBlendType, "GfuBlendType").Alias("2"),
  MD_MEMBER(CRenderedBloodSprayStain, rbss_grColorGradient, "CGradient").Display("Color gradient").Alias("3"),
  MD_MEMBER(CRenderedBloodSprayStain, rbss_fDuration, "FLOAT").Display("Duration").Alias("4"),
  MD_MEMBER(CRenderedBloodSprayStain, rbss_pgrAlphaThresholdGraph, mdByIndex(1)).Alias("5"),
  MD_MEMBER(CRenderedBloodSprayStain, rbss_vPosition, "Vector2f").Alias("6"),
  MD_MEMBER(CRenderedBloodSprayStain, rbss_fRotation, "FLOAT").Alias("7"),
  MD_MEMBER(CRenderedBloodSprayStain, rbss_fStretch, "FLOAT").Alias("8"),
  MD_MEMBER(CRenderedBloodSprayStain, rbss_tmCreated, "Time").Alias("9"),
};
constexpr SDeclMember _admBloodSprayHudElement[] = {
  MD_MEMBER(CBloodSprayHudElement, he_arbssRenderedBloodSprayStains, mdByIndex(2)).Alias("1"),
};
// MDF_OWNS marks the elements in the container as belonging to the HUD entity. The owner is a
// handle without that flag, since the HUD does not own the entity it refers to.
constexpr SDeclMember _admHudEntity[] = {
  MD_MEMBER(CHudEntity, hud_cheHudElements, mdByIndex(3)).Alias("17").Flags(MDF_OWNS),
  MD_MEMBER(CHudEntity, hud_henOwner, "Handle<CEntity>"),
};
// Numbers 0 to 3 are the targets of mdByIndex in the tables above. The container entries name
// their element types as text, which lets them precede the records that declare those types.
constexpr SDeclRecord _adrHud[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdPointerType(1, "CGraph*", "CGraph"),
  mdStaticStackArrayType(2, "CStaticStackArray<CRenderedBloodSprayStain>", "CRenderedBloodSprayStain"),
  mdDynamicContainerType(3, "CDynamicContainer<CHudElement>", "CHudElement"),
  mdStruct<CRenderedBloodSprayStain>("CRenderedBloodSprayStain").Members(_admRenderedBloodSprayStain),
  mdStruct<CHudElement>("CHudElement").Base("CObject"),
  mdStruct<CBloodSprayHudElement>("CBloodSprayHudElement").Base("CHudElement").Members(_admBloodSprayHudElement),
  mdStruct<CHudEntity>("CHudEntity").Base("SBaseEntity").Members(_admHudEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Hud/HudEntity", _adrHud);
