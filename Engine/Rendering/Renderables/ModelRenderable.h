#pragma once
// CModelRenderable: the renderable that shows one model. It owns a model
// instance (stretch, animation queue, configuration, modifiers, decals) and
// adds what decides how and when the model is drawn: distance limits,
// fading, ambient bias, a probe light and model-group membership.
//
//   CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
//   pmr->SetModelConfiguration(pmc);
//   pmr->SetStretch(Vector3f(1, 2, 1));
//   pmr->SetAbsolutePlacement(qv);
//   pmr->Activate();                      // enters the current world
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Rendering/Renderables/Renderable.h"

class CModelInstance;
class CModelConfiguration;
class CModelGroupRenderable;
class CMotionHandler;
class CModelRenderableEnvelopeProvider;
class CProbeLightSource;

// Pass orders of model commands: opaque, opaque after the other opaque
// objects (ambient-shadow casters), translucent.
#define MR_ORDER_OPAQUE 0x30000UL
#define MR_ORDER_LATE_OPAQUE 0x34000UL
#define MR_ORDER_TRANSLUCENT 0x80000UL

// The box of a model renderable without a configuration: +-0.55 on every
// axis.
#define MR_DEFAULT_BOX_HALF 0.55f

class CModelRenderable : public CRenderable {
public:
  CModelInstance *mr_pmiModelInstance = nullptr;  // owned; made by the constructor
  FLOAT mr_fMinDistance = 0.0f;
  // Negative: the configuration's distance (and fade) stays in force.
  FLOAT mr_fMaxDistance = -1.0f;
  FLOAT mr_fFadeLength = -1.0f;
  // Distances are measured to the bounding box, not to the origin.
  BOOL mr_bBoxDistance = TRUE;
  CModelGroupRenderable *mr_pmgrGroup = nullptr;  // the group that draws it, or null
  // Probe light whose ambient record lights the model; weak (gone: none).
  Handle<CProbeLightSource> mr_pprProbeLight;
  Vector3f mr_vAmbientBias = Vector3f(0, 0, 0);
  CModelRenderableEnvelopeProvider *mr_pmrepEnvelopeProvider = nullptr;  // owned, made on request
  // Opacity; below 1 the model draws in the translucent pass.
  FLOAT mr_fFadeFactor = 1.0f;
  // The culling box in the renderable's space: the model's box, widened by
  // the bone boxes seen while drawing.
  Box3f mr_boxRelCached = Box3f(0, 0, 0, 0, 0, 0);

  // Makes the model instance; sets ASF_CAST_SHADOW, clears
  // ASF_IGNORE_DIST_LIGHTS.
  CModelRenderable();
  ~CModelRenderable() override;
  CDataType *mdGetDataType(void) const override;

  // ---- the renderable's operations
  // The configuration's distance times the largest absolute stretch
  // component, or mr_fMaxDistance when that is smaller and not negative;
  // mr_fMaxDistance without a configuration.
  FLOAT GetCullDistance(void) const override;
  Box3f GetCullingBox(void) const override { return mr_boxRelCached; }
  Box3f GetCullingBoxAbs(void) const override;
  // The instance's box; +-0.55 without a configuration.
  Box3f GetBoundingBox(void) const override;
  // pvRenderParams: an SModelRenderParams, or null to build them from the
  // command.
  void GetLightingBoxes(CObjRenCmd *porc, Box3f &boxA, Box3f &boxB, void *pvRenderParams) override;
  CObjRenCmd *CollectRenderCommands(void) override;
  CRenCmd *CreateShadowCommand(CShadowBufferCmd *psbc, const FLOAT *pfDepthRange) override;
  void RenderDepth(FLOAT fLODDistance, FLOAT fFadeDistance, const FLOAT *pfDepthRange, BOOL bShadow) override;
  FLOAT TestRay(void) override;
  void RenderAtPlacement(void) override;
  void UpdatePlacementModifiers(void) override;
  // The configuration's file name, or "None" without one (or without a file).
  CString GetDescription(void) const override;
  Vector3f GetAmbientBias(void) const override { return mr_vAmbientBias; }
  void Hide(void) override;
  void Show(void) override;
  void Render(CObjRenCmd *porc) override;
  // The probe's ambient record and the ambient bias to the shaders, after
  // the lights (a model group's bake sees the model as it draws).
  void GiveAmbientToShader(void);

  // ---- what entities use
  CModelInstance *GetModelInstance(void) const { return mr_pmiModelInstance; }
  void AddAnimation(const IDENT &idAnimation, ULONG ulFlags, FLOAT fStrength, FLOAT fSpeed, INDEX iChannel);
  // Stops the animation abruptly: every play of it in the newest state.
  void RemoveAnimation(const IDENT &idAnimation);
  // Only its newest play in the newest state (CModelInstance::RemoveAnimation).
  void RemoveAnim(const IDENT &idAnimation);
  void NewClonedAnimState(FLOAT fFadeTime);
  void NewClearState(FLOAT fFadeTime);
  // The playing animation at another speed, keeping its phase
  // (CAnimQueue::SetAnimSpeedKeepPhase).
  BOOL SetAnimSpeedKeepPhase(const IDENT &idAnimation, FLOAT fSpeed);
  // Seconds; 0 (with a log line) for an animation the model does not have.
  FLOAT GetAnimLength(const IDENT &idAnimation);
  // The instance's stretch (kept away from 0); the cached box restarts from
  // the instance's box and the group's batch is invalidated.
  void SetStretch(const Vector3f &vStretch);
  Vector3f GetStretch(void) const;
  void SetModelConfiguration(CModelConfiguration *pmc);
  CModelConfiguration *GetModelConfiguration(void) const;
  // The bone's model-space matrix (identity when missing), and that through
  // the absolute placement.
  Matrix34f GetBoneModelMatrix(const IDENT &idBone) const;
  Matrix34f GetBoneAbsoluteMatrix(const IDENT &idBone) const;
  // Every bone's frame relative to the renderable and its length (both
  // empty without a model instance or for fewer than two bones).
  virtual void GetBonesRelAndLen(CStaticStackArray<Matrix34f> &amBones, CStaticStackArray<FLOAT> &afLengths);
  // Motion handlers of the instance's queue (not owned: the caller deletes
  // a handler after removing it).
  void AddMotionHandler(CMotionHandler *pmh);
  void RemoveMotionHandler(CMotionHandler *pmh);
  // Made on first request and kept.
  CModelRenderableEnvelopeProvider *GetEnvelopeProvider(void);
  // Attaches a shown copy of the configuration's hidden child of that name;
  // nothing when one is attached already, an error line when the
  // configuration has no such child or does not hide it.
  void AddDynamicChild(const IDENT &idChild);
  // Takes the attached child of that name off the instance and deletes it;
  // a name that is not attached changes nothing.
  void RemoveDynamicChild(const IDENT &idChild);
  // Joins or leaves a group: a registered renderable leaves the world first
  // and, with bReregister, enters it again.
  void SetGroup(CModelGroupRenderable *pmgr, BOOL bReregister);

  // The attachment point's placement relative to the model, or composed with
  // the renderable's absolute placement; FALSE without a model or point of
  // that name.
  BOOL GetAttachmentPlacement(const IDENT &idAttachment, Matrix34f &mPlacement, BOOL bAbsolute) const;

  // The largest absolute stretch component (1 without an instance).
  FLOAT GetMaxStretch(void) const;
  // The render parameters for an object command: LOD and fade distances
  // from the command, fade and distance limits of the renderable.
  SModelRenderParams MakeRenderParams(const CObjRenCmd &orc) const;
  // ---- instanced drawing
  // The key under which equal models draw together: the colour key for an
  // object command, the shadow key for a caster command with bShadow (the
  // command gives the LOD distance and fog slot; null: distance 0, no fog);
  // 0 when the model draws alone.
  ULONG GetInstancingKey(const CRenCmd *prc, BOOL bShadow);
  // Every copy of the group drawn by this, the first (ModelInstancing.cpp).
  void RenderInstanced(FLOAT fLODDistance, const Box3f &box, CDynamicContainer<CRenCmd> &crcInstances) override;
  void RenderDepthInstanced(FLOAT fLODDistance, const FLOAT *pfDepthRange, BOOL bShadow, const Box3f &box,
                            CDynamicContainer<CRenCmd> &crcInstances) override;

  // The placement the shaders see: the command's placement with each of
  // its first three columns multiplied by the sign of that stretch
  // component.
  Matrix34f GetShaderPlacement(const Matrix34f &mObject) const;

private:
  // The group's batch holds this model's old shape: it is built anew.
  void InvalidateGroupBatch(void);
};

// Draws a model instance at an absolute placement with the render
// parameters; mirrored stretches flip face culling meanwhile.
void renRenderModel(CModelInstance *pmi, const Matrix34f &mPlacement, const SModelRenderParams &mrp);
// Depth drawing of a model instance: the LOD's combined surface in one
// call where the mesh is opaque and outside its fade band, the remaining
// surfaces one by one through the depth execution mode.
void renRenderDepthSeparated(CModelInstance *pmi, const Matrix34f &mPlacement, const SModelRenderParams &mrp,
                             const FLOAT *pfDepthRange, BOOL bShadow);
// Darkens the scene under a model: the ambient-shadow volume under box A.
void renDrawAmbientShadow(const Matrix34f &mPlacement, const Box3f &boxA, FLOAT fFadeFactor);
// mdlRenderModel draws through renRenderModel (one distance for LOD and
// fade, no fading) from the renderer's start to its stop.
void renRegisterModelRenderer(void);
void renUnregisterModelRenderer(void);
