// Reflection of the remote camera, the remote monitor and their properties.

#include "Game/Environment/Cameras/RemoteCameraEntity.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/ChildViews/CameraRenderable.h"

// Ties the remote camera and monitor classes to the reflection system. Each mdGetDataType override
// hands back the descriptor of its own class, so a base pointer yields the real type. The member
// tables give fields by name and type, the record table gathers them with the pointer and handle
// types they use, and the closing block registers the lot under one path.
CDataType *CRemoteCameraProperties::mdGetDataType(void) const { return mdTypeOf<CRemoteCameraProperties>(); }
CDataType *CRemoteCameraEntity::mdGetDataType(void) const { return mdTypeOf<CRemoteCameraEntity>(); }
CDataType *CRemoteMonitorProperties::mdGetDataType(void) const { return mdTypeOf<CRemoteMonitorProperties>(); }
CDataType *CRemoteMonitorEntity::mdGetDataType(void) const { return mdTypeOf<CRemoteMonitorEntity>(); }

namespace {
// ep_ptxTarget has no type name here; mdByIndex(0) refers to the record numbered 0 in
// _adrRemoteCameras below.
constexpr SDeclMember _admRemoteCameraProperties[] = {
  MD_MEMBER(CRemoteCameraProperties, ep_fFOV, "FLOAT").Display("Camera FOV"),
  MD_MEMBER(CRemoteCameraProperties, ep_slWidth, "SLONG").Display("Texture width"),
  MD_MEMBER(CRemoteCameraProperties, ep_slHeight, "SLONG").Display("Texture height"),
  MD_MEMBER(CRemoteCameraProperties, ep_ptxTarget, mdByIndex(0)).Display("Target texture"),
};
// The entity deletes its renderable itself, so en_hre is marked as owned and not copied: a copy
// sharing the handle would give one renderable two owners.
constexpr SDeclMember _admRemoteCameraEntity[] = {
  MD_MEMBER(CRemoteCameraEntity, en_hre, mdByIndex(1)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CRemoteCameraEntity, en_henParent, mdByIndex(2)),
  MD_MEMBER(CRemoteCameraEntity, en_idParentPart, "IDENT"),
};
constexpr SDeclMember _admRemoteMonitorProperties[] = {
  MD_MEMBER(CRemoteMonitorProperties, ep_vSize, "Vector3f").Display("Size"),
  MD_MEMBER(CRemoteMonitorProperties, ep_hepCamera, mdByIndex(3)).Display("Source camera"),
};
constexpr SDeclMember _admRemoteMonitorEntity[] = {
  MD_MEMBER(CRemoteMonitorEntity, en_hre, mdByIndex(4)).Flags(MDF_OWNS | MDF_NOTCOPIED),
};

// The number that opens a pointer or handle record is what mdByIndex names in the member tables,
// so renumbering one here means changing its users too.
constexpr SDeclRecord _adrRemoteCameras[] = {
  mdSmartPointerType(0, "Ptr<CCanvasTexture>", "CCanvasTexture"),
  mdHandleType(1, "Handle<CCameraRenderable>", "CCameraRenderable"),
  mdHandleType(2, "Handle<CEntity>", "CEntity"),
  mdHandleType(3, "Handle<CRemoteCameraProperties>", "CRemoteCameraProperties"),
  mdHandleType(4, "Handle<CMonitorRenderable>", "CMonitorRenderable"),
  mdStruct<CRemoteCameraProperties>("CRemoteCameraProperties")
    .Base("SBaseProperties")
    .Members(_admRemoteCameraProperties)
    .Display("Remote camera"),
  mdStruct<CRemoteCameraEntity>("CRemoteCameraEntity").Base("SBaseEntity").Members(_admRemoteCameraEntity),
  mdStruct<CRemoteMonitorProperties>("CRemoteMonitorProperties")
    .Base("SBaseProperties")
    .Members(_admRemoteMonitorProperties)
    .Display("Remote monitor"),
  mdStruct<CRemoteMonitorEntity>("CRemoteMonitorEntity").Base("SBaseEntity").Members(_admRemoteMonitorEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Cameras/RemoteCameraEntity", _adrRemoteCameras);
