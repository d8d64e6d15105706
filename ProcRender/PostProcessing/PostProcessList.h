#pragma once
// The frame's list of post-processing parameter sets: effect volumes (and a
// simulation view's default) add their sets with a weight and a priority;
// the post-process handler blends the list when the frame is finished. The
// list is emptied at the end of every frame. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CDataType;
class CPostProcessParams;

// One entry of the frame list.
class CPostProcessingLayer {
public:
  FLOAT ppl_fWeight = 0.0f;
  FLOAT ppl_fPriority = 0.0f;
  CPostProcessParams *ppl_pppParams = nullptr;  // not owned; lives at least for the frame
  CDataType *mdGetDataType(void) const;
};

// Inserts a layer before the first one of greater priority (equal
// priorities keep their order of insertion).
void renAddPostProcessParams(FLOAT fWeight, FLOAT fPriority, CPostProcessParams *pppParams);
// The frame's layers, sorted by ascending priority.
const CStaticStackArray<CPostProcessingLayer> &renGetPostProcessLayers(void);
// Empties the list (the end of a frame).
void renClearPostProcessParams(void);
