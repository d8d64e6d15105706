#pragma once
// Fog volumes: a fog renderable is a box of coloured fog that draws nothing
// itself. A view that needs them builds one environment record per volume
// (renCollectFogVolumes), and each object command finds the record of the
// volume it lies in.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Rendering/Renderables/Renderable.h"

class CViewRenCmd;
struct SViewEnvironmentRecord;

// Counts the fog renderables alive (made, copied, destroyed), so that a
// view of a world without any skips looking for them among its renderables.
struct SFogRenderableCount {
  SFogRenderableCount();
  SFogRenderableCount(const SFogRenderableCount &);
  SFogRenderableCount &operator=(const SFogRenderableCount &) { return *this; }
  ~SFogRenderableCount();
};
// Fog renderables alive now.
INDEX renCountFogRenderables(void);

class CFogRenderable : public CRenderable {
public:
  SFogRenderableCount re_frcLive;  // not reflected
  Box3f re_boxInfluence = Box3f::Empty();
  Color4f re_vcolFog = Color4f(0, 0, 0, 0);
  FLOAT re_fDensity = 0.0f;
  FLOAT re_fGraduation = 0.0f;

  CDataType *mdGetDataType(void) const override;
  Box3f GetBoundingBox(void) const override { return re_boxInfluence; }
  FLOAT TestRay(void) override { return 0.0f; }
  // Fog volumes make no command.
  CObjRenCmd *CollectRenderCommands(void) override { return nullptr; }
  // The environment record of the volume; density and graduation are
  // raised to at least 0.001 and written back.
  void MakeEnvironmentRecord(SViewEnvironmentRecord &er);
};

// Builds the view's environment records while the fog-volume switch is on:
// from the visibility domain's fog slots when the view has visibility
// information (a slot whose volume is gone gives an empty record), else one
// per fog renderable among the rendering domain's root renderables.
void renCollectFogVolumes(CViewRenCmd &vrc, BOOL bVisible);
