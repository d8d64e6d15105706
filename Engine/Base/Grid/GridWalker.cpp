#include "Engine/Base/Grid/GridWalker.h"
#include <cfloat>
#include <cmath>
#include <cstring>

CGridWalker::CGridWalker()
  : gw_fExtentLeft(FLT_MAX), gw_fExtentRight(FLT_MAX), gw_fExtentUp(FLT_MAX), gw_fExtentDown(FLT_MAX) {}

void CGridWalker::Setup(const Vector3f &v0, const Vector3f &v1) {
  const Vector3f &vTop = v0.y <= v1.y ? v0 : v1;
  const Vector3f &vBottom = v0.y <= v1.y ? v1 : v0;
  const FLOAT fHeight = vBottom.y - vTop.y;
  const FLOAT fFirst = std::ceil(vTop.y - 0.5f);
  const FLOAT fEnd = std::ceil(vBottom.y - 0.5f);
  gw_iRow = (INDEX)fFirst;
  gw_ctCount = (INDEX)(fEnd - fFirst);
  if (!(fHeight > 0.0f) || gw_ctCount <= 0) {
    gw_ctCount = 0;
    gw_fStepX = gw_fStepDepth = 0.0f;
    gw_fX = vTop.x;
    gw_fDepth = vTop.z;
  } else {
    gw_fStepX = (vBottom.x - vTop.x) / fHeight;
    gw_fStepDepth = (vBottom.z - vTop.z) / fHeight;
    const FLOAT fOffset = (fFirst + 0.5f) - vTop.y;
    gw_fX = vTop.x + gw_fStepX * fOffset;
    gw_fDepth = vTop.z + gw_fStepDepth * fOffset;
  }
  ULONG ulBits;
  memcpy(&ulBits, &gw_fStepX, sizeof(ulBits));
  gw_ulStepSign = ulBits & 0x80000000UL;
}

void CGridWalker::Step(void) {
  gw_ctCount--;
  gw_iRow++;
  gw_fX += gw_fStepX;
  gw_fDepth += gw_fStepDepth;
}

INDEX CGridWalker::WalkPair(CGridWalker &gwA, CGridWalker &gwB, FGridSpan pfSpan, void *pvUser) {
  if (gwA.gw_iRow != gwB.gw_iRow) return 0;
  const INDEX ctRows = gwA.gw_ctCount < gwB.gw_ctCount ? gwA.gw_ctCount : gwB.gw_ctCount;
  for (INDEX i = 0; i < ctRows; i++) {
    const INDEX iRow = gwA.gw_iRow;
    const BOOL bAFirst = gwA.gw_fX <= gwB.gw_fX;
    const CGridWalker &gwLeft = bAFirst ? gwA : gwB;
    const CGridWalker &gwRight = bAFirst ? gwB : gwA;
    // Columns whose centres lie in [left x, right x).
    FLOAT fFirst = std::ceil(gwLeft.gw_fX - 0.5f);
    FLOAT fLast = std::ceil(gwRight.gw_fX - 0.5f) - 1.0f;
    const FLOAT fSpan = gwRight.gw_fX - gwLeft.gw_fX;
    const FLOAT fDepthStep = fSpan > 0.0f ? (gwRight.gw_fDepth - gwLeft.gw_fDepth) / fSpan : 0.0f;
    fFirst = std::fmax(fFirst, -gwA.gw_fExtentLeft);
    fLast = std::fmin(fLast, gwA.gw_fExtentRight);
    const BOOL bRowInside = (FLOAT)iRow >= -gwA.gw_fExtentUp && (FLOAT)iRow <= gwA.gw_fExtentDown;
    // Columns are INDEX: a span the clip leaves wider than that is cut there.
    fFirst = std::fmax(fFirst, -2.0e9f);
    fLast = std::fmin(fLast, 2.0e9f);
    if (bRowInside && fFirst <= fLast) {
      const FLOAT fDepth = gwLeft.gw_fDepth + fDepthStep * ((fFirst + 0.5f) - gwLeft.gw_fX);
      pfSpan(pvUser, iRow, (INDEX)fFirst, (INDEX)fLast, fDepth, fDepthStep);
    }
    gwA.Step();
    gwB.Step();
  }
  return ctRows;
}
