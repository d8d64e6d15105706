#pragma once
// The camera shaker: from its start time on, a shaker moves and rolls the
// camera of every view within its fall-off distance, with an intensity that
// falls off with the viewer's distance and dies away over time. Its command
// changes the view's placement when the view submits it and is never
// executed.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/Renderables/Renderable.h"

struct CShakingParams {
  FLOAT sp_fHotSpot = 10.0f;
  FLOAT sp_fFallOff = 50.0f;
  FLOAT sp_fDamping = 1.0f;
  FLOAT sp_fYIntensity = 0.01f;
  FLOAT sp_fZIntensity = 0.01f;
  FLOAT sp_fBIntensity = 1.0f;
  FLOAT sp_fYFreq = 9.0f;
  FLOAT sp_fZFreq = 8.0f;
  FLOAT sp_fBFreq = 10.0f;
  FLOAT sp_fConstIntensityPeriod = 0.0f;
};

class CShakerRenderable : public CRenderable {
public:
  CShakingParams sr_spShakingParams;
  Time sr_tmStartTime = Time{-1000 * TIM_ONESECOND};

  CDataType *mdGetDataType(void) const override;
  // A cube of half size sp_fFallOff around the renderable.
  Box3f GetBoundingBox(void) const override;
  FLOAT TestRay(void) override { return 0.0f; }
  // A shaker command once the start time has passed, culled at the
  // fall-off distance.
  CObjRenCmd *CollectRenderCommands(void) override;
};

class CShakerRenCmd : public CObjRenCmd {
public:
  // Shakes the parent view's placement.
  void Submit(void) override;
};

// The intensity of a shake for a viewer at that distance, t seconds after
// its start: 1 up to the hot spot, 0 from the fall-off on, then damped after
// the constant period (never strengthened by a damping below 0); 0 before
// the start.
FLOAT renShakeIntensity(const CShakingParams &sp, FLOAT fDistance, FLOAT fSeconds);
// The placement shaken as seen from a viewer at that distance, t seconds
// after the start.
Matrix34f renShakePlacement(const CShakingParams &sp, const Matrix34f &mView, FLOAT fDistance, FLOAT fSeconds);
