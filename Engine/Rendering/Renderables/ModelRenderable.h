#pragma once
// CModelRenderable: the aspect through which an entity's model is drawn. What
// entities use of it: its flags (MRF_MODEL_HIDDEN draws nothing), its model
// instance, and the placement of the model's attachment points.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Math/Matrix.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Rendering/Renderables/Renderable.h"

class CModelInstance;
class CModelConfiguration;
class CModelGroupRenderable;
class CProbeLightSource;

// A renderable drawn without dynamic lights (full-strength lights are
// refused while it draws).
#define REN_NO_LIGHT_FLAG 0x4000000UL

class CModelRenderable : public CRenderable {
public:
  ULONG mr_ulFlags = 0;
  CModelInstance *mr_pmiModel = nullptr;  // not owned
  Vector3f mr_vStretch = Vector3f(1, 1, 1);
  FLOAT mr_fMaxDistance = -1.0f;  // negative: the configuration's distance
  FLOAT mr_fFadeLength = -1.0f;   // negative: the render mesh's fade
  FLOAT mr_fFadeFactor = 1.0f;    // below 1: translucent, never instanced
  // The model group that draws this model (not owned), or null.
  CModelGroupRenderable *mr_pmgrGroup = nullptr;
  // Probe light whose ambient record lights the model; weak (gone: none).
  Handle<CProbeLightSource> mr_pprProbeLight;

  // The instance made by SetModelConfiguration (owned); mr_pmiModel then
  // points at it.
  CModelInstance *mr_pmiOwnModel = nullptr;

  CModelRenderable() = default;
  ~CModelRenderable() override;
  CDataType *mdGetDataType(void) const override;
  // The model instance's box stretched, or empty without a model.
  Box3f GetBoundingBox(void) const override;
  // Picking models comes with their precached triangles: no hit yet.
  FLOAT TestRay(void) override { return 0.0f; }
  CModelInstance *GetModelInstance(void) const { return mr_pmiModel; }
  // Shows the configuration through an instance of the renderable's own.
  void SetModelConfiguration(CModelConfiguration *pmc);
  // The stretch; the group's batch is built anew.
  void SetStretch(const Vector3f &vStretch);
  const Vector3f &GetStretch(void) const { return mr_vStretch; }
  // Joins (or, with null, leaves) a model group: a registered renderable
  // leaves the world first and, with bReregister, enters it again.
  void SetGroup(CModelGroupRenderable *pmgr, BOOL bReregister);
  // The base's, then the group hears of it.
  void Hide(void) override;
  void Show(void) override;
  // The key of the copies it can be drawn with (ModelInstancing.cpp): 0 to
  // draw alone; the shadow key ignores lights and modifiers.
  ULONG GetInstancingKey(const CObjRenCmd *porc, BOOL bShadow);
  void RenderInstanced(FLOAT fLODDistance, const Box3f &box, CDynamicContainer<CRenCmd> &crcInstances) override;
  void RenderDepthInstanced(FLOAT fLODDistance, const FLOAT *pfDepthRange, BOOL bShadow, const Box3f &box,
                            CDynamicContainer<CRenCmd> &crcInstances) override;
  // The attachment point's placement relative to the model, or composed with
  // the renderable's absolute placement; FALSE without a model or point of
  // that name.
  BOOL GetAttachmentPlacement(const IDENT &idAttachment, Matrix34f &mPlacement, BOOL bAbsolute) const;
};
