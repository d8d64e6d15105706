// Reflection of the mirror, the environment mirror and their properties.

#include "Game/Environment/Mirrors/MirrorEntity.h"
#include "Game/WorldObjects/Portals/PortalMarkerEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Mirrors/EnvMirrorRenderable.h"

// Each of these overrides answers with its own class, so an object held through a base pointer
// still reports its real type.
CDataType *CMirrorEntityProperties::mdGetDataType(void) const { return mdTypeOf<CMirrorEntityProperties>(); }
CDataType *CMirrorEntity::mdGetDataType(void) const { return mdTypeOf<CMirrorEntity>(); }
CDataType *CEnvMirrorEntityProperties::mdGetDataType(void) const { return mdTypeOf<CEnvMirrorEntityProperties>(); }
CDataType *CEnvMirrorEntity::mdGetDataType(void) const { return mdTypeOf<CEnvMirrorEntity>(); }

namespace {
// A member's type is given by name or, through mdByIndex, by the number of a record in
// _adrMirrors: 0 is the texture reference, 1 the portal marker handle. ep_vObsolete has to stay
// declared, since mdPostRead takes the size of older data from it.
constexpr SDeclMember _admMirrorProperties[] = {
  MD_MEMBER(CMirrorEntityProperties, ep_vSize, "Vector3f"),
  MD_MEMBER(CMirrorEntityProperties, ep_ptxReflection, mdByIndex(0)).Display("Reflection"),
  MD_MEMBER(CMirrorEntityProperties, ep_ptxRefraction, mdByIndex(0)).Display("Refraction"),
  MD_MEMBER(CMirrorEntityProperties, ep_hepPortal, mdByIndex(1)).Display("Portal marker"),
  MD_MEMBER(CMirrorEntityProperties, ep_fReflectionQuality, "FLOAT").Display("Reflection quality"),
  MD_MEMBER(CMirrorEntityProperties, ep_strCustomVisSectors, "CString").Display("Custom visibility sectors"),
  MD_MEMBER(CMirrorEntityProperties, ep_vObsolete, "Vector2f"),
  MD_MEMBER(CMirrorEntityProperties, ep_fMaxDistance, "FLOAT").Display("Max distance"),
  MD_MEMBER(CMirrorEntityProperties, ep_aplmPlatformMirrorLevels, "CStaticStackArray<CPlatformMirrorLevel>")
    .Display("Mirror levels per platform"),
};
// en_hre is flagged as owned and not copied, which is why OnAfterRestore checks for a null handle
// and builds the renderable again. The parent handle has no such flag, and OnAfterRestore relies
// on it.
constexpr SDeclMember _admMirrorEntity[] = {
  MD_MEMBER(CMirrorEntity, en_hre, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CMirrorEntity, en_henParent, mdByIndex(3)),
  MD_MEMBER(CMirrorEntity, en_idParentPart, "IDENT"),
};
// The limits of the face size are not part of the declaration; CreateRenderable enforces them.
constexpr SDeclMember _admEnvMirrorProperties[] = {
  MD_MEMBER(CEnvMirrorEntityProperties, ep_vSize, "Vector3f"),
  MD_MEMBER(CEnvMirrorEntityProperties, ep_ptxReflection, mdByIndex(0)).Display("Reflection"),
  MD_MEMBER(CEnvMirrorEntityProperties, ep_pixEdgeSize, "PIX").Display("Face size"),
};
// Uses handle record 4 for its own renderable class and shares record 3, the parent entity, with
// the plain mirror.
constexpr SDeclMember _admEnvMirrorEntity[] = {
  MD_MEMBER(CEnvMirrorEntity, en_hre, mdByIndex(4)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CEnvMirrorEntity, en_henParent, mdByIndex(3)),
  MD_MEMBER(CEnvMirrorEntity, en_idParentPart, "IDENT"),
};
// Refers to the method record numbered 20. The numbers are labels and not positions: that record
// stands sixth in the table.
constexpr SDeclTypeLink _adtlMirrorPropertiesMethods[] = {mdByIndex(20)};

// The numbers must match the mdByIndex references above. MIRROR_SIZE_FORMAT serves both as the
// declared format of CMirrorEntityProperties and as the threshold in its mdPostRead. Raising it to
// 7 would make data of format 6 count as old and have its size overwritten from ep_vObsolete, so a
// newer format needs a constant of its own.
constexpr SDeclRecord _adrMirrors[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdHandleType(1, "Handle<CPortalMarkerProperties>", "CPortalMarkerProperties"),
  mdHandleType(2, "Handle<CMirrorRenderable>", "CMirrorRenderable"),
  mdHandleType(3, "Handle<CEntity>", "CEntity"),
  mdHandleType(4, "Handle<CEnvMirrorRenderable>", "CEnvMirrorRenderable"),
  MD_METHOD(20, CMirrorEntityProperties, IsImportant, "BOOL"),
  mdStruct<CMirrorEntityProperties>("CMirrorEntityProperties")
    .Base("SBaseProperties")
    .Members(_admMirrorProperties)
    .Methods(_adtlMirrorPropertiesMethods)
    .Display("Mirror")
    .Format(MIRROR_SIZE_FORMAT),
  mdStruct<CMirrorEntity>("CMirrorEntity").Base("SBaseEntity").Members(_admMirrorEntity),
  mdStruct<CEnvMirrorEntityProperties>("CEnvMirrorEntityProperties")
    .Base("SBaseProperties")
    .Members(_admEnvMirrorProperties)
    .Display("Environment mirror"),
  mdStruct<CEnvMirrorEntity>("CEnvMirrorEntity").Base("SBaseEntity").Members(_admEnvMirrorEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Mirrors/MirrorEntity", _adrMirrors);
