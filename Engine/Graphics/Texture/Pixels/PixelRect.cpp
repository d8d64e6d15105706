#include "Engine/Graphics/Texture/Pixels/PixelRect.h"
#include <cstring>

static BOOL IsInsideImage(const PixelRect &rc, PIX pixW, PIX pixH) {
  return rc.pr_x0 >= 0 && rc.pr_y0 >= 0 && rc.pr_x0 <= rc.pr_x1 && rc.pr_y0 <= rc.pr_y1 && rc.pr_x1 <= pixW &&
         rc.pr_y1 <= pixH;
}

BOOL texCopyPixelRect(const ULONG *pulSource, PIX pixSourceW, PIX pixSourceH, ULONG *pulTarget, PIX pixTargetW,
                      PIX pixTargetH, const PixelRect &rcSource, const PixelRect &rcTarget) {
  if (pulSource == nullptr || pulTarget == nullptr) return FALSE;
  if (!IsInsideImage(rcSource, pixSourceW, pixSourceH) || !IsInsideImage(rcTarget, pixTargetW, pixTargetH)) {
    return FALSE;
  }
  const PIX pixW = rcSource.pr_x1 - rcSource.pr_x0;
  const PIX pixH = rcSource.pr_y1 - rcSource.pr_y0;
  if (pixW != rcTarget.pr_x1 - rcTarget.pr_x0 || pixH != rcTarget.pr_y1 - rcTarget.pr_y0) return FALSE;
  for (PIX y = 0; y < pixH; y++) {
    const ULONG *pulFrom = pulSource + (SQUAD)(rcSource.pr_y0 + y) * pixSourceW + rcSource.pr_x0;
    ULONG *pulTo = pulTarget + (SQUAD)(rcTarget.pr_y0 + y) * pixTargetW + rcTarget.pr_x0;
    memcpy(pulTo, pulFrom, (size_t)pixW * sizeof(ULONG));
  }
  return TRUE;
}
