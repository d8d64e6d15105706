#pragma once
// The cube background: a sky cube around the level whose six faces come
// from a cube texture set (Engine/Rendering/Renderables/Simple/CubeFaceTextures.h) or from a skylight generator
// baked from the sun's position. While it is the active background of its
// range it owns a background viewer inside it, through which views in that
// range see it; activating it deactivates every overlapping background and
// viewer. It never steps.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CCubeRenderable;
class CSimpleBackgroundViewerRenderable;
class CSkylightBakerRenderable;
class CSkylightGenerator;
class CTexture;

// The range drawn for debugging.
#define CBG_RANGE_COLOR 0x407F7FFFUL
// What the view of a background reaches, of the cube's half size: a little
// beyond its corners.
#define CBG_VIEWER_DISTANCE_FACTOR 1.74f
// The range a background or viewer serves unless told otherwise.
#define CBG_DEFAULT_RANGE Box3f(-1000000.0f, -1000000.0f, -1000000.0f, 1000000.0f, 1000000.0f, 1000000.0f)

class CCubeBackgroundProperties : public CBaseProperties {
public:
  Ptr<CTexture> ep_ptxTexture;                     // one face of the set
  Color3f ep_vcolModulate = Color3f(1, 1, 1);
  Color3f ep_vcolRenModulate = Color3f(1, 1, 1);
  FLOAT ep_fGIInfluenceLimit = 10000.0f;
  FLOAT ep_fSize = 64.0f;
  FLOAT ep_fViewerY = 0.0f;                        // the viewer's height above the placement
  FLOAT ep_fBelowHorizon = 1.0f;                   // 0..1
  BOOL ep_bUseFloor = TRUE;
  BOOL ep_bActive = TRUE;
  Handle<CEntityProperties> ep_hepSun;             // the generator's sun; else the first distant light
  Ptr<CSkylightGenerator> ep_psgSkylightGenerator; // when set, the faces are the generator's
  Box3f ep_boxActiveRange = CBG_DEFAULT_RANGE;

  CCubeBackgroundProperties() = default;
  CCubeBackgroundProperties(const CCubeBackgroundProperties &) = delete;
  CCubeBackgroundProperties &operator=(const CCubeBackgroundProperties &) = delete;
  ~CCubeBackgroundProperties() override;
  CDataType *mdGetDataType(void) const override;
  // FLOATs that are no numbers take their defaults; the below-horizon part
  // is kept within 0..1.
  void mdPostRead(void) override;
  // The cube of the size around the placement.
  Box3f GetEditorBox(void) override;
  // Always.
  BOOL IsImportant(void) override;
};

class CCubeBackgroundEntity : public CBaseEntity {
public:
  CCubeRenderable *en_pre = nullptr;                             // owned
  CSimpleBackgroundViewerRenderable *en_pbvViewer = nullptr;     // owned, while active
  CSkylightBakerRenderable *en_psbreSkylightBaker = nullptr;     // owned, with a generator
  QuatVect en_qvPlacement = QuatVect::Identity();
  FLOAT en_fSize = 64.0f;
  FLOAT en_fViewerY = 0.0f;
  BOOL en_bActive = FALSE;
  Box3f en_boxActiveRange = CBG_DEFAULT_RANGE;

  CCubeBackgroundEntity() = default;
  CCubeBackgroundEntity(const CCubeBackgroundEntity &) = delete;
  CCubeBackgroundEntity &operator=(const CCubeBackgroundEntity &) = delete;
  ~CCubeBackgroundEntity() override;
  CDataType *mdGetDataType(void) const override;
  // The cube, its baker and its viewer.
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  // The cube (and the baker of a generator) from the properties; an active
  // background takes over its range.
  void OnCreate(CEntityProperties *pep) override;
  // The generator gets its sun's placement.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // A background that the running game keeps takes over its range.
  void CheckSpawnFlags(void) override;
  // The cube's placement; the identity without one.
  void GetPlacement(QuatVect &qvPlacement) const override;
  // The active range, for debugging.
  void RenderDebugTranslucent3D(void) override;
  void OnShutDown(void) override;
  void OnBoot(void) override;

  // Script command: becomes the active background of its range.
  void Activate(void);
  // The viewer inside the cube; nothing when there is one.
  void CreateBackgroundViewer(void);
  // Destroys the viewer renderable.
  void DeleteBackgroundViewer(void);
};

// The generator of the properties takes the sun's placement: that of the
// sun the properties name, else that of the current world's first distant
// light; without either it keeps its angles.
void bgSetSkylightSun(CCubeBackgroundProperties *pcbp);
