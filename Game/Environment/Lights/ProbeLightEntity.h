#pragma once
// The probe light: a box whose indirect light and reflections are baked
// into a probe resource. It places a probe light source that gives the
// baked probe to the objects in the box, with the baker renderable under
// it; it gives no light of its own and does not step.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CProbeLightSource;
class CProbeResource;

// The largest reflection texture side a probe light asks for.
#define PROBE_LIGHT_MAX_PIX_SIZE 1024
// The limits of a probe's diffuse contrast.
#define PROBE_LIGHT_MIN_CONTRAST 0.1f
#define PROBE_LIGHT_MAX_CONTRAST 10.0f

class CProbeLightProperties : public CBaseProperties {
public:
  IDENT ep_idParentPart;                   // "Parent part"
  Vector3f ep_vSize = Vector3f(10, 10, 10);  // "Size"; made absolute at creation
  FLOAT ep_fPreviewSize = 0.25f;           // "Preview size" of the baker
  BOOL ep_bRenderPreview = FALSE;          // "Render preview" in normal rendering
  INDEX ep_pixSize = -1;                   // "Reflection texture size"; -1 the default, at most 1024
  BOOL ep_bExportToGI = TRUE;              // "Export to GI"
  Ptr<CProbeResource> ep_ppr;              // "Probe light"; a new empty one when none

  CProbeLightProperties();
  CProbeLightProperties(const CProbeLightProperties &) = delete;
  CProbeLightProperties &operator=(const CProbeLightProperties &) = delete;
  ~CProbeLightProperties() override;
  CDataType *mdGetDataType(void) const override;
  // Sizes that are not finite take their defaults.
  void mdPostRead(void) override;
  // The preview cube: -preview size to +preview size on each axis.
  Box3f GetEditorBox(void) override;
  // The size made absolute.
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
};

class CProbeLightEntity : public CBaseEntity {
public:
  CProbeLightSource *en_pls = nullptr;  // "Probe"; owned, with the baker under it
  Handle<CEntity> en_henParent;
  IDENT en_idParentPart;
  FLOAT en_fPreviewSize = 0.0f;

  ~CProbeLightEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Size made absolute, contrast and texture size clamped (written back),
  // then the light source and its baker at the properties' placement.
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // A read world's probe joins the rendering again.
  void OnWorldStarted(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  // The influence box.
  void RenderDebugTranslucent3D(void) override;
};
