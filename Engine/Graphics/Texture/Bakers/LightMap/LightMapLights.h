#pragma once
// The lights of a light-map bake: found through the current world's light
// grid, filtered by their influence boxes, and drawn into the light map.
// Also the rain effects' overhead-depth block, which a bake frees so that it
// is rebuilt from the baked scene.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CLightSource;
class CTextureBakerLightMap;
struct SBakeTarget;

// Appends the current world's lights whose grid cells touch the box;
// nothing without a world or an empty box.
void texCollectLightMapLights(CDynamicContainer<CLightSource> &cplsLights, const Box3f &boxModel);
// Lets each light whose absolute influence box overlaps the model's box
// draw into the light map: the others first, the dark lights last, each
// group in the order given.
void texDrawLightsIntoLightMap(const CDynamicContainer<CLightSource> &cplsLights, const Box3f &boxModel,
                               SBakeTarget &bt, CTextureBakerLightMap &tblm);

// The overhead depth the rain effects read: a block of floats over a
// horizontal rectangle, and its bounds (16 bytes). Rain fills it on demand.
struct SDepthReadback {
  FLOAT *dr_pfDepths = nullptr;   // memAlloc'ed
  Box2f dr_boxBounds = {0.0f, 0.0f, 0.0f, 0.0f};
};
SDepthReadback &texGetDepthReadback(void);
// Frees the block and zeroes the bounds.
void texReleaseDepthReadback(void);
