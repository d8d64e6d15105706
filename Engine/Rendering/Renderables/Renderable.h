#pragma once
// CRenderable: the aspect of an entity that can be seen, base of every
// drawable kind. An activated renderable is registered in the current
// world's rendering domain (and classified by its visibility domain); while
// a view is collected the view asks it for its render commands through
// CollectVisibleRenderCommands, which filters by flags and mirror level and
// then calls the kind's CollectRenderCommands.
//
//   class CBoxRenderable : public CRenderable {
//     Box3f GetBoundingBox(void) const override { return br_box; }
//     CObjRenCmd *CollectRenderCommands(void) override {
//       return CreateObjRenCmd(1000.0f, 0.0f, TRUE);  // null when culled
//     }
//   };
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/World/Aspects/Aspect.h"

class CRenCmd;
class CObjRenCmd;
class CObjShdCmd;
class CEfxRenCmd;
class COcclusionTestRenCmd;
class CShadowBufferCmd;
class CVisSectorList;
class CVisibilityDomain;
class CRenderingDomain;
class CRenderable;
class CViewRenCmd;

// RenderableAspectFlags: the bits renderables add to as_ulFlags (the low
// ones are the aspect's AspectFlags).
enum RenderableAspectFlags : ULONG {
  ASF_VIS_UNLIT = 0x200UL,                // classified into sectors of which none is lit
  ASF_VIS_DONT_CLASSIFY = 0x400UL,        // kept in the persistent list instead of classified
  ASF_VIS_PERSISTENTMARK = 0x800UL,       // is in that list
  ASF_AMBIENT_SHADOW = 0x1000UL,
  ASF_DYNAMIC_DECALS = 0x2000UL,
  ASF_OCCLUDED_FROM_LIGHT = 0x4000UL,
  ASF_CHILD_RENDERABLE = 0x8000UL,        // drawn through a parent; not in the grid
  ASF_INVISIBLE = 0x10000UL,              // never collected
  ASF_IN_EDIT_MODE = 0x20000UL,           // culling always accepts it
  ASF_VIS_NOCULLING = 0x40000UL,
  ASF_PARENT_RENDERABLE = 0x80000UL,      // lists children through CollectChildRenderables
  ASF_HIGH_PRIORITY = 0x100000UL,         // every view collects it without visibility tests
  ASF_EDITOR_RENDERABLE = 0x200000UL,     // collected only in the editing mode
  ASF_VIS_CONDITIONAL = 0x400000UL,       // collected only when its owner agrees
  ASF_OCCLUSION_CULLING = 0x800000UL,     // may get an occlusion test
  ASF_VIS_COLLECTED = 0x1000000UL,
  ASF_CAST_SHADOW = 0x2000000UL,
  ASF_IGNORE_DIST_LIGHTS = 0x4000000UL,
  ASF_IGNORE_AVATAR = 0x8000000UL,        // not drawn in its owner's own view
  ASF_EXPORT_TO_GI = 0x10000000UL,
  ASF_VIS_HOLDER_SCANNED = 0x20000000UL,
  ASF_NOTIFY_ON_RENDERED = 0x40000000UL,  // drawing tells the owner (CEntity::OnRendered)
  ASF_VIS_SECTOR_HOLDER = 0x80000000UL,
};

// The lowest mirror level of a view that draws a renderable.
enum MirrorLevel : INDEX {
  ML_NOTHING = 0,
  ML_BACKGROUND = 1,
  ML_ARCHITECTURE = 2,
  ML_DESTRUCTABLES = 3,
  ML_CHARACTERS = 4,
  ML_EFFECTS = 5,
  ML_EVERYTHING = 100,
};

class CRenderable : public CAspect {
public:
  INDEX re_iEntry = -1;             // id in the world's renderable grid; -1 while not in it
  INDEX re_iFirstNodeLink = -1;     // first link in the visibility domain's node lists
  INDEX re_iLightCache = -1;        // record in the rendering domain's light-cache pool
  CVisSectorList *re_pvslCustom = nullptr;  // owned; made only by SetRenderingGroup
  MirrorLevel re_mlMirrorLevel = ML_EVERYTHING;
  // Not reflected: stands for the renderable in keys and CRCs; from the
  // program-wide serial counter, never reused in a run.
  ULONG re_ulSerial = 0;
  // Not reflected: the domains it registered with (null while in none), so
  // that it leaves those even when another world is current by then.
  CRenderingDomain *re_prdDomain = nullptr;
  // Not reflected: where the visibility domain's persistent list last held
  // it, so that a moving persistent renderable finds itself there at once;
  // only a hint, checked against the list.
  INDEX re_iPersistent = -1;
  CVisibilityDomain *re_pvdDomain = nullptr;

  // Sets ASF_OCCLUSION_CULLING and takes a serial number.
  CRenderable();
  // Returns its light-cache record, leaves the world's domains and frees
  // its sector list.
  ~CRenderable() override;

  // ---- the aspect's operations
  // Forgets the grid id and registers again.
  void Reactivate(void) override;
  // Clears the per-frame visibility marks, then the aspect's computation.
  void UpdateAbsolutePlacement(void) override;
  // The aspect's activation, then EnterWorld.
  void Activate(void) override;
  // Keeps the grid and the visibility classification in step and drops the
  // light cache, then moves the child aspects.
  void OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew) override;

  // ---- the renderable's operations, in slot order
  virtual FLOAT GetCullDistance(void) const;          // 1000000
  virtual Box3f GetCullingBox(void) const;            // the bounding box
  virtual Box3f GetCullingBoxAbs(void) const;         // the absolute bounding box
  virtual Box3f GetBoundingBox(void) const = 0;       // in the renderable's space
  // The bounding box through the absolute placement, axis-aligned.
  virtual Box3f GetBoundingBoxAbs(void) const;
  // Both boxes are the bounding box; pvRenderParams may be null.
  virtual void GetLightingBoxes(CObjRenCmd *porc, Box3f &boxA, Box3f &boxB, void *pvRenderParams);
  // The command that draws it in the view being collected, or null.
  virtual CObjRenCmd *CollectRenderCommands(void);
  // Its caster for a shadow pass (pfDepthRange: the pass's near and far
  // depth), or null; null here.
  virtual CRenCmd *CreateShadowCommand(CShadowBufferCmd *psbc, const FLOAT *pfDepthRange);
  // pfDepthRange: the near and far depth of the pass's cascade.
  virtual void RenderDepth(FLOAT fLODDistance, FLOAT fFadeDistance, const FLOAT *pfDepthRange, BOOL bShadow);
  // The instances are the object commands (depth prepass) or the caster
  // commands (shadow passes) of a run of equal renderables.
  virtual void RenderDepthInstanced(FLOAT fLODDistance, const FLOAT *pfDepthRange, BOOL bShadow, const Box3f &box,
                                    CDynamicContainer<CRenCmd> &crcInstances);
  // Colour != 0: the box's edges in that colour. Colour 0: the box solid
  // with colour writes off, for the command's pending occlusion query.
  virtual void RenderBoundingBox(CObjRenCmd *porc, COLOR col);
  // The hit distance of the current pick ray; 0 for no hit.
  virtual FLOAT TestRay(void) = 0;
  virtual void RenderAtPlacement(void);
  virtual void UpdatePlacementModifiers(void);
  // A command is about to draw a renderable flagged ASF_NOTIFY_ON_RENDERED:
  // its placement modifiers catch up, and its owner hears it was drawn.
  void NotifyRendered(void);
  virtual CString GetDescription(void) const;         // "None"
  virtual Vector3f GetAmbientBias(void) const;        // (0, 0, 0)
  // Called by the visibility domain after it classified the renderable.
  virtual void UpdateReflectionPortals(void);
  virtual void Hide(void);                            // sets ASF_INVISIBLE
  virtual void Show(void);                            // clears ASF_INVISIBLE
  virtual void CollectChildRenderables(CDynamicContainer<CRenderable> &creChildren);
  virtual void Render(CObjRenCmd *porc);
  virtual void RenderInstanced(FLOAT fLODDistance, const Box3f &box, CDynamicContainer<CRenCmd> &crcInstances);
  virtual void RenderEffect(CRenCmd *prc);
  // The editor asks a renderable that shows derived data (a navigation
  // mesh) to make that data again; nothing for the others.
  virtual void RequestRebuild(void);

  // ---- non-virtual
  // Registers with the current world's rendering and visibility domains.
  void EnterWorld(void);
  // Leaves both; harmless when not registered.
  void LeaveWorld(void);
  // The view's entry for one candidate: null when its flags, the viewer
  // entity (renGetViewerEntity) or the view's maximum mirror level keep it
  // out, else what CollectRenderCommands answers (with ren_bNestedView
  // cleared for the call).
  CObjRenCmd *CollectVisibleRenderCommands(const CViewRenCmd &vrc);
  // An object command from the frame arena for the view being built, culled
  // against the distances; null when culled.
  CObjRenCmd *CreateObjRenCmd(FLOAT fMaxDistance, FLOAT fMinDistance, BOOL bBoxDistance);
  // A caster command of the renderable for the shadow buffer (see
  // CObjShdCmd::Initialize), from the frame arena; null when the arena is
  // out of memory.
  CObjShdCmd *CreateObjShdCmd(CShadowBufferCmd *psbc, const FLOAT *pfDepthRange, BOOL bBoxDistance);
  // An effect command for the view being built, placed by effect culling;
  // null when the viewer is outside the bounding box.
  CEfxRenCmd *CreateEfxRenCmd(void);
  // The occlusion test of an object command, or null (then any pending
  // query of the object in the view is freed).
  COcclusionTestRenCmd *AddOcclusionTest(CObjRenCmd *porc);
  // Empty text drops the sector list; other text sets it (making the list).
  void SetRenderingGroup(const CString &strSectors);
  // The same, under the name of the entities' "Custom visibility sectors".
  void SetCustomVisSectors(const CString &strSectors) { SetRenderingGroup(strSectors); }

  // ---- lights (Lights/LightCaches.cpp)
  // The key of the set of lights that touch it: fills its light-cache
  // record on the first call after a release (or every frame with
  // ren_bRecacheLightsEveryFrame), else answers the cached key. For
  // renderables that draw lit surfaces.
  ULONG CollectLights(CObjRenCmd *porc);
  // Hands the cached lights to the shader state; without a record the state
  // is reset so that no light is given.
  void GiveLightsToShader(void);
  // Gives its record back to the pool; harmless without one.
  void ReleaseLightCache(void);

  // A read or copied renderable is in no domain or grid of this run.
  void mdPostRead(void);
  void mdPostCopy(void);

  BOOL IsHidden(void) const { return (as_ulFlags & ASF_INVISIBLE) != 0; }
  BOOL IsInDomain(void) const { return (as_ulFlags & ASF_ADDEDTODOMAIN) != 0; }
};

// The renderable's sector list through the visibility domain (which may be
// null: the list lives on the renderable); a renderable already classified
// is linked again by its new list.
void renSetRenderingGroup(CVisibilityDomain *pvd, CRenderable *pre, const CString &strSectors);

// The box at the placement, drawn solid with colour writes off (only depth
// and a pending occlusion query see it); the device's colour mask is put
// back after.
void renDrawBoxDepthOnly(const Matrix34f &mPlacement, const Box3f &box);

// The editing mode: editor renderables are collected only while it is on.
BOOL renIsEditingMode(void);
void renSetEditingMode(BOOL bOn);

// The editor pick window shared by every editor pick test: a hit counts when
// its distance lies strictly between the minimum and the best so far, and
// then becomes the best (renAcceptPickHit). They are the minimum and the
// nearest of the editor's pick ray (EditorPickRay.h), so that tests made
// through either name share one window.
extern FLOAT &ren_fPickMinDistance;   // 0 at start
extern FLOAT &ren_fPickBestDistance;  // 3e38 at start

// Set while mirror and background commands collect their child views;
// cleared around each renderable's own collection.
extern BOOL ren_bNestedView;
