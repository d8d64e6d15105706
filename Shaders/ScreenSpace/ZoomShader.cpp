/*
 * Draws a surface translucently with a copy of the screen area that its box covers. Render first
 * passes through the cases where nothing is drawn, then projects the object's box to the draw
 * port, copies that rectangle and uploads constants that tie canvas pixels to the copy. The copy,
 * the centre ratio and the screen mapping all derive from the same rectangle, so a change to one
 * of them must be carried into the others.
 */
#include "Shaders/ScreenSpace/ZoomShader.h"
#include "Shaders/ScreenSpace/ScreenCopy.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Rendering/Canvas.h"
#include <algorithm>

// The registers of "Shaders/ZoomShader.vsh" and ".psh".
#define ZOOM_VS_REGISTERS 10
#define ZOOM_VS_OBJ_TO_CLIP 0
#define ZOOM_VS_OBJ_TO_VIEW 7
#define ZOOM_PS_REGISTERS 3
#define ZOOM_PS_CENTER_RATIO 0
#define ZOOM_PS_SCREEN_MAPPING 1
#define ZOOM_PS_CENTER_EYE_LEN 2

// Below this many pixels of projected area the blur is not worth a copy.
#define ZOOM_MIN_AREA 1024
// The zoom copy's texture sides stay within this.
#define ZOOM_MAX_TEXTURE_SIDE 1024

CZoomShader::CZoomShader() { sh_psapPrototype = shaObtainArgsPrototype<CZoomShaderArgs>(); }

CDataType *CZoomShader::mdGetDataType(void) const { return mdTypeOf<CZoomShader>(); }

// The arguments and the kind are ignored: the same state is reported for every call with a state
// to fill.
void CZoomShader::GetShaderState(CShaderArgs *, SShaderState *pss, INDEX) {
  if (pss == nullptr) return;
  pss->iMaxBones = 0;
  pss->bOpaque = FALSE;
  pss->bDoubleSided = FALSE;
  pss->bFullBright = TRUE;
  pss->bInstancing = FALSE;
  pss->bOccluding = FALSE;
  pss->fAlphaThreshold = -1.0f;
  pss->eBlendType = GFU_BT_TRANSLUCENT;
  pss->eDepthCompare = GFX_LESS_EQUAL;
  pss->ClearTexture();
  pss->fStretchU = pss->fStretchV = 0.0f;
}

// The tests run in order, so an object that has faded out gives 0 even while the programs could
// not draw, and -1 is left for that one case.
INDEX CZoomShader::Render(CShaderArgs *psaArgs, ULONG ulRenderFlags) {
  CZoomShaderArgs *pzsa = dynamic_cast<CZoomShaderArgs *>(psaArgs);
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (!sha_bAllowZoomBlurring || gfx_iPixelProgramVersion < 30 || (ulRenderFlags & 1) || pzsa == nullptr) return 0;
  CDrawPort *pdp = pgd->gd_pdpCurrent;
  if (pdp == nullptr || pdp->dp_pcvCanvas == nullptr) return 0;
  const FLOAT fFade = shaGetFadeFactor();
  if (fFade <= 0.0f) return 0;
  const SZoomShaderPrograms &zsp = sha_zspZoomPrograms;
  if (!shaCanDrawWithPrograms(zsp.zsp_iVertex, zsp.zsp_iPixel)) return -1;
  static const IDENT idZoom("Zoom");
  CProfileScope ps(idZoom);
  // Brings the ray length into 0..1 before it is multiplied by the fade below.
  pzsa->Validate();

  const Box2l boxRect = shaProjectBoxToDrawPort(pdp, shaGetObjectBox(), shaGetObjectToClipAsSet());
  const PIX pixW = boxRect.x1 - boxRect.x0, pixH = boxRect.y1 - boxRect.y0;
  // The cast widens the product before it is made, so large sides do not overflow. 32 by 32 gives
  // 1024 and is refused, 33 by 32 gives 1056 and goes on. A side of zero also leaves here, which
  // keeps the divisions by pixW and pixH below valid.
  if ((SQUAD)pixW * pixH <= ZOOM_MIN_AREA) return 0;
  // The clamped value is written back to the shared setting.
  sha_iZoomBlurMip = std::clamp<INDEX>(sha_iZoomBlurMip, 0, 2);
  SScreenCopy sc;
  // Comes before the device calls below, so a failed copy returns without having bound the blur's
  // programs.
  if (!shaCopyScreenArea(pdp, boxRect, sha_iZoomBlurMip, ZOOM_MAX_TEXTURE_SIDE, sc)) return 0;

  pgd->ResetStreams(0xFFFF);
  shaBindStream(0, SHA_POSITION);
  pgd->SetProgram(GFX_VERTEX_PROG, zsp.zsp_iVertex);
  pgd->SetProgram(GFX_PIXEL_PROG, zsp.zsp_iPixel);
  // Four floats to a register: the view transform at register 7 starts at float 28.
  FLOAT afVertex[ZOOM_VS_REGISTERS * 4] = {};
  shaFillScreenSpaceTransforms(pzsa->sp_bFaceForward.value, afVertex + ZOOM_VS_OBJ_TO_CLIP * 4, afVertex + ZOOM_VS_OBJ_TO_VIEW * 4);

  pgd->SetTexture(0, sc.sc_iTexture, FALSE);
  pgd->SetTextureFiltering(0, GFX_BILINEAR, 1, 0.0f);
  pgd->SetTextureWrapping(0, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);

  Vector3f vCentreView;
  const Vector2f vCentre = shaProjectToDrawPort(pdp, shaGetObjectAbsoluteCentre(), vCentreView);
  const Vector2f vRatio = shaGetScreenCopyRatio(sc);
  FLOAT afPixel[ZOOM_PS_REGISTERS * 4] = {};
  // The centre's place in the box, scaled to the copy. With x0 100, width 200, centre 150 and
  // ratio 0.5 it is 50 / 200 * 0.5 = 0.125.
  shaSetScreenSpaceRegister(afPixel, ZOOM_PS_CENTER_RATIO, (vCentre.x - boxRect.x0) / pixW * vRatio.x,
                  (vCentre.y - boxRect.y0) / pixH * vRatio.y, vRatio.x, vRatio.y);
  // The program reads raster positions on the canvas: the draw port's
  // place on it is part of the mapping.
  const FLOAT fLeft = (FLOAT)(boxRect.x0 + pdp->dp_slFullLeft), fTop = (FLOAT)(boxRect.y0 + pdp->dp_slFullTop);
  // With a left edge of 120 and width 200 this holds 0.005 and 0.6: canvas x 220 gives 220 * 0.005
  // - 0.6 = 0.5, the middle of the box.
  shaSetScreenSpaceRegister(afPixel, ZOOM_PS_SCREEN_MAPPING, 1.0f / pixW, 1.0f / pixH, fLeft / pixW, fTop / pixH);
  // The fade shortens the rays: length 0.75 at fade 0.5 becomes 0.375.
  shaSetScreenSpaceRegister(afPixel, ZOOM_PS_CENTER_EYE_LEN, vCentreView.x, vCentreView.y, vCentreView.z,
                  pzsa->sp_fRaysLen.value * fFade);
  pgd->SetVertexProgramConstantsF(0, ZOOM_VS_REGISTERS, afVertex);
  pgd->SetPixelProgramConstantsF(0, ZOOM_PS_REGISTERS, afPixel);

  pgd->EnableDepthTest();
  pgd->DisableDepthWrite();
  pgd->DisableAlphaTest(FALSE);
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  shaDrawPrimitives();
  return 1;
}
