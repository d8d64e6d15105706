/*
 * Holds the steps that the light entities share: light type flags, colour conversions, shadow
 * buffers and the link to a parent. lgtAttachToParentPart finds a parent from the properties and
 * fills the caller's handle; lgtReattachToParent and lgtOrderParentFirst later start from that
 * handle, so it has to be kept with the part name. The functions keep no state between calls
 * except the depth counter of lgtOrderParentFirst.
 */
#include "Game/Environment/Lights/LightFrame.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Rendering/Shadows/ShadowBufferRenderable.h"
#include "Engine/World/Aspects/ParentPartAspect.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Passes/EntityIterator.h"
#include <algorithm>
#include <cmath>

void GetLightTypeFlags(LightType lt, BOOL &bNoShadows, BOOL &bLightMap, BOOL &bDynamic) {
  switch (lt) {
  case LT_DYNAMIC_AND_LIGHTMAP: bNoShadows = FALSE; bLightMap = TRUE; bDynamic = TRUE; break;
  case LT_DYNAMIC: bNoShadows = FALSE; bLightMap = FALSE; bDynamic = TRUE; break;
  case LT_DYNAMIC_WITHOUT_SHADOWS: bNoShadows = TRUE; bLightMap = FALSE; bDynamic = TRUE; break;
  case LT_LIGHTMAP_ONLY: bNoShadows = TRUE; bLightMap = TRUE; bDynamic = FALSE; break;
  // Any other type, LT_INVALID included, leaves the three flags as the caller set them.
  default: break;
  }
}

void lgtApplyLightType(CLightSource *pls, LightType lt) {
  GetLightTypeFlags(lt, pls->ls_bNoShadows, pls->ls_bLightMap, pls->ls_bDynamic);
}

// White has a luminance of 1, which gives the square root of 1000, about 31.6.
FLOAT GetFallOffFromColor(const Color3f &col) {
  const FLOAT fLuminance = 0.2125f * col.r + 0.7154f * col.g + 0.0721f * col.b;
  const FLOAT fFallOff = std::sqrt(1000.0f * fLuminance);
  // A negative luminance has no root: the smallest range.
  return fFallOff > 0.001f ? fFallOff : 0.001f;
}

// Hue runs from 0 to below 1, not in degrees. (1, 0.5, 0) gives hue 0.083, saturation 1 and value
// 1; greys and black give hue and saturation 0.
void colRGBToHSVFloat(const Color3f &col, FLOAT &fHue, FLOAT &fSaturation, FLOAT &fValue) {
  const FLOAT fMax = std::max(col.r, std::max(col.g, col.b));
  const FLOAT fMin = std::min(col.r, std::min(col.g, col.b));
  const FLOAT fDelta = fMax - fMin;
  fValue = fMax;
  fHue = 0.0f;
  fSaturation = 0.0f;
  if (!(fMax > 0.0f) || !(fDelta > 0.0f)) return;
  fSaturation = fDelta / fMax;
  if (col.r == fMax) {
    fHue = (col.g - col.b) / (6.0f * fDelta);
    // A red with more blue than green comes out negative and is wrapped: (1, 0, 0.5) gives -0.083,
    // then 0.917.
    if (fHue < 0.0f) fHue += 1.0f;
  } else if (col.g == fMax) {
    fHue = (col.b - col.r) / (6.0f * fDelta) + 1.0f / 3.0f;
  } else {
    fHue = (col.r - col.g) / (6.0f * fDelta) + 2.0f / 3.0f;
  }
}

Color3f colHSVToRGBFloat(FLOAT fHue, FLOAT fSaturation, FLOAT fValue) {
  if (fSaturation == 0.0f) return Color3f(fValue, fValue, fValue);
  // A hue of 1 is red again; left alone it would reach the default case and give magenta.
  if (fHue == 1.0f) fHue = 0.0f;
  const FLOAT fSector = std::floor(fHue * 6.0f);
  const FLOAT f = fHue * 6.0f - fSector;
  const FLOAT p = fValue * (1.0f - fSaturation);
  const FLOAT q = fValue * (1.0f - fSaturation * f);
  const FLOAT t = fValue * (1.0f - fSaturation * (1.0f - f));
  switch ((INDEX)fSector) {
  case 0: return Color3f(fValue, t, p);
  case 1: return Color3f(q, fValue, p);
  case 2: return Color3f(p, fValue, t);
  case 3: return Color3f(p, q, fValue);
  case 4: return Color3f(t, p, fValue);
  default: return Color3f(fValue, p, q);
  }
}

COLOR lgtPreviewColor(const Color3f &col) {
  const FLOAT fMax = std::max(col.r, std::max(col.g, col.b));
  if (!(fMax > 0.0f) || !std::isfinite(fMax)) return 0xFFFFFFFFUL;
  const auto Byte = [fMax](FLOAT f) -> ULONG {
    // Dividing by the largest channel brings it to 255, so bright and dim lights of one tint get
    // the same preview colour.
    const FLOAT fByte = std::round(f / fMax * 255.0f);
    return fByte > 0.0f ? (ULONG)fByte : 0UL;
  };
  const COLOR colFull = (Byte(col.r) << 16) | (Byte(col.g) << 8) | Byte(col.b);
  UBYTE ubHue = 0, ubSaturation = 0, ubValue = 0;
  colRGBToHSV(colFull, ubHue, ubSaturation, ubValue);
  // Saturation is doubled to make the tint easier to see: 100 becomes 200, and 128 or more stops
  // at 255.
  const INDEX iSaturation = std::min<INDEX>(2 * (INDEX)ubSaturation, 255);
  return colHSVToRGB(ubHue, iSaturation, ubValue) | 0xFF000000UL;
}

CShadowBufferRenderable *lgtNewShadowBuffer(CLightSource *pls, CEntity *penOwner, const QuatVect &qvPlacement) {
  CShadowBufferRenderable *psbr = new (mdTypeOf<CShadowBufferRenderable>()) CShadowBufferRenderable;
  psbr->sbr_plsLight = pls;
  psbr->as_penOwner = penOwner;
  psbr->SetParent(pls);
  // The parent is set first, so the absolute placement is applied to a buffer already hanging
  // under its light.
  psbr->SetAbsolutePlacement(qvPlacement);
  psbr->Activate();
  return psbr;
}

void lgtAttachToParentPart(CAspect *pls, CEntityProperties *pep, const IDENT &idPart, Handle<CEntity> &henParent) {
  CAspect *pasParent = FindParentPartAspect(pep, idPart);
  // Cleared before the tests, so a failed search does not leave an old parent in the handle.
  henParent = Handle<CEntity>();
  if (pls == nullptr || pasParent == nullptr) return;
  pls->SetParent(pasParent);
  CEntity *penOwner = pasParent->GetOwner();
  // The light hangs under the aspect either way; an owner that is not a CBaseEntity is just not
  // remembered.
  if (dynamic_cast<CBaseEntity *>(penOwner) != nullptr) henParent = Handle<CEntity>(penOwner);
}

void lgtReattachToParent(CAspect *pls, const Handle<CEntity> &henParent, const IDENT &idPart) {
  CEntity *penParent = henParent.Get();
  if (pls == nullptr || penParent == nullptr) return;
  if (CAspect *pasParent = penParent->GetAspect(idPart)) pls->SetParent(pasParent);
}


void lgtOrderParentFirst(const Handle<CEntity> &henParent) {
  // A parent that (through others) hangs from the light again must not
  // order it without end.
  static INDEX ctDepth = 0;
  CEntity *penParent = henParent.Get();
  // The counter is shared by nested calls: depths 0 to 16 go on, and the next one returns, which
  // ends a cycle of parents.
  if (penParent == nullptr || ctDepth > 16 || !wldIsPendingForIteration(penParent)) return;
  ctDepth++;
  penParent->OrderForIteration();
  ctDepth--;
}

Color3f lgtSafeColor(const Color3f &col, const char *strClass, const char *strMember) {
  // One bad channel replaces the whole colour, so (0.5, NaN, 0.2) becomes white; negative values
  // pass unchanged.
  if (std::isfinite(col.r) && std::isfinite(col.g) && std::isfinite(col.b)) return col;
  gmReportValueRepair(strClass, strMember, "(1, 1, 1)");
  return Color3f(1, 1, 1);
}
