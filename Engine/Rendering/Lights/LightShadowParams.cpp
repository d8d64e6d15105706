/*
 * Reads the shadow canvas and parameters from a light's shadow-buffer command and answers defaults
 * when there is no command.
 */
#include "Engine/Rendering/Lights/LightShadowParams.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Rendering/Shadows/ShadowBufferCmd.h"
#include "Engine/Rendering/Canvas.h"

CCanvas *renGetLightShadowCanvas(const CLightSource *pls) {
  if (pls == nullptr || pls->ls_psbcShadowBuffer == nullptr) return nullptr;
  return pls->ls_psbcShadowBuffer->GetShadowCanvas();
}

CShadowParams renMakeLightShadowParams(const CLightSource *pls, const CCanvas *pcv) {
  CShadowParams sp;
  if (pls != nullptr && pls->ls_psbcShadowBuffer != nullptr) sp = pls->ls_psbcShadowBuffer->sbc_spParams;
  sp.sp_iShadowTexture = pcv != nullptr ? pcv->GetTextureHandle() : 0;
  // The size is the canvas width, and it stays 0 without a texture, so texture and size are absent
  // together.
  sp.sp_pixShadowSize = pcv != nullptr && sp.sp_iShadowTexture != 0 ? pcv->cv_pixWidth : 0;
  return sp;
}
