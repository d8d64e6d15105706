#pragma once
// The fog volume: a box of coloured fog hanging below its placement, fading
// towards its top. Its fog renderable is tied to the named visibility
// sectors and, while the visibility domain holds it linked, is the fog of
// each of them (CVisibilityDomain::SetSectorFog). It does not step.
//
//   pfp->ep_strSectorList = "Hall, Cellar";   // before the entity is made
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CFogRenderable;
class CRenderable;

// The editor marker, the fog box and its fade drawn for debugging.
#define FOG_MARKER_COLOR 0xC07FFFFFUL
#define FOG_BOX_COLOR    0x40BFFFFFUL
#define FOG_FADE_COLOR   0x407FFFFFUL

class CFogProperties : public CBaseProperties {
public:
  FLOAT ep_fSizeX = 25.0f;                       // "Width"
  FLOAT ep_fSizeY = 10.0f;                       // "Height": the box hangs below the placement
  FLOAT ep_fSizeZ = 25.0f;                       // "Depth"
  Color4f ep_vcolFog = Color4f(50, 100, 150, 1);  // "Color"; alpha within [0, 1]
  FLOAT ep_fDensity = 0.2f;                      // "Depth density", at least 0.001
  FLOAT ep_fGraduation = 5.0f;                   // "Height fade length", at least 0
  IDENT ep_idParentPart;                         // "Parent part"
  CString ep_strSectorList;                      // "Visibility sectors", comma-separated

  ~CFogProperties() override;
  CDataType *mdGetDataType(void) const override;
  // Sizes, density and fade that are not finite take their defaults, a
  // broken colour the default colour (reported).
  void mdPostRead(void) override;
  // (-0.5, -0.5, -0.5) to (0.5, 0.5, 0.5).
  Box3f GetEditorBox(void) override;
  // The three sizes.
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
  BOOL IsImportant(void) override;
};

class CFogEntity : public CBaseEntity {
public:
  CFogRenderable *en_pre = nullptr;  // owned, with the editor marker under it
  // The visibility domain's build age when the fog last registered or
  // withdrew itself: a withdrawal after a rebuild touches nothing.
  ULONG en_ulVisibilityAge = 0;
  CString en_strSectorList;
  Handle<CEntity> en_henParent;
  IDENT en_idParentPart;

  CFogEntity() = default;
  CFogEntity(const CFogEntity &) = delete;
  CFogEntity &operator=(const CFogEntity &) = delete;
  ~CFogEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Clamps the colour's alpha, the density and the fade (written back) and
  // makes the fog renderable with the editor marker under it.
  void OnCreate(CEntityProperties *pep) override;
  // Hangs the fog from the parent's part.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // Linked: the fog becomes the fog of every sector of its list (an empty
  // list is reported). Unlinked: the sectors whose fog it is lose it,
  // unless the visibility data was rebuilt since.
  void OnRenderableNotify(CRenderable *pre, INDEX iKind) override;
  void OrderForIteration(void) override;
  // The fog box and, at its top, the fade's height.
  void RenderDebugTranslucent3D(void) override;
  void OnBoot(void) override;
  // A read world's fog joins the rendering again.
  void OnWorldStarted(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

private:
  void DeleteRenderable(void);
};
