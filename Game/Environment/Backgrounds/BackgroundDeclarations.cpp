// The cube background and the background viewer as reflected types.

#include "Game/Environment/Backgrounds/BackgroundViewerEntity.h"
#include "Engine/Graphics/Texture/Bakers/Sky/SkylightBakerRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/ChildViews/BackgroundViewer.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/Simple/CubeRenderable.h"

// Describes the two background kinds, properties and entity each, to the reflection system, so
// that their members can be shown, saved and copied and their methods found by name. The
// mdGetDataType overrides lead from an object to its type, while the tables below hold what that
// type contains. Member tables and method links refer to other records by number; the record table
// gives those numbers their meaning, and the last line registers it as one block. A number used in
// a table therefore has to match a record in the same block.
CDataType *CCubeBackgroundProperties::mdGetDataType(void) const { return mdTypeOf<CCubeBackgroundProperties>(); }
CDataType *CCubeBackgroundEntity::mdGetDataType(void) const { return mdTypeOf<CCubeBackgroundEntity>(); }
CDataType *CBackgroundViewerProperties::mdGetDataType(void) const { return mdTypeOf<CBackgroundViewerProperties>(); }
CDataType *CBackgroundViewerEntity::mdGetDataType(void) const { return mdTypeOf<CBackgroundViewerEntity>(); }

namespace {

// A plain type is given by its name, while pointer and handle types go through mdByIndex:
// ep_ptxTexture uses number 0, which the record table defines as Ptr<CTexture>. The Display texts
// are separate from the member names, so "Modulator" stands for ep_vcolModulate and can be
// reworded without touching the member.
constexpr SDeclMember _admCubeBackgroundProperties[] = {
  MD_MEMBER(CCubeBackgroundProperties, ep_ptxTexture, mdByIndex(0)).Display("Texture"),
  MD_MEMBER(CCubeBackgroundProperties, ep_vcolModulate, "Color3f").Display("Modulator"),
  MD_MEMBER(CCubeBackgroundProperties, ep_vcolRenModulate, "Color3f").Display("Rendering modulator"),
  MD_MEMBER(CCubeBackgroundProperties, ep_fGIInfluenceLimit, "FLOAT").Display("GI influence limit"),
  MD_MEMBER(CCubeBackgroundProperties, ep_fSize, "FLOAT").Display("Size"),
  MD_MEMBER(CCubeBackgroundProperties, ep_fViewerY, "FLOAT").Display("Viewer Y"),
  MD_MEMBER(CCubeBackgroundProperties, ep_fBelowHorizon, "FLOAT").Display("Below horizon"),
  MD_MEMBER(CCubeBackgroundProperties, ep_bUseFloor, "BOOL").Display("Use floor"),
  MD_MEMBER(CCubeBackgroundProperties, ep_bActive, "BOOL").Display("Active"),
  MD_MEMBER(CCubeBackgroundProperties, ep_hepSun, mdByIndex(2)).Display("Sun"),
  MD_MEMBER(CCubeBackgroundProperties, ep_psgSkylightGenerator, mdByIndex(1)).Display("Skylight generator"),
  MD_MEMBER(CCubeBackgroundProperties, ep_boxActiveRange, "Box3f").Display("Active range"),
};

// The cube and the baker are saved with the entity; the viewer is made
// again at boot from the active state.
constexpr SDeclMember _admCubeBackgroundEntity[] = {
  MD_MEMBER(CCubeBackgroundEntity, en_pre, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CCubeBackgroundEntity, en_pbvViewer, mdByIndex(4)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CCubeBackgroundEntity, en_psbreSkylightBaker, mdByIndex(5)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CCubeBackgroundEntity, en_qvPlacement, "QuatVect"),
  MD_MEMBER(CCubeBackgroundEntity, en_fSize, "FLOAT"),
  MD_MEMBER(CCubeBackgroundEntity, en_fViewerY, "FLOAT"),
  MD_MEMBER(CCubeBackgroundEntity, en_bActive, "BOOL"),
  MD_MEMBER(CCubeBackgroundEntity, en_boxActiveRange, "Box3f"),
};

// There is no entry for a marker or a viewer here: the properties hold only what can be set, and
// OnCreate of the entity copies both values over.
constexpr SDeclMember _admBackgroundViewerProperties[] = {
  MD_MEMBER(CBackgroundViewerProperties, ep_bActive, "BOOL").Display("Active"),
  MD_MEMBER(CBackgroundViewerProperties, ep_boxActiveRange, "Box3f").Display("Active range"),
};

// Placement, range and active state carry no flag that keeps them from being saved, because OnBoot
// rebuilds the viewer from them without looking at the properties. The type of en_pre is number 6
// here but number 3 in the cube background, as the two members share a name and not a type.
constexpr SDeclMember _admBackgroundViewerEntity[] = {
  MD_MEMBER(CBackgroundViewerEntity, en_pbvViewer, mdByIndex(4)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CBackgroundViewerEntity, en_pre, mdByIndex(6)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CBackgroundViewerEntity, en_qvPlacement, "QuatVect"),
  MD_MEMBER(CBackgroundViewerEntity, en_boxActiveRange, "Box3f"),
  MD_MEMBER(CBackgroundViewerEntity, en_bActive, "BOOL"),
};

// Each link list names its method by the number of an MD_METHOD record: 20 leads to IsImportant of
// the cube background's properties, 21 to its entity's Activate. Renumbering a record means
// changing the link as well.
constexpr SDeclTypeLink _adtlCubeBackgroundPropertiesMethods[] = {mdByIndex(20)};
constexpr SDeclTypeLink _adtlCubeBackgroundEntityMethods[] = {mdByIndex(21)};
constexpr SDeclTypeLink _adtlBackgroundViewerPropertiesMethods[] = {mdByIndex(22)};
constexpr SDeclTypeLink _adtlBackgroundViewerEntityMethods[] = {mdByIndex(23)};

// Numbers 0 to 6 are the pointer and handle types used by the member tables, 20 to 23 the methods.
// Number 4 serves both entities, since they own the same kind of viewer renderable. The structs at
// the end have no number and are tied to their base by its name, which differs between the two
// kinds: CBaseEntity for the cube, SBaseEntity for the viewer.
constexpr SDeclRecord _adrBackgrounds[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdSmartPointerType(1, "Ptr<CSkylightGenerator>", "CSkylightGenerator"),
  mdHandleType(2, "Handle<CEntityProperties>", "CEntityProperties"),
  mdPointerType(3, "CCubeRenderable*", "CCubeRenderable"),
  mdPointerType(4, "CSimpleBackgroundViewerRenderable*", "CSimpleBackgroundViewerRenderable"),
  mdPointerType(5, "CSkylightBakerRenderable*", "CSkylightBakerRenderable"),
  mdPointerType(6, "CEditorPrimitiveRenderable*", "CEditorPrimitiveRenderable"),
  MD_METHOD(20, CCubeBackgroundProperties, IsImportant, "BOOL"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 21, CCubeBackgroundEntity, Activate, "void"),
  MD_METHOD(22, CBackgroundViewerProperties, IsImportant, "BOOL"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 23, CBackgroundViewerEntity, Activate, "void"),
  mdStruct<CCubeBackgroundProperties>("CCubeBackgroundProperties")
    .Base("CBaseProperties")
    .Members(_admCubeBackgroundProperties)
    .Methods(_adtlCubeBackgroundPropertiesMethods)
    .Display("Cube background"),
  mdStruct<CCubeBackgroundEntity>("CCubeBackgroundEntity")
    .Base("CBaseEntity")
    .Members(_admCubeBackgroundEntity)
    .Methods(_adtlCubeBackgroundEntityMethods),
  mdStruct<CBackgroundViewerProperties>("CBackgroundViewerProperties")
    .Base("SBaseProperties")
    .Members(_admBackgroundViewerProperties)
    .Methods(_adtlBackgroundViewerPropertiesMethods)
    .Display("Background viewer"),
  mdStruct<CBackgroundViewerEntity>("CBackgroundViewerEntity")
    .Base("SBaseEntity")
    .Members(_admBackgroundViewerEntity)
    .Methods(_adtlBackgroundViewerEntityMethods),
};

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Backgrounds/Backgrounds", _adrBackgrounds);
