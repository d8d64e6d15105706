#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/Lights/LightShadowParams.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/Lights/ShadowSize.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Core/System/ExecutionEnvironment.h"
#include <algorithm>
#include <cmath>

ULONG renLightCanvasKey(const CLightSource *pls) { return pls != nullptr ? pls->ls_ulSerial : 0; }

void renReleaseLightCanvas(const CLightSource *pls) {
  // Without a leasing environment (no renderer) nothing was leased.
  CExecutionEnvironmentSet *pees = CExecutionEnvironment::GetCurrentSet();
  CExecutionEnvironment *pee = pees == nullptr ? nullptr
    : CExecutionEnvironment::FindInSet(pees, CExecutionEnvironment::ClassDataType<CTextureLeasingEnvironment>());
  if (pee == nullptr) return;
  // Size 0 gives the key's lease back.
  texLeaseTextureCanvas((CTextureLeasingEnvironment *)pee, (const void *)(uintptr_t)renLightCanvasKey(pls), 0, 0,
                        FALSE, FALSE, GFX_FORMAT_NONE, GFX_FORMAT_NONE, 0, 0.0f, nullptr);
}

// A debug shape at the placement: in the colour, or solid with colour
// writes off (for a pending occlusion query) when the colour is 0; the
// colour mask is put back after.
static void DrawVolumeShape(const Matrix34f &mPlacement, const SGfxShape &sh, COLOR col) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->SetObjectPlacement(mPlacement);
  if (col != 0) {
    gfxDrawShape(sh, col, FALSE);
    return;
  }
  const ULONG ulMask = pgd->gd_ulColorMask;
  pgd->SetColorMask(FALSE, FALSE, FALSE, FALSE);
  gfxDrawShape(sh, 0xFFFFFFFFUL, FALSE);
  pgd->SetColorMask((ulMask & 0xFFUL) != 0, (ulMask & 0xFF00UL) != 0, (ulMask & 0xFF0000UL) != 0,
                    (ulMask & 0xFF000000UL) != 0);
}

// Gives the record's shadow parameters: the command's, with the projector,
// its mapping and the canvas's texture. Nothing without a command, or with
// neither a projector nor a shadow texture.
static void GiveShadowParams(const CLightSource *pls, INDEX iLight, CTexture *ptxProjector,
                             const Vector4f &vMapping) {
  const CCanvas *pcv = renGetLightShadowCanvas(pls);
  const INDEX iShadowTexture = pcv != nullptr ? pcv->GetTextureHandle() : 0;
  if (ptxProjector == nullptr && iShadowTexture == 0) return;
  if (pls->ls_psbcShadowBuffer == nullptr) return;
  CShadowParams sp = renMakeLightShadowParams(pls, pcv);
  sp.sp_ptxProjector = ptxProjector;
  sp.sp_vProjMapping = vMapping;
  renSetShaderLightShadow(iLight, sp);
}

// Whether a shadowing light misses its shadow buffer this frame (then it
// gives nothing).
static BOOL MissesShadowBuffer(const CLightSource *pls) {
  return !pls->ls_bNoShadows && renSwitchShadowBuffers && pls->ls_psbcShadowBuffer == nullptr;
}

// ---- omni

COmniLightSource::~COmniLightSource() {
  if (!ls_bNoShadows) renReleaseLightCanvas(this);
  ls_ptxProjector = nullptr;
}

INDEX COmniLightSource::GetShadowSize(void) const {
  return renShadowSizeToInt((DOUBLE)ls_fMaxRange * (DOUBLE)ren_sfFrame.sf_iShadowDensity);
}

BOOL COmniLightSource::IsInfluencing(const OBox3f &obox) const {
  // A negative range reaches nothing.
  if (!(ls_fMaxRange >= 0.0f)) return FALSE;
  const Vector3f vDelta = GetAbsolutePlacement().v - obox.Center();
  FLOAT fOutside2 = 0.0f;
  const FLOAT afHalf[3] = {obox.vr.x, obox.vr.y, obox.vr.z};
  for (INDEX i = 0; i < 3; i++) {
    const FLOAT fOut = std::max(std::fabs(Dot(vDelta, obox.Axis(i))) - afHalf[i], 0.0f);
    fOutside2 += fOut * fOut;
  }
  if (fOutside2 > ls_fMaxRange * ls_fMaxRange) return FALSE;
  const Box3f boxObject = renOBoxToAbsBox(obox);
  const Box3f b = GetInfluenceBoxAbs();
  return boxObject.x0 <= b.x1 && b.x0 <= boxObject.x1 && boxObject.y0 <= b.y1 && b.y0 <= boxObject.y1 &&
         boxObject.z0 <= b.z1 && b.z0 <= boxObject.z1;
}

void COmniLightSource::GiveToShader(void) {
  if (!IsActive() || MissesShadowBuffer(this)) return;
  const QuatVect &qv = GetAbsolutePlacement();
  const INDEX iLight = renAddShaderOmniLight(GetLightColor(), qv.q, qv.v, ls_fMaxRange);
  if (iLight < 0) return;
  GiveShadowParams(this, iLight, ls_ptxProjector.Get(), Vector4f(0, 0, 0, 0));
}

void COmniLightSource::RenderVolume(const Matrix34f &mPlacement, COLOR col) {
  const FLOAT fSize = 2.0f * ls_fMaxRange;
  DrawVolumeShape(mPlacement, SGfxShape{0, Vector3f(fSize, fSize, fSize)}, col);
}

// ---- spot

CSpotLightSource::~CSpotLightSource() {
  if (!ls_bNoShadows) renReleaseLightCanvas(this);
  ls_ptxProjector = nullptr;
}

INDEX CSpotLightSource::GetShadowSize(void) const {
  return renShadowSizeToInt((1.0 - (DOUBLE)ls_fOuterConeCos) * 3.4142 * (DOUBLE)ls_fMaxRange *
                            (DOUBLE)ren_sfFrame.sf_iShadowDensity);
}

FLOAT CSpotLightSource::GetOuterConeAngle(void) const {
  // Cosines from world files may lie outside -1..1 (NaN goes to 1).
  const FLOAT fCos = std::isnan(ls_fOuterConeCos) ? 1.0f : std::clamp(ls_fOuterConeCos, -1.0f, 1.0f);
  return 2.0f * std::acos(fCos);
}

void CSpotLightSource::GiveToShader(void) {
  if (!IsActive() || MissesShadowBuffer(this)) return;
  const QuatVect &qv = GetAbsolutePlacement();
  const INDEX iLight = renAddShaderLight(GetLightColor(), qv.q, qv.v, ls_boxInfluence, ls_fInnerConeCos,
                                         ls_fOuterConeCos);
  if (iLight < 0) return;
  GiveShadowParams(this, iLight, ls_ptxProjector.Get(), ls_vProjMapping);
}

void CSpotLightSource::RenderVolume(const Matrix34f &mPlacement, COLOR col) {
  const FLOAT fHalfAngle = GetOuterConeAngle() * 0.5f;
  const FLOAT fDiameter = 2.0f * ls_fMaxRange * std::tan(fHalfAngle);
  // The cone's middle lies half the range ahead of the light.
  Matrix34f m = mPlacement;
  m.SetTranslation(mPlacement.TransformPoint(Vector3f(0, 0, -ls_fMaxRange * 0.5f)));
  DrawVolumeShape(m, SGfxShape{4, Vector3f(fDiameter, ls_fMaxRange, 0)}, col);
}
