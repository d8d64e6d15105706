#pragma once
// CParticleEffect: one sub-effect of an effect resource ("*.pfx"): an
// emitter of one kind with its own start delay, texture, material,
// orientation rule, relative motion and distance fading. The kinds derive
// from it; whatever changes while an effect plays lives in a per-instance
// object derived from CParticleEffectInstance, one per particle effect per
// effect instance, so one loaded effect plays any number of times at once.
// Each kind K has its instance class named K followed by "Instance": the
// effect instance creates it by that name through the reflection.
//
//   BOOL bDrawn = ppe->UpdateAndRender(ei, *ppei, boxAbs, qvPlacement, vVelocity, TRUE, TRUE, fDistance);
//
// Particle effects advance only when they are drawn. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Curves/GraphHolder.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Texture/Kinds/ParticleEffectTexture.h"

class CEffect;
class CEffectInstance;
class CParticleEffect;
class CShaderPreset;
class CShaderModifierList;
class CTexture;

// How the effect render orients a particle effect.
enum ParticleEffectOrientation : INDEX {
  PEO_ABSOLUTE = 0,
  PEO_PARENT_REN = 1,
  PEO_PARENT_REN_VEL = 2,
  PEO_COL_NORMAL = 3,
  PEO_COL_REFLECTED = 4,
  PEO_PENETRATION = 5,
};

// The order of the particles inside one particle effect.
enum RenderOrder : INDEX {
  RO_NONE = 0,
  RO_ORDERED = 1,
  RO_INVERT_ORDERED = 2,
  RO_SORTED = 3,
};

// What fades with the viewer's distance (pe_ulDAFFlags); there is no 0x02.
enum DistanceAcceptanceFlags : ULONG {
  DAF_SIZE = 0x01,
  DAF_COLOR = 0x04,
  DAF_ALPHA = 0x08,
  DAF_EMIT_FREQ = 0x10,
  DAF_CUSTOM_FADING = 0x20,
};

// How long an effect lives: once, or looping (infinite is read as looping).
enum EffectLifeType : INDEX {
  FXLT_ONCE = 0,
  FXLT_LOOPING = 1,
  FXLT_INFINITE = 2,
};

// The legacy rendering settings, read only by the upgrade on load.
class CParticlesRendering {
public:
  GfuBlendType pr_btBlendType = GFU_BT_TRANSLUCENT;
  BOOL pr_bAlphaTest = FALSE;
  FLOAT pr_fAlphaThreshold = 0.5f;
  RenderOrder pr_roRenderOrder = RO_NONE;
};

// Motion relative to a parent over the normalised age: an offset, a
// velocity integrated into an accumulator, a rotation and a weight that the
// effect render applies as a gravity factor.
class CRelativePlacement {
public:
  CGraphHolder rp_ghOffsetX, rp_ghOffsetY, rp_ghOffsetZ;
  CGraphHolder rp_ghVelocityX, rp_ghVelocityY, rp_ghVelocityZ;
  CGraphHolder rp_ghHeading, rp_ghPitch, rp_ghBanking;  // degrees
  CGraphHolder rp_ghWeight;

  // The placement at a curve parameter: the offset (times the stretch) and
  // the heading, pitch and banking under the base placement, whose position
  // first drifts by the velocity times the frame context's step and the
  // stretch (the drift stays in the base placement).
  QuatVect Apply(QuatVect &qvBase, FLOAT fParameter, FLOAT fStretch) const;
};

// The per-instance state of one particle effect; each kind derives its own.
class CParticleEffectInstance : public CObject {
public:
  QuatVect pei_qvPlacement = QuatVect::Identity();  // accumulated relative placement

  CDataType *mdGetDataType(void) const override;
  // Once, after the effect instance made it (with the effect's absolute box).
  virtual void Initialize(CParticleEffect &pe, const Box3f &boxAbs);
  // Drops every particle.
  virtual void Clear(void);
  // Back to the start: the relative placement to identity.
  virtual void Reinitialize(CParticleEffect &pe);
  // Moves everything forward by the seconds instead of an update.
  virtual void SkipTime(FLOAT fSeconds);
};

class CParticleEffect : public CObject {
public:
  CString pe_strName;
  BOOL pe_bActive = TRUE;
  ParticleEffectOrientation pe_peoOrientation = PEO_PARENT_REN;
  FLOAT pe_fStartDelay = 0.0f;
  CParticleEffectTexture pe_petEffectTexture;
  CParticlesRendering pe_prRendering;
  Ptr<CShaderPreset> pe_pspMaterial;
  CShaderModifierList *pe_psmShaderModifiers = nullptr;  // owned
  BOOL pe_bBatched = FALSE;
  RenderOrder pe_roRenderOrder = RO_NONE;
  INDEX pe_ctMaxEmitCount = 10000;
  CRelativePlacement pe_rpRelativePlacement;
  ULONG pe_ulDAFFlags = DAF_ALPHA;  // DistanceAcceptanceFlags
  BOOL pe_bAddEmitterVelocity = FALSE;  // only carried into the machine kind on upgrade
  BOOL pe_bDisappearWithParent = FALSE;
  // The format of the base part when it was read (-1: not read).
  SLONG pe_slReadFormat = -1;

  CParticleEffect() = default;
  CParticleEffect(const CParticleEffect &) = delete;
  CParticleEffect &operator=(const CParticleEffect &) = delete;
  // Releases the material, deletes the modifiers.
  ~CParticleEffect() override;
  CDataType *mdGetDataType(void) const override = 0;

  // Fills a forced classification box (prebaked kinds); base nothing.
  virtual void Prebake(CEffect &ef, BOOL bReportEveryTime, Box3f &boxOut);
  // Advances and draws the particles of one instance; grows the box by
  // every particle drawn. TRUE when something was drawn.
  virtual BOOL UpdateAndRender(CEffectInstance &ei, CParticleEffectInstance &pei, Box3f &boxAbs,
                               const QuatVect &qvPlacement, const Vector3f &vVelocity, BOOL bEmitting,
                               BOOL bVelocityValid, FLOAT fDistance);
  virtual BOOL HasCustomFading(void);
  virtual FLOAT CustomFade(FLOAT fFade, FLOAT fDistance);
  virtual FLOAT GetVisibleDistance(FLOAT fStretch);
  // Past emitter placements, 0.05 s apart, that the instance must keep.
  virtual INDEX GetPlacementsToRecord(void);
  // Seconds after the effect's start until which it can have particles.
  virtual FLOAT GetExistanceTime(EffectLifeType fxlt, FLOAT fLifeTime);
  // The name, followed by " (inactive)" when not active.
  virtual CString GetDisplayName(void);
  virtual ULONG GetOccupiedMemory(void);
  virtual void CheckSettings(CEffect &ef);
  virtual INDEX GetParticleCount(CParticleEffectInstance &pei);
  virtual BOOL OnEdit(void);
  // The upgrade of old files (below version 7 the legacy rendering
  // settings become a "Plain" material).
  virtual void OnAfterRead(void);
  virtual void Rebake(CEffect &ef);
  virtual void BakeIfNeeded(CEffect &ef);

  // Readies the particle arrays for this particle effect's quads: its
  // material and modifiers set up, the scene's batch offered when it is
  // batched, and the frame table of its texture made.
  void SetUpParticleDrawing(void);
  // The frames of its texture's sheet as the frame table holds them: one
  // for a sheet without columns or rows or of too many frames.
  INDEX GetFrameCount(void) const;
  // The frame of that sheet shown seconds into the particle effect, offset
  // by some frames: one frame a frame period, wrapping. A period that is
  // not above 0 or not finite leaves the frames where they start.
  INDEX GetFrameAt(FLOAT fSeconds, INDEX iOffset) const;
  // A count read from content: below 0 it counts as 0, past the cap as
  // the cap.
  static INDEX GetContentCount(INDEX ct, INDEX ctMax) { return ct < 0 ? 0 : ct > ctMax ? ctMax : ct; }

  // Reflection hooks: after a read, after an edit.
  void mdPostRead(void) { OnAfterRead(); }
  void mdPostChange(void) { OnEdit(); }
  CString mdGetName(void) { return GetDisplayName(); }
};

// A new "Plain" material (of "Bin/Shaders.module") for particles stored
// with the legacy rendering settings: their blend type, alpha test and
// threshold, both sides drawn, the texture bound to "Texture" and the
// colours to "Colors".
CShaderPreset *pfxNewPlainMaterial(const CParticlesRendering &pr, CTexture *ptxTexture);
