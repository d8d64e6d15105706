#pragma once
// The light-cache record of one lit renderable: the lights that touch it,
// found through the light grid and each light's precise test, and the key
// of that light set. Records live in the rendering domain's pool and are
// selected by the renderable's re_iLightCache; CRenderable::CollectLights
// fills them, GiveLightsToShader hands them to the shader state and light
// sources release the records they invalidate.
//
// The lights are held by weak handle: a light destroyed while a record still
// names it resolves to null, is skipped when the lights are given to the
// shader, and its record is released.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Memory/Handle.h"

class CLightSource;
class CRenderable;

class CLightList {
public:
  CStaticStackArray<Handle<CLightSource>> ll_ahlsLights;  // weak
  CRenderable *ll_prRenderable = nullptr;  // the owner; null while free
  INDEX ll_iFrameStamp = -1;               // device frame counter when filled
  // CRC-32 over the kept lights' serial numbers, folded from the last light
  // to the first and complemented; 0 when the domain has no lights.
  ULONG ll_ulKey = 0;

  CLightList() { ll_ahlsLights.SetAllocationStep(16); }
  // Back to the state of a fresh record (keeps the list's capacity).
  void Clear(void);
};

// Fills the record for a box at a placement: stamps it, queries the current
// world's light grid with the world box (active lights only, distant ones
// too unless bNoDistant), keeps the lights whose precise test accepts the
// oriented box and folds their serials into the key, from the last light
// to the first. Answers the key.
ULONG renCollectLights(CLightList &ll, const Matrix34f &mPlacement, const Box3f &box, CRenderable *pre,
                       BOOL bNoDistant);
// The serial-number CRC of lights in the order given, last to first,
// complemented (the light-set key of that list).
ULONG renLightSetKey(const CDynamicContainer<CLightSource> &cLights);
// Resets the shader light state, then lets every light of the record that
// still exists give itself to the shader, in list order. Answers FALSE when
// a light of the record was gone (the record must then be released).
BOOL renGiveLightsToShader(const CLightList &ll);

// A hook that, when installed, receives the record and does all the work
// of GiveLightsToShader.
typedef void (*FGiveLightsHook)(const CLightList &ll);
extern FGiveLightsHook ren_pGiveLightsHook;

// Lights are recollected every frame (testing aid).
extern BOOL ren_bRecacheLightsEveryFrame;
