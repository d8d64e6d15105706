/*
 * Forwards model drawing to a single registered function, so callers need not know the renderer,
 * and skips the draw while none is registered.
 */
#include "Engine/Model/ModelRendering.h"

namespace {
FModelRenderer _pfModelRenderer = nullptr;
}  // namespace

void mdlRenderModel(CModelInstance *pmi, const Matrix34f &mPlacement, FLOAT fLODDistance) {
  if (pmi == nullptr || _pfModelRenderer == nullptr) return;
  _pfModelRenderer(pmi, mPlacement, fLODDistance);
}

FModelRenderer mdlSetModelRenderer(FModelRenderer pfRenderer) {
  const FModelRenderer pfOld = _pfModelRenderer;
  _pfModelRenderer = pfRenderer;
  return pfOld;
}
