// The locator and its placed record as the reflection sees them, its script
// call, and the repair of values read from world files and saved games.
#include "Game/LevelLogic/Places/LocatorEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CLocatorProperties::mdGetDataType(void) const { return mdTypeOf<CLocatorProperties>(); }
CDataType *CLocatorEntity::mdGetDataType(void) const { return mdTypeOf<CLocatorEntity>(); }

namespace {
// Each component that is not finite takes 1, the default stretch.
void RepairStretch(Vector3f &vStretch, const char *strClass, const char *strMember) {
  vStretch.x = gmSafeFloat(vStretch.x, 1.0f, strClass, strMember);
  vStretch.y = gmSafeFloat(vStretch.y, 1.0f, strClass, strMember);
  vStretch.z = gmSafeFloat(vStretch.z, 1.0f, strClass, strMember);
}
}  // namespace

void CLocatorProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  RepairStretch(ep_vStretch, "CLocatorProperties", "ep_vStretch");
}

void CLocatorEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  RepairStretch(en_vStretch, "CLocatorEntity", "en_vStretch");
}

namespace {
constexpr SDeclMember _admLocatorProperties[] = {
  MD_MEMBER(CLocatorProperties, ep_idParentPart, "IDENT").Display("Parent part"),
  MD_MEMBER(CLocatorProperties, ep_bSphere, "BOOL").Display("Sphere"),
  MD_MEMBER(CLocatorProperties, ep_vStretch, "Vector3f"),
  MD_MEMBER(CLocatorProperties, ep_colColor, "COLOR").Display("Color"),
};
constexpr SDeclMember _admLocatorEntity[] = {
  // Saved: the shape holds the placement and the attachment, which a
  // restored game keeps.
  MD_MEMBER(CLocatorEntity, en_hre, mdByIndex(0)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CLocatorEntity, en_penParent, mdByIndex(1)),
  MD_MEMBER(CLocatorEntity, en_idParentPart, "IDENT"),
  MD_MEMBER(CLocatorEntity, en_vStretch, "Vector3f"),
  MD_MEMBER(CLocatorEntity, en_bSphere, "BOOL"),
};
constexpr SDeclArgument _adaIsInside[] = {{mdByIndex(2), "henTest"}};
constexpr SDeclTypeLink _adtlLocatorMethods[] = {mdByIndex(10)};
constexpr SDeclRecord _adrLocator[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(1, "Handle<CBaseEntity>", "CBaseEntity"),
  mdHandleType(2, "Handle<CEntity>", "CEntity"),
  // Open to level content: level scripts ask the regions.
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 10, CLocatorEntity, IsInside, "BOOL", _adaIsInside),
  mdStruct<CLocatorProperties>("CLocatorProperties").Base("SBaseProperties").Display("Locator")
    .Members(_admLocatorProperties),
  mdStruct<CLocatorEntity>("CLocatorEntity").Base("SBaseEntity").Display("Barrier field")
    .Members(_admLocatorEntity).Methods(_adtlLocatorMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Places/LocatorEntity", _adrLocator);
