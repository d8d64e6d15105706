// Reflection of the fluid and its properties.

#include "Game/WorldObjects/Fluids/FluidEntity.h"
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/ViewEffects/HazeEffectRenderable.h"
#include "ProcRender/WaterRippler/WaterRippler.h"

// Describes the fluid's properties and the fluid itself to the reflection system: a member table
// for each, a table of records that joins them to their base classes, and the block that registers
// it under the project's name. Members that are pointers or handles name their type by its number
// in the record table, so the tables have to change together. Flags mark what an object owns and
// what is left out of a copy.
CDataType *CFluidEntityProperties::mdGetDataType(void) const { return mdTypeOf<CFluidEntityProperties>(); }
CDataType *CFluidEntity::mdGetDataType(void) const { return mdTypeOf<CFluidEntity>(); }

namespace {
// What the fluid makes is written with it, as a level keeps the live
// entity only, but not copied.
constexpr ULONG ulFluidMade = MDF_OWNS | MDF_NOTCOPIED;

// Only the rippler parameters are owned, through a plain pointer; the material, bump map and
// preset are held by smart pointer, and the haze is a handle to another entity's properties.
constexpr SDeclMember _admFluidProperties[] = {
  MD_MEMBER(CFluidEntityProperties, ep_pdPrimitive, "CPrimitiveDesc").Display("Primitive"),
  MD_MEMBER(CFluidEntityProperties, ep_pmaMaterial, mdByIndex(0)).Display("Material"),
  MD_MEMBER(CFluidEntityProperties, ep_idParentPart, "IDENT").Display("Parent part"),
  MD_MEMBER(CFluidEntityProperties, ep_bIgnoredByNavigation, "BOOL").Display("Ignored by navigation"),
  MD_MEMBER(CFluidEntityProperties, ep_pwrpRipplerParams, mdByIndex(1)).Display("Water rippler").Flags(MDF_OWNS),
  MD_MEMBER(CFluidEntityProperties, ep_ptxBumpMap, mdByIndex(2)).Display("Bump map"),
  MD_MEMBER(CFluidEntityProperties, ep_ppppPreset, mdByIndex(3)).Display("Post processing effect"),
  MD_MEMBER(CFluidEntityProperties, ep_pepHaze, mdByIndex(4)).Display("Haze"),
};

// The parent handle and the part name carry no flag, as they are links and not things the fluid
// made.
constexpr SDeclMember _admFluidEntity[] = {
  MD_MEMBER(CFluidEntity, en_phuHull, mdByIndex(5)).Flags(ulFluidMade),
  MD_MEMBER(CFluidEntity, en_preRenderable, mdByIndex(6)).Flags(ulFluidMade),
  MD_MEMBER(CFluidEntity, en_henParent, mdByIndex(7)),
  MD_MEMBER(CFluidEntity, en_idParentPart, "IDENT"),
  MD_MEMBER(CFluidEntity, en_hwrRippler, mdByIndex(8)).Flags(ulFluidMade),
  MD_MEMBER(CFluidEntity, en_preHazeFX, mdByIndex(9)).Flags(ulFluidMade),
};

// Numbers 0 to 9 answer the mdByIndex calls above: mdByIndex(5) on en_phuHull, for example, is
// Handle<CFluidHull>.
constexpr SDeclRecord _adrFluid[] = {
  mdSmartPointerType(0, "Ptr<CMaterialAttributes>", "CMaterialAttributes"),
  mdPointerType(1, "CWaterRipplerParams*", "CWaterRipplerParams"),
  mdSmartPointerType(2, "Ptr<CTexture>", "CTexture"),
  mdSmartPointerType(3, "Ptr<CPostProcessingPreset>", "CPostProcessingPreset"),
  mdHandleType(4, "Handle<CEntityProperties>", "CEntityProperties"),
  mdHandleType(5, "Handle<CFluidHull>", "CFluidHull"),
  mdHandleType(6, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(7, "Handle<CBaseEntity>", "CBaseEntity"),
  mdHandleType(8, "Handle<CWaterRippler>", "CWaterRippler"),
  mdHandleType(9, "Handle<CHazeEffectRenderable>", "CHazeEffectRenderable"),
  mdStruct<CFluidEntityProperties>("CFluidEntityProperties")
    .Base("CBaseProperties")
    .Members(_admFluidProperties)
    .Display("Fluid"),
  mdStruct<CFluidEntity>("CFluidEntity").Base("CBaseEntity").Members(_admFluidEntity).Display("Fluid"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/Fluids", _adrFluid);
