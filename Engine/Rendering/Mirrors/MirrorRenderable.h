#pragma once
// Mirrors: a rectangular surface whose shader shows what a second camera
// sees. While a view is collected the mirror makes one CMirrorRenCmd per
// frame; when the view submits it the command builds up to two child views
// (Engine/Rendering/Mirrors/MirrorRenCmd.h): the parent's camera reflected
// in the mirror plane, drawn into the reflection texture, and the parent's
// camera clipped to what lies behind the mirror, drawn into the refraction
// texture. A mirror that names a portal marker looks out of the marker's
// place instead.
//
// The mirror faces along its local -z axis; its box is mr_vSize centred on
// its origin. Placing one in code (a wall mirror facing +x, at x = 4):
//
//   CMirrorRenderable *pmr = new (mdTypeOf<CMirrorRenderable>()) CMirrorRenderable;
//   pmr->mr_vSize = Vector3f(2, 2, 0);
//   pmr->mr_ptxReflection = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture;
//   pmr->mr_fReflectionQuality = 1.0f;
//   pmr->mr_fMaxDistance = 100.0f;
//   // Facing -x (heading 90 degrees): seen from the room at x < 4.
//   pmr->SetAbsolutePlacement(QuatVect(mthAnglesToQuaternion(Vector3f(1.5707963f, 0, 0)), Vector3f(4, 1, 0)));
//   pmr->Activate();
//
// (Tests/Support/TestMirrors.h places one by its position and normal.)
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/PlatformFlags.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Geometry/Plane.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"

class CTexture;

// Sort key of mirror commands.
#define REN_MIRROR_SORT_KEY 0x80008UL


// The highest mirror level drawn in a mirror's views on the platforms of
// the mask.
class CPlatformMirrorLevel {
public:
  ULONG pml_ulPlatform = 0xFFFFFFFFUL;     // EPlatform bits; a new entry holds on every platform
  MirrorLevel pml_mlMirrorLevel = ML_EVERYTHING;
};

// A marker that gives a portal mirror the place its views look out of.
class CPortalMarkerRenderable : public CRenderable {
public:
  CDataType *mdGetDataType(void) const override;
  Box3f GetBoundingBox(void) const override;   // -0.55 .. 0.55 on every axis
  CObjRenCmd *CollectRenderCommands(void) override { return nullptr; }
  FLOAT TestRay(void) override { return 0.0f; }
};

class CMirrorRenderable : public CRenderable {
public:
  Vector3f mr_vSize = Vector3f(1, 1, 0);
  Ptr<CTexture> mr_ptxReflection;          // canvas texture of the reflection view
  Ptr<CTexture> mr_ptxRefraction;          // canvas texture of the refraction view
  FLOAT mr_fReflectionQuality = 1.0f;      // canvas size relative to the parent view's
  Handle<CRenderable> mr_hrePortalMarker;  // empty for a plain mirror
  ULONG mr_ulVisibilityAge = (ULONG)-1;    // the domain's build age of the reflection portals
  CStaticStackArray<VisPolyLocator> mr_avplReflPortals;
  FLOAT mr_fMaxDistance = 1000.0f;         // cull distance of the mirror command
  CStaticStackArray<CPlatformMirrorLevel> pml_apmlPlatformMirrorLevels;
  // Not reflected: the frame in which the mirror last made its command.
  INDEX mr_iFrameNumber = -1;

  // Mirror level ML_EVERYTHING.
  CMirrorRenderable();
  // Clears the reflection portals.
  ~CMirrorRenderable() override;
  CDataType *mdGetDataType(void) const override;

  Box3f GetBoundingBox(void) const override;
  FLOAT TestRay(void) override { return 0.0f; }
  // The mirror command, or null: mirrors off, already made this frame, the
  // viewer behind a plain mirror, or culled.
  CObjRenCmd *CollectRenderCommands(void) override;
  // The surface, sampling the reflection (or refraction) canvas at the
  // pixel's place in the parent view.
  void Render(CObjRenCmd *porc) override;
  // Rebuilds the reflection portals from the sectors the mirror is linked to.
  void UpdateReflectionPortals(void) override;
  // Clears VPF_MIRROR of the listed portals while they are still the
  // domain's, then empties the list.
  void ClearReflectionPortals(void);
  // The first platform entry with the running platform's bit, plus the
  // bias, clamped to 0 .. 100; 100 when no entry matches.
  INDEX GetMaxMirrorLevel(void) const;

  // The settings an owner hands over; a shown mirror is classified again
  // when its box changes.
  void SetSizeAndTextures(const Vector3f &vSize, CTexture *ptxReflection, CTexture *ptxRefraction);
  void SetMaxDistance(FLOAT fMaxDistance) { mr_fMaxDistance = fMaxDistance; }
  // Copies the list.
  void SetPlatformMirrorLevels(const CStaticStackArray<CPlatformMirrorLevel> &apml);
  // Null makes a plain mirror.
  void SetPortalMarker(CRenderable *preMarker) { mr_hrePortalMarker = preMarker; }
  // The marker of a portal mirror; null for a plain mirror.
  CRenderable *GetPortalMarker(void) const;
  // The mirror plane in world space: local normal (0, 0, -1) through the
  // origin, carried by the absolute placement; the viewer side is positive.
  Plane4f GetMirrorPlane(void) const;
};

// The command of a mirror in one view; its Submit builds the child views.
class CMirrorRenCmd : public CObjRenCmd {
public:
  void Submit(void) override;
};
