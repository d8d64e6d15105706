#include "Engine/Rendering/Lights/ShadowSize.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include <algorithm>
#include <cmath>

INDEX renShadowSizeToInt(DOUBLE dSize) {
  // NaN fails the comparison and ends at 0 with the negatives.
  if (!(dSize > 0.0)) return 0;
  if (dSize >= 2147483647.0) return 0x7FFFFFFF;
  return (INDEX)dSize;
}

PIX renClampShadowSize(INDEX iSize) {
  const PIX pixMax = std::max<PIX>(ren_sfFrame.sf_iShadowBufferSize, 64);
  const PIX pixSize = std::clamp<PIX>(iSize, 64, pixMax);
  return std::max<PIX>(pixSize & ~7, 64);
}
