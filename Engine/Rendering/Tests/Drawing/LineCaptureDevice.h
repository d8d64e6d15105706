#pragma once
// A device for tests that keeps the end points of the lines drawn.

#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <vector>

class CLineCaptureDevice : public CGfxDevice {
public:
  std::vector<Vector3f> ld_avEnds;
  const Vector3f *ld_pvPositions = nullptr;
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType, SLONG, INDEX) override {
    if (iStream == GFU_SSI_POS) ld_pvPositions = static_cast<const Vector3f *>(pv);
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ctPrimitives, INDEX) override {
    if (gp != GFX_LINES || ld_pvPositions == nullptr) return;
    for (INDEX i = 0; i < 2 * ctPrimitives; i++) ld_avEnds.push_back(ld_pvPositions[i]);
  }
};
