#pragma once
// The connection-quality look from outside bytes, and its bars for any ping
// and box, for the fuzz entry points and the tests that run their seeds. A
// look read from bytes becomes the current one for a few pings drawn on the
// dummy device; bytes taken as a ping, a box, a colour and the five ratios
// are drawn with a bar texture of the entry's own. Whatever the bytes, the
// bars are finite where they are drawn, and the previous look and device
// are put back.

#include "Engine/Rendering/Fuzz/FuzzDummyDevice.h"
#include "Network/Params/ConnectionQualityParams.h"
#include "Game/Menus/Widgets/Network/ConnectionQualityDrawing.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Graphics/GfxDevice.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Draws the ping into the box with the look current on a dummy device of
// 1280 x 720, after checking the bars it stands for.
inline void netFuzzDrawConnectionQuality(CConnectionQualityParams *pcqp, INDEX iPing, const Box2f &box, COLOR col) {
  Box2f aboxBars[4];
  if (menGetConnectionQualityBars(*pcqp, box, aboxBars)) {
    for (const Box2f &boxBar : aboxBars) {
      FUZZ_CHECK(std::isfinite(boxBar.x0) && std::isfinite(boxBar.y0) && std::isfinite(boxBar.x1) &&
                 std::isfinite(boxBar.y1));
      FUZZ_CHECK(boxBar.y1 == aboxBars[0].y1);
    }
  }
  const INDEX ctLit = menGetConnectionQualityLitBars(iPing);
  FUZZ_CHECK(ctLit >= 0 && ctLit <= 4 && (iPing < 0) == (ctLit == 0));
  Ptr<CConnectionQualityParams> pcqpBefore(netGetConnectionQualityParams());
  netSetConnectionQualityParams(pcqp);
  {
    SFuzzDummyDevice fdd;
    menDrawConnectionQuality(iPing, box.x0, box.y0, box.x1, box.y1, col);
    const FLOAT fWidth = hudGetConnectionQualityWidth(box.y1 - box.y0);
    FUZZ_CHECK(std::isfinite(fWidth));
  }
  netSetConnectionQualityParams(pcqpBefore.Get());
}

// Runs the bytes as a look; FALSE when they hold none.
inline BOOL netFuzzConnectionQualityParams(const uint8_t *pubData, size_t ctBytes) {
  Ptr<CConnectionQualityParams> pcqp(filFuzzReadObject<CConnectionQualityParams>(pubData, ctBytes));
  // Damaged files may name others to load: those loads end here.
  resRunPendingResourceTasks();
  if (pcqp.Get() == nullptr) return FALSE;
  for (INDEX iPing : {-1, 50, 150, 250, 350}) {
    netFuzzDrawConnectionQuality(pcqp.Get(), iPing, Box2f(0, 0, 200, 100), 0xFFFFFFFFUL);
  }
  return TRUE;
}

// The words the bars entry reads, in order; missing bytes count as 0.
struct SConnectionQualityFuzzWords {
  INDEX cqfw_iPing = 0;
  FLOAT cqfw_afBox[4] = {0, 0, 0, 0};
  COLOR cqfw_col = 0;
  FLOAT cqfw_afRatios[5] = {0, 0, 0, 0, 0};
};

// Runs the bytes as a ping, a box, a colour and the five ratios.
inline void netFuzzConnectionQualityBars(const uint8_t *pubData, size_t ctBytes) {
  SConnectionQualityFuzzWords cqfw;
  memcpy(&cqfw, pubData, ctBytes < sizeof(cqfw) ? ctBytes : sizeof(cqfw));
  Ptr<CConnectionQualityParams> pcqp(new (mdTypeOf<CConnectionQualityParams>()) CConnectionQualityParams);
  CStaticTexture *ptxBar = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptxBar->Initialize(8, 32, TXF_RGBA8, 0);
  pcqp->cqp_ptxStarFull = ptxBar;
  FLOAT *apfRatios[5] = {&pcqp->cqp_fStarSizeRatio, &pcqp->cqp_fStarWidthRatio, &pcqp->cqp_fStarSpacingRatio,
                         &pcqp->cqp_fSmallestHeightRatio, &pcqp->cqp_fEmptyTransparencyRatio};
  for (INDEX i = 0; i < 5; i++) *apfRatios[i] = cqfw.cqfw_afRatios[i];
  const FLOAT *af = cqfw.cqfw_afBox;
  netFuzzDrawConnectionQuality(pcqp.Get(), cqfw.cqfw_iPing, Box2f(af[0], af[1], af[2], af[3]), cqfw.cqfw_col);
}

// The seed of the look: the defaults with a small bar texture.
inline std::string netConnectionQualityParamsSeed(void) {
  Ptr<CConnectionQualityParams> pcqp(new (mdTypeOf<CConnectionQualityParams>()) CConnectionQualityParams);
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(2, 4, TXF_RGBA8, 0);
  pcqp->cqp_ptxStarFull = ptx;
  return filFuzzObjectBytes(mdTypeOf<CConnectionQualityParams>(), pcqp.Get());
}

// The seed of the bars: a ping of 150 in a box of 200 x 100, white, with
// the default ratios.
inline std::string netConnectionQualityBarsSeed(void) {
  SConnectionQualityFuzzWords cqfw;
  cqfw.cqfw_iPing = 150;
  const FLOAT afBox[4] = {0, 0, 200, 100}, afRatios[5] = {0.6f, 0.2f, 0.25f, 0.6f, 0.4f};
  memcpy(cqfw.cqfw_afBox, afBox, sizeof(afBox));
  memcpy(cqfw.cqfw_afRatios, afRatios, sizeof(afRatios));
  cqfw.cqfw_col = 0xFFFFFFFFUL;
  return std::string(reinterpret_cast<const char *>(&cqfw), sizeof(cqfw));
}
