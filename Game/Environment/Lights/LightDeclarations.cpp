// Reflection of the spot, omni and distant lights, their properties, the
// light type and the real-life lamp converter (the sun locator is the
// sky's).

#include "Game/Environment/Lights/DistantLightEntity.h"
#include "Game/Environment/Lights/OmniLightEntity.h"
#include "Game/Environment/Lights/RealLifeLampConverter.h"
#include "Game/Environment/Lights/SpotLightEntity.h"
#include "Engine/Base/Color/SkyModel.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Lights/DistantLightSource.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"

// Through a base pointer these overrides report the object's real class, which type tests such as
// mdIsDerivedFrom depend on. A class derived from one of these without its own override would
// report the type returned here.
CDataType *CSpotLightProperties::mdGetDataType(void) const { return mdTypeOf<CSpotLightProperties>(); }
CDataType *CSpotLightEntity::mdGetDataType(void) const { return mdTypeOf<CSpotLightEntity>(); }
CDataType *COmniLightProperties::mdGetDataType(void) const { return mdTypeOf<COmniLightProperties>(); }
CDataType *COmniLightEntity::mdGetDataType(void) const { return mdTypeOf<COmniLightEntity>(); }
CDataType *CDistantLightProperties::mdGetDataType(void) const { return mdTypeOf<CDistantLightProperties>(); }
CDataType *CDistantLightEntity::mdGetDataType(void) const { return mdTypeOf<CDistantLightEntity>(); }

namespace {

// Each row ties an enumerator to its name as text and to a label. GetLightTypeFlags chooses the
// shadow, lightmap and dynamic flags for the four types after LT_INVALID, so a type added here
// needs a case there as well; without one the flags keep whatever values the caller had in them.
constexpr SDeclEnumEntry _adeeLightType[] = {
  {LT_INVALID, "LT_INVALID", ""},
  {LT_DYNAMIC_AND_LIGHTMAP, "LT_DYNAMIC_AND_LIGHTMAP", "Dynamic and lightmap"},
  {LT_DYNAMIC, "LT_DYNAMIC", "Dynamic"},
  {LT_DYNAMIC_WITHOUT_SHADOWS, "LT_DYNAMIC_WITHOUT_SHADOWS", "Dynamic without shadows"},
  {LT_LIGHTMAP_ONLY, "LT_LIGHTMAP_ONLY", "Lightmap only"},
};

// The rows take their values from the enumerators themselves, so changing their order here does
// not renumber a lamp type. The table carries names and labels only: the wattages are part of the
// label text, and no efficacy is given here, so a new lamp needs its figure wherever the converter
// works it out.
constexpr SDeclEnumEntry _adeeRealLifeLampType[] = {
  {RLLT_CUSTOM, "RLLT_CUSTOM", "custom efficacy input"},
  {RLLT_CANDLE, "RLLT_CANDLE", "candle"},
  {RLLT_40W_TUNGSTEN, "RLLT_40W_TUNGSTEN", "40 W tungsten"},
  {RLLT_100W_TUNGSTEN, "RLLT_100W_TUNGSTEN", "100 W tungsten"},
  {RLLT_GLASS_HALOGEN, "RLLT_GLASS_HALOGEN", "glass halogen"},
  {RLLT_QUARTZ_HALOGEN, "RLLT_QUARTZ_HALOGEN", "quartz halogen"},
  {RLLT_HIGH_TEMPERATURE_INCANDESCENT, "RLLT_HIGH_TEMPERATURE_INCANDESCENT", "high-temperature incandescent"},
  {RLLT_13W_TWIN_TUBE_FLUORESCENT, "RLLT_13W_TWIN_TUBE_FLUORESCENT", "13W twin tube fluorescent"},
  {RLLT_COMPACT_FLUORESCENT, "RLLT_COMPACT_FLUORESCENT", "compact fluorescent"},
  {RLLT_WHITE_LED, "RLLT_WHITE_LED", "white LED"},
  {RLLT_WHITE_LED_PROTOTYPES, "RLLT_WHITE_LED_PROTOTYPES", "white LED (prototypes)"},
  {RLLT_XENON_ARC_LAMP, "RLLT_XENON_ARC_LAMP", "xenon arc lamp"},
  {RLLT_MERCURY_XENON_ARC_LAMP, "RLLT_MERCURY_XENON_ARC_LAMP", "mercury-xenon arc lamp"},
  {RLLT_HIGH_PRESSURE_SODIUM_LAMP, "RLLT_HIGH_PRESSURE_SODIUM_LAMP", "high pressure sodium lamp"},
  {RLLT_LOW_PRESSURE_SODIUM_LAMP, "RLLT_LOW_PRESSURE_SODIUM_LAMP", "low pressure sodium lamp"},
};

// The lamp type is linked by the text "RealLifeLampType", which has to match the name given to
// mdEnum in _adrLights; renaming one without the other breaks the link. Types written as text need
// no index, unlike the pointer and handle types below.
constexpr SDeclMember _admRealLifeLampConverter[] = {
  MD_MEMBER(CRealLifeLampConverter, rllc_rlltLampType, "RealLifeLampType").Display("Real life lamp type"),
  MD_MEMBER(CRealLifeLampConverter, rllc_fCustomEfficacy, "FLOAT").Display("Custom efficacy"),
};

// The lamp converter is a plain pointer marked MDF_OWNS, so it belongs to these properties alone.
// The projector texture and the animator go through the smart pointer records 2 and 3 and carry no
// owning flag, because a Ptr holds its own reference and the object may be shared with other
// lights.
constexpr SDeclMember _admSpotLightProperties[] = {
  MD_MEMBER(CSpotLightProperties, ep_vcolDiffuse, "Color3f").Display("Color"),
  MD_MEMBER(CSpotLightProperties, ep_prllcRealLifeLamp, mdByIndex(0)).Display("Real life lamp converter").Flags(MDF_OWNS),
  MD_MEMBER(CSpotLightProperties, ep_fFallOff, "FLOAT").Display("Fall off"),
  MD_MEMBER(CSpotLightProperties, ep_fInnerAngle, "FLOAT").Display("Inner cone angle"),
  MD_MEMBER(CSpotLightProperties, ep_fOuterAngle, "FLOAT").Display("Outer cone angle"),
  MD_MEMBER(CSpotLightProperties, ep_ltLightType, "LightType").Display("Light type"),
  MD_MEMBER(CSpotLightProperties, ep_ptxProjector, mdByIndex(2)).Display("Projector texture"),
  MD_MEMBER(CSpotLightProperties, ep_fProjStretchU, "FLOAT").Display("Projector stretch U"),
  MD_MEMBER(CSpotLightProperties, ep_fProjStretchV, "FLOAT").Display("Projector stretch V"),
  MD_MEMBER(CSpotLightProperties, ep_fProjOffsetU, "FLOAT").Display("Projector offset U"),
  MD_MEMBER(CSpotLightProperties, ep_fProjOffsetV, "FLOAT").Display("Projector offset V"),
  MD_MEMBER(CSpotLightProperties, ep_idParentPart, "IDENT").Display("Parent part"),
  MD_MEMBER(CSpotLightProperties, ep_fPreviewSize, "FLOAT").Display("Preview size"),
  MD_MEMBER(CSpotLightProperties, ep_bActiveByDefault, "BOOL").Display("Active by default"),
  MD_MEMBER(CSpotLightProperties, ep_pgaGenericAnimator, mdByIndex(3)).Display("Animator"),
};

// Unlike the omni and distant entities, the spot entity declares its light settings as well as its
// light: colour, fall-off, cone angles, projector and placement. A setting that exists on both
// sides therefore has a row in both tables. The converter and the active-by-default switch exist
// only in the properties. Both renderable pointers are owned and not copied, as two entities
// holding one of them would both delete it.
constexpr SDeclMember _admSpotLightEntity[] = {
  MD_MEMBER(CSpotLightEntity, en_pls, mdByIndex(5)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CSpotLightEntity, en_pre, mdByIndex(8)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CSpotLightEntity, en_henParent, mdByIndex(4)),
  MD_MEMBER(CSpotLightEntity, en_idParentPart, "IDENT"),
  MD_MEMBER(CSpotLightEntity, en_vcolDiffuse, "Color3f"),
  MD_MEMBER(CSpotLightEntity, en_fFallOff, "FLOAT"),
  MD_MEMBER(CSpotLightEntity, en_fInnerAngle, "FLOAT"),
  MD_MEMBER(CSpotLightEntity, en_fOuterAngle, "FLOAT"),
  MD_MEMBER(CSpotLightEntity, en_ltLightType, "LightType"),
  MD_MEMBER(CSpotLightEntity, en_ptxProjector, mdByIndex(2)),
  MD_MEMBER(CSpotLightEntity, en_fProjStretchU, "FLOAT"),
  MD_MEMBER(CSpotLightEntity, en_fProjStretchV, "FLOAT"),
  MD_MEMBER(CSpotLightEntity, en_fProjOffsetU, "FLOAT"),
  MD_MEMBER(CSpotLightEntity, en_fProjOffsetV, "FLOAT"),
  MD_MEMBER(CSpotLightEntity, en_fPreviewSize, "FLOAT"),
  MD_MEMBER(CSpotLightEntity, en_qvPlacement, "QuatVect"),
  MD_MEMBER(CSpotLightEntity, en_pgaGenericAnimator, mdByIndex(3)),
};

// The projector is labelled a cube-map but uses the same record 2, Ptr<CTexture>, as the spot
// light's flat projector, so the declared type does not tell the two apart. There are no rows for
// cone angles or for projector stretch and offset, which belong to the spot light.
constexpr SDeclMember _admOmniLightProperties[] = {
  MD_MEMBER(COmniLightProperties, ep_vcolDiffuse, "Color3f").Display("Color"),
  MD_MEMBER(COmniLightProperties, ep_prllcRealLifeLamp, mdByIndex(0)).Display("Real life lamp converter").Flags(MDF_OWNS),
  MD_MEMBER(COmniLightProperties, ep_fFallOff, "FLOAT").Display("Fall off"),
  MD_MEMBER(COmniLightProperties, ep_ltLightType, "LightType").Display("Light type"),
  MD_MEMBER(COmniLightProperties, ep_ptxProjector, mdByIndex(2)).Display("Projector cube-map"),
  MD_MEMBER(COmniLightProperties, ep_idParentPart, "IDENT").Display("Parent part"),
  MD_MEMBER(COmniLightProperties, ep_fPreviewSize, "FLOAT").Display("Preview size"),
  MD_MEMBER(COmniLightProperties, ep_bLinearFalloff, "BOOL").Display("Linear fall off (GI)"),
  MD_MEMBER(COmniLightProperties, ep_fHotSpot, "FLOAT").Display("VQ1 hot spot"),
  MD_MEMBER(COmniLightProperties, ep_pgaGenericAnimator, mdByIndex(3)).Display("Animator"),
};

// Only the light source and what is needed to find the parent again are declared; the colour,
// range and type are not kept as members of the entity's own here.
constexpr SDeclMember _admOmniLightEntity[] = {
  MD_MEMBER(COmniLightEntity, en_pls, mdByIndex(6)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(COmniLightEntity, en_henParent, mdByIndex(4)),
  MD_MEMBER(COmniLightEntity, en_idParentPart, "IDENT"),
};

// In place of a fall-off, this light has three shadow sizes and a box of influence. The sun
// locator is owned, like the lamp converter of the other lights. The target is a handle to another
// object's properties (record 9), not to an entity (record 4), so the two indices must not be
// swapped.
constexpr SDeclMember _admDistantLightProperties[] = {
  MD_MEMBER(CDistantLightProperties, ep_vcolDiffuse, "Color3f").Display("Color"),
  MD_MEMBER(CDistantLightProperties, ep_fSizeX, "FLOAT").Display("Shadow width"),
  MD_MEMBER(CDistantLightProperties, ep_fSizeY, "FLOAT").Display("Shadow height"),
  MD_MEMBER(CDistantLightProperties, ep_fSizeZ, "FLOAT").Display("Shadow depth"),
  MD_MEMBER(CDistantLightProperties, ep_boxLightInfluence, "Box3f").Display("Light influence"),
  MD_MEMBER(CDistantLightProperties, ep_ltLightType, "LightType").Display("Light type"),
  MD_MEMBER(CDistantLightProperties, ep_idParentPart, "IDENT").Display("Parent part"),
  MD_MEMBER(CDistantLightProperties, ep_pslSunLocator, mdByIndex(1)).Display("Sun locator").Flags(MDF_OWNS),
  MD_MEMBER(CDistantLightProperties, ep_fDistanceFromTarget, "FLOAT").Display("Distance from target"),
  MD_MEMBER(CDistantLightProperties, ep_hepTarget, mdByIndex(9)).Display("Target"),
  MD_MEMBER(CDistantLightProperties, ep_strInitialSectorList, "CString").Display("Initial sectors"),
  MD_MEMBER(CDistantLightProperties, ep_pgaGenericAnimator, mdByIndex(3)).Display("Animator"),
};

// The member en_pls has the same name in the three entities but a different type in each: record 5
// for the spot, 6 for the omni and 7 for the distant light.
constexpr SDeclMember _admDistantLightEntity[] = {
  MD_MEMBER(CDistantLightEntity, en_pls, mdByIndex(7)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CDistantLightEntity, en_henParent, mdByIndex(4)),
  MD_MEMBER(CDistantLightEntity, en_idParentPart, "IDENT"),
};

// These numbers must be those of the Activate and Deactivate records in _adrLights; a method
// record that no such list links is not attached to its class.
constexpr SDeclTypeLink _adtlSpotLightMethods[] = {mdByIndex(20), mdByIndex(21)};
// IsImportant is linked to the properties class, not to the entity, so it is called on the
// properties object.
constexpr SDeclTypeLink _adtlDistantLightPropertiesMethods[] = {mdByIndex(22)};

// The numbers given to the pointer, handle and method records are labels for mdByIndex, not
// positions in the array, which is why they can jump from 9 to 20. They hold within this table
// only: 1 is a pointer to CSunLocator here, while the fast light's table uses 1 for
// Handle<CEntity>. A new record needs a number not used in this table, and a changed one must be
// changed in each member and method list that names it.
constexpr SDeclRecord _adrLights[] = {
  mdPointerType(0, "CRealLifeLampConverter*", "CRealLifeLampConverter"),
  mdPointerType(1, "CSunLocator*", "CSunLocator"),
  mdSmartPointerType(2, "Ptr<CTexture>", "CTexture"),
  mdSmartPointerType(3, "Ptr<CGenericAnimator>", "CGenericAnimator"),
  mdHandleType(4, "Handle<CEntity>", "CEntity"),
  mdPointerType(5, "CSpotLightSource*", "CSpotLightSource"),
  mdPointerType(6, "COmniLightSource*", "COmniLightSource"),
  mdPointerType(7, "CDistantLightSource*", "CDistantLightSource"),
  mdPointerType(8, "CEditorPrimitiveRenderable*", "CEditorPrimitiveRenderable"),
  mdHandleType(9, "Handle<CEntityProperties>", "CEntityProperties"),
  mdEnum<LightType>("LightType", _adeeLightType),
  mdEnum<RealLifeLampType>("RealLifeLampType", _adeeRealLifeLampType),
  mdStruct<CRealLifeLampConverter>("CRealLifeLampConverter")
    .Base("CObject")
    .Members(_admRealLifeLampConverter)
    .Display("Real life lamp converter"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 20, CSpotLightEntity, Activate, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 21, CSpotLightEntity, Deactivate, "void"),
  MD_METHOD(22, CDistantLightProperties, IsImportant, "BOOL"),
  mdStruct<CSpotLightProperties>("CSpotLightProperties")
    .Base("SBaseProperties")
    .Format(8)
    .Members(_admSpotLightProperties)
    .Display("Spot light"),
  mdStruct<CSpotLightEntity>("CSpotLightEntity")
    .Base("SBaseEntity")
    .Members(_admSpotLightEntity)
    .Methods(_adtlSpotLightMethods),
  mdStruct<COmniLightProperties>("COmniLightProperties")
    .Base("SBaseProperties")
    .Format(6)
    .Members(_admOmniLightProperties)
    .Display("Omni light"),
  mdStruct<COmniLightEntity>("COmniLightEntity").Base("SBaseEntity").Members(_admOmniLightEntity),
  mdStruct<CDistantLightProperties>("CDistantLightProperties")
    .Base("SBaseProperties")
    .Members(_admDistantLightProperties)
    .Methods(_adtlDistantLightPropertiesMethods)
    .Display("Distant light"),
  mdStruct<CDistantLightEntity>("CDistantLightEntity").Base("SBaseEntity").Members(_admDistantLightEntity),
};

}  // namespace

// The tables above are local to this source file, so this block is what hands them to the
// reflection. A member table that no record in _adrLights refers to is not declared, even though
// it compiles.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Lights/Lights", _adrLights);
