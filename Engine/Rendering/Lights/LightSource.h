#pragma once
// CLightSource: the aspect through which an entity emits light. An activated
// light registers in the current world's rendering domain and its light
// grid; every activation and move drops the light caches of the renderables
// in its box, so their next CollectLights sees the change. The kinds
// (distant, omni, spot, probe, streaks, ambient modulator) decide what they
// give to the shader of a lit object and which objects they reach.
//
//   COmniLightSource *pol = new (mdTypeOf<COmniLightSource>()) COmniLightSource;
//   pol->ls_fMaxRange = 10.0f;
//   pol->ls_boxInfluence = Box3f(-10, -10, -10, 10, 10, 10);
//   pol->SetAbsolutePlacement(qv);
//   pol->Activate();              // enters the current world's light grid
//
// Renderables keep lights by weak handle, so a light must live at the start
// of its own block (made with the reflection's new, as above). Main thread
// only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"

struct SBakeTarget;
class CTextureBakerLightMap;
class CShadowBufferCmd;
class CVisSectorList;
class CGenericAnimator;
class CRenderingDomain;

class CLightSource : public CAspect {
public:
  COLOR ls_colDiffuse = 0;        // packed colours of the light entity (for bakes)
  COLOR ls_colAmbient = 0;
  BOOL ls_bDarkLight = FALSE;     // negative contribution; a light-map bake draws it last
  BOOL ls_bNoShadows = FALSE;     // 0: takes part in shadow buffers
  BOOL ls_bLightMap = TRUE;       // also baked into light maps
  BOOL ls_bDynamic = TRUE;        // lights dynamically (is active)
  INDEX ls_iEntry = -1;           // id in the light grid; -1 while not in it
  Box3f ls_boxInfluence = Box3f::Empty();  // in the light's own space
  Color3f ls_vcolDiffuse = Color3f(0, 0, 0);  // linear colour given to shaders
  BOOL ls_bLinearFalloff = FALSE; // falls off linearly (for bakes)
  CVisSectorList *ls_pvslInitial = nullptr;  // owned; starts shadow passes' visibility
  Ptr<CGenericAnimator> ls_pgaGenericAnimator;  // its value scales ls_vcolDiffuse
  // Not reflected: this frame's shadow-buffer command (cleared when the
  // command is destroyed at the end of the frame).
  CShadowBufferCmd *ls_psbcShadowBuffer = nullptr;
  // Not reflected: frame until which a distant light's far cascade is
  // re-rendered every frame, and the world time its canvas was last made.
  INDEX ls_iFarRefreshFrame = 0;
  SQUAD ls_llRefreshTime = 0;
  // Not reflected: stands for the light in keys (light-set keys, leases);
  // from the program-wide serial counter.
  ULONG ls_ulSerial = 0;
  // Not reflected: the domain it registered with (null while in none), so
  // that it leaves that one even when another world is current by then.
  CRenderingDomain *ls_prdDomain = nullptr;

  CLightSource();
  // Drops the caches around it and leaves the domain (when a world is
  // current), then frees the sector list and the animator.
  ~CLightSource() override;

  // ---- the aspect's operations
  // Leaves its domain, then activates again.
  void Reactivate(void) override;
  // The aspect's activation, then registration and uncaching.
  void Activate(void) override;
  // Moves the grid entry, drops the caches around the new box, then moves
  // the children.
  void OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew) override;

  // ---- the light's operations, in slot order
  // Side of the shadow canvas in pixels: the larger of the influence box's
  // x and y extents times the frame's shadow density. Computed in floating
  // point and kept within 0 .. 0x7FFFFFFF before it becomes an integer.
  virtual INDEX GetShadowSize(void) const;
  virtual Box3f GetInfluenceBox(void) const;     // ls_boxInfluence
  // The influence box through the absolute placement, axis-aligned.
  virtual Box3f GetInfluenceBoxAbs(void) const;
  // Hands the light to the shader light state.
  virtual void GiveToShader(void) = 0;
  // Whether the light reaches the oriented box (absolute space).
  virtual BOOL IsInfluencing(const OBox3f &obox) const;
  virtual BOOL IsDistant(void) const { return FALSE; }
  virtual BOOL IsSpot(void) const { return FALSE; }
  virtual BOOL IsOmni(void) const { return FALSE; }
  virtual BOOL IsStreaks(void) const { return FALSE; }
  // Makes or updates this frame's shadow buffer for the view; nothing here.
  virtual void RequestShadowBuffer(INDEX iViewID);
  // Colour != 0: the outline of the light's volume for debugging; colour 0:
  // the volume solid for the pending occlusion query.
  virtual void RenderVolume(const Matrix34f &mPlacement, COLOR col);
  // Draws the light's static contribution into a light map being baked;
  // no kind draws anything yet.
  virtual void DrawIntoLightMap(SBakeTarget &bt, CTextureBakerLightMap &tblm);

  // ---- non-virtual
  // ls_bDynamic, and not (ls_bLightMap while ren_bPrebakedDynamicLights).
  BOOL IsActive(void) const { return ls_bDynamic && !(ls_bLightMap && ren_bPrebakedDynamicLights); }
  // Releases the light caches of the renderables (and their children) in
  // the current world inside the absolute influence box widened by 0.01.
  void UncacheLitRenderables(void);
  // The absolute placement as a matrix.
  Matrix34f GetPlacementMatrix(void) const { return as_qvAbsPlacement.ToMatrix(); }
  // The light's oriented influence box in absolute space.
  OBox3f GetInfluenceOBox(void) const;
  // ls_vcolDiffuse times the animator's current value when there is one.
  Color3f GetLightColor(void) const;

  void mdPostRead(void);
  void mdPostCopy(void);
};

// Releases every renderable's light cache in the current world.
void renUncacheAllLights(void);
// Script-callable: renUncacheAllLights.
void renUncacheLights(void);
// Change callback of ren_bPrebakedDynamicLights: marks the prebaked lights
// changed and releases every light cache.
void gfxOnChangePrebakedDynamicLights(void);
// Set when ren_bPrebakedDynamicLights changed; the light-map shaders read
// and clear it.
extern BOOL ren_bPrebakedLightsChanged;

// The axis-aligned box that holds the oriented box.
Box3f renOBoxToAbsBox(const OBox3f &obox);
// The oriented box of a local box at a placement: its centre through the
// placement, its half extents along the placement's axes.
OBox3f renMakeOBox(const Matrix34f &mPlacement, const Box3f &box);
