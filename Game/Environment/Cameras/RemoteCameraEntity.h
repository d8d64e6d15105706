#pragma once
// Remote cameras and monitors: security screens and the like. A remote
// camera renders the scene from its place into a canvas texture, which a
// remote monitor shows on a rectangle in the world; they never take over
// a player's view. The entities only make and set up the renderables of
// Engine/Rendering/ChildViews/ (the monitor's command has the camera
// render, once a frame) and the editor guides. Not replicated: every
// machine renders its own.
//
//   RemoteCameraEntity.cpp        the camera
//   RemoteMonitorEntity.cpp       the monitor
//   RemoteCameraDeclarations.cpp  reflection of both
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CCameraRenderable;
class CCanvasTexture;
class CMonitorRenderable;

// The editor guides' colours: the camera's boxes and the monitor's screen.
#define REMOTE_CAMERA_GUIDE_COLOR 0xFFFF00FFUL
#define REMOTE_MONITOR_GUIDE_COLOR 0x40FF00FFUL

class CRemoteCameraProperties : public SBaseProperties {
public:
  FLOAT ep_fFOV = 80.0f;           // "Camera FOV", horizontal, degrees
  SLONG ep_slWidth = 256;          // "Texture width", wanted pixels
  SLONG ep_slHeight = 256;         // "Texture height"
  Ptr<CCanvasTexture> ep_ptxTarget;  // "Target texture": made when missing

  ~CRemoteCameraProperties() override;
  CDataType *mdGetDataType(void) const override;
  // A FOV that is not finite takes its default.
  void mdPostRead(void) override;
  // ±0.5 on each axis.
  Box3f GetEditorBox(void) override;
};

class CRemoteCameraEntity : public SBaseEntity {
public:
  Handle<CCameraRenderable> en_hre;  // owned, with the editor guides under it
  Handle<CEntity> en_henParent;      // the entity it rides on, or none
  IDENT en_idParentPart;             // the aspect of the parent it rides on

  CRemoteCameraEntity() = default;
  CRemoteCameraEntity(const CRemoteCameraEntity &) = delete;
  CRemoteCameraEntity &operator=(const CRemoteCameraEntity &) = delete;
  ~CRemoteCameraEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Makes the target texture when the properties have none (stored in
  // them, so that monitors and materials share it), then the renderable
  // and its guides; another properties class trips the code guard and
  // makes nothing.
  void OnCreate(CEntityProperties *pep) override;
  // Rides on the parent's part, keeping its place.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnBoot(void) override;
  // A read world's renderable joins the rendering again.
  void OnWorldStarted(void) override;
  // A restored camera without its renderable builds it again.
  void OnAfterRestore(void) override;

private:
  void CreateRenderable(CRemoteCameraProperties *prcp);
  void DeleteRenderable(void);
  void AttachTo(CAspect *pasParent);
};

class CRemoteMonitorProperties : public SBaseProperties {
public:
  Vector3f ep_vSize = Vector3f(1, 1, 1);         // "Size" of the screen
  Handle<CRemoteCameraProperties> ep_hepCamera;  // "Source camera"

  CDataType *mdGetDataType(void) const override;
  // Sizes that are not finite take their defaults.
  void mdPostRead(void) override;
  // ±half the size.
  Box3f GetEditorBox(void) override;
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
};

class CRemoteMonitorEntity : public SBaseEntity {
public:
  Handle<CMonitorRenderable> en_hre;  // owned, with the editor guide under it

  CRemoteMonitorEntity() = default;
  CRemoteMonitorEntity(const CRemoteMonitorEntity &) = delete;
  CRemoteMonitorEntity &operator=(const CRemoteMonitorEntity &) = delete;
  ~CRemoteMonitorEntity() override;
  CDataType *mdGetDataType(void) const override;

  // The renderable and its guide; another properties class trips the code
  // guard and makes nothing.
  void OnCreate(CEntityProperties *pep) override;
  // Shows the source camera when it is a remote camera with a renderable;
  // otherwise no camera.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // A camera placed after the monitor exists by now.
  void OnBoot(void) override;
  void OnWorldStarted(void) override;
  void OnAfterRestore(void) override;

private:
  void CreateRenderable(CRemoteMonitorProperties *prmp);
  void DeleteRenderable(void);
  void LinkCamera(CRemoteMonitorProperties *prmp);
};
