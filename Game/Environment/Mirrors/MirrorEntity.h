#pragma once
// Reflective surfaces placed in a level. A mirror is a flat rectangle that
// shows the view mirrored in its plane or, naming a portal marker, what the
// marker's place sees; an environment mirror is a box whose reflections
// come from a cube texture rendered at its place. The entities only make
// and set up the renderables (Engine/Rendering/Mirrors/) and the editor
// guides; both may ride on a part of a parent entity. Not replicated: every
// machine draws its own.
//
//   MirrorEntity.cpp        the mirror
//   EnvMirrorEntity.cpp     the environment mirror
//   MirrorDeclarations.cpp  reflection of both
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Rendering/Mirrors/MirrorRenderable.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CEnvMirrorRenderable;
class CPortalMarkerProperties;
class CTexture;

// The editor guides' colours: the surface and the arrow it faces along.
#define MIRROR_GUIDE_COLOR 0x807FFFFFUL
#define MIRROR_ARROW_COLOR 0xFFFF3F3FUL
// Data of older formats keeps the size in ep_vObsolete.
#define MIRROR_SIZE_FORMAT 6
// The thickness of a plain mirror's box.
#define MIRROR_PLAIN_DEPTH 0.001f
// The cull distance that stands for no limit.
#define MIRROR_UNLIMITED_DISTANCE 3e38f
// The face sizes an environment mirror may have.
#define ENV_MIRROR_MIN_EDGE 64
#define ENV_MIRROR_MAX_EDGE 1024

class CMirrorEntityProperties : public SBaseProperties {
public:
  Vector3f ep_vSize = Vector3f(10, 10, 1);  // the depth counts only for a portal mirror
  Ptr<CTexture> ep_ptxReflection;           // "Reflection"
  Ptr<CTexture> ep_ptxRefraction;           // "Refraction"
  Handle<CPortalMarkerProperties> ep_hepPortal;  // "Portal marker": its view instead of a reflection
  FLOAT ep_fReflectionQuality = 1.0f;       // "Reflection quality"
  CString ep_strCustomVisSectors;           // "Custom visibility sectors"
  Vector2f ep_vObsolete = Vector2f(0, 0);   // the size in older data
  FLOAT ep_fMaxDistance = -1.0f;            // "Max distance"; negative: unlimited
  CStaticStackArray<CPlatformMirrorLevel> ep_aplmPlatformMirrorLevels;  // "Mirror levels per platform"

  CMirrorEntityProperties();
  CDataType *mdGetDataType(void) const override;
  // Values that are not finite take their defaults; older data takes its
  // width and height from ep_vObsolete.
  void mdPostRead(void) override;
  // Centred, with the depth of a portal mirror or a thin one.
  Box3f GetEditorBox(void) override;
  // A plain mirror keeps and reports a depth of 1.
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
  BOOL IsImportant(void) override;
  // The marker's properties; null when the handle does not resolve.
  CPortalMarkerProperties *GetPortalMarker(void) const;
};

class CMirrorEntity : public SBaseEntity {
public:
  Handle<CMirrorRenderable> en_hre;  // owned, with the editor guides under it
  Handle<CEntity> en_henParent;      // the entity it rides on, or none
  IDENT en_idParentPart;             // always empty: the parent's main aspect

  CMirrorEntity() = default;
  CMirrorEntity(const CMirrorEntity &) = delete;
  CMirrorEntity &operator=(const CMirrorEntity &) = delete;
  ~CMirrorEntity() override;
  CDataType *mdGetDataType(void) const override;

  // The renderable and its guides from the properties (another class
  // trips the code guard and makes nothing).
  void OnCreate(CEntityProperties *pep) override;
  // Rides on the parent's part and looks through the portal marker.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnBoot(void) override;
  // A read world's renderable joins the rendering again.
  void OnWorldStarted(void) override;
  // A restored mirror without its renderable builds it again.
  void OnAfterRestore(void) override;

private:
  void CreateRenderable(CMirrorEntityProperties *pmp);
  void DeleteRenderable(void);
  void AttachTo(CAspect *pasParent);
  void LookThroughMarker(CMirrorEntityProperties *pmp);
};

class CEnvMirrorEntityProperties : public SBaseProperties {
public:
  Vector3f ep_vSize = Vector3f(5, 5, 5);
  Ptr<CTexture> ep_ptxReflection;  // "Reflection": a cube texture, made when missing
  PIX ep_pixEdgeSize = 512;        // "Face size", within [64, 1024]

  CDataType *mdGetDataType(void) const override;
  // Sizes that are not finite take their defaults.
  void mdPostRead(void) override;
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
};

class CEnvMirrorEntity : public SBaseEntity {
public:
  Handle<CEnvMirrorRenderable> en_hre;  // owned, with the editor guides under it
  Handle<CEntity> en_henParent;
  IDENT en_idParentPart;                // always empty

  CEnvMirrorEntity() = default;
  CEnvMirrorEntity(const CEnvMirrorEntity &) = delete;
  CEnvMirrorEntity &operator=(const CEnvMirrorEntity &) = delete;
  ~CEnvMirrorEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Makes the cube texture when there is none and clamps the face size
  // (both written back), then the renderable and its guides.
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnBoot(void) override;
  void OnWorldStarted(void) override;
  void OnAfterRestore(void) override;

private:
  void CreateRenderable(CEnvMirrorEntityProperties *pemp);
  void DeleteRenderable(void);
  void AttachTo(CAspect *pasParent);
};

// Hangs a red arrow under the aspect, from the base placement (relative to
// the aspect) along its local y: a cylinder of (0.2, 4, 0.2) centred 2 out
// and a cone of (1, 0.5, 1) centred 4 out, all times the scale.
void mirAddGuideArrow(CAspect *pasParent, CEntity *penOwner, const QuatVect &qvBase, FLOAT fScale);
