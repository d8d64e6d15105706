// What the light properties do besides being read into their entities:
// old data and bad values after reading, and the editor's box and sizing.

#include "Game/Environment/Lights/DistantLightEntity.h"
#include "Game/Environment/Lights/OmniLightEntity.h"
#include "Game/Environment/Lights/RealLifeLampConverter.h"
#include "Game/Environment/Lights/SpotLightEntity.h"
#include "Engine/Base/Color/SkyModel.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"
#include <cmath>

// Formats from which the fall-off is stored rather than implied by the colour.
#define SPOT_LIGHT_FALLOFF_FORMAT 8
#define OMNI_LIGHT_FALLOFF_FORMAT 6

namespace {

// The range handed on starts at LT_INVALID, so -1 counts as a value within it;
// LT_DYNAMIC_AND_LIGHTMAP is the fallback.
LightType LgtSafeLightType(LightType lt, const char *strClass) {
  return (LightType)gmSafeEnum(lt, LT_INVALID, LT_LIGHTMAP_ONLY, LT_DYNAMIC_AND_LIGHTMAP, strClass, "ep_ltLightType");
}

FLOAT LgtSafeFloat(FLOAT f, FLOAT fDefault, const char *strClass, const char *strMember) {
  return gmSafeFloat(f, fDefault, strClass, strMember);
}

// The length of the size becomes the fall-off; the colour grows with the
// square of the change so that the light is as bright where it reached.
// From a fall-off of 0 or less there is no change to scale by: the colour
// stays.
BOOL LgtResizeFallOff(const Vector3f &vSize, FLOAT &fFallOff, Color3f &col) {
  const FLOAT fNew = std::sqrt(vSize.x * vSize.x + vSize.y * vSize.y + vSize.z * vSize.z);
  // A size whose length is not finite is refused before anything is written, so fall-off and
  // colour stay as they were.
  if (!std::isfinite(fNew)) return FALSE;
  // Setting back the size that LgtFallOffSize gave must not change the light: small rounding
  // differences end here instead of creeping into the colour each time.
  if (std::fabs(fNew - fFallOff) <= 0.001f) return TRUE;
  if (fFallOff > 0.0f) {
    // The ratio needs the old fall-off, so fFallOff is overwritten only after the colour. From 10
    // to 20 the ratio is 2 and the colour grows 4 times; from 10 to 5 it falls to a quarter.
    const FLOAT fRatio = fNew / fFallOff;
    const FLOAT fScale = fRatio * fRatio;
    col = Color3f(col.r * fScale, col.g * fScale, col.b * fScale);
  }
  fFallOff = fNew;
  return TRUE;
}

// The inverse of the length taken in LgtResizeFallOff: the fall-off is spread evenly over three
// axes. A fall-off of 20 gives about 11.547 on each axis, and the length of that vector is 20
// again.
Vector3f LgtFallOffSize(FLOAT fFallOff) {
  const FLOAT f = fFallOff / 1.7320508f;
  return Vector3f(f, f, f);
}

// The size is the full side of the cube, centred on the origin: 0.5 gives -0.25 to 0.25.
Box3f LgtPreviewCube(FLOAT fSize) {
  const FLOAT fHalf = fSize * 0.5f;
  return Box3f(-fHalf, -fHalf, -fHalf, fHalf, fHalf, fHalf);
}

}  // namespace

// ---- spot

CSpotLightProperties::~CSpotLightProperties() {
  // The properties own the lamp converter, so it goes with them.
  if (ep_prllcRealLifeLamp != nullptr) obDeleteObject(ep_prllcRealLifeLamp);
  ep_prllcRealLifeLamp = nullptr;
}

// Repairs come first and the fall-off of old data after them, because that fall-off is computed
// from the colour and needs a finite one. The base class has its turn last, on repaired values.
void CSpotLightProperties::mdPostRead(void) {
  static const char strClass[] = "CSpotLightProperties";
  ep_vcolDiffuse = lgtSafeColor(ep_vcolDiffuse, strClass, "ep_vcolDiffuse");
  ep_fFallOff = LgtSafeFloat(ep_fFallOff, 20.0f, strClass, "ep_fFallOff");
  ep_fInnerAngle = LgtSafeFloat(ep_fInnerAngle, 60.0f, strClass, "ep_fInnerAngle");
  ep_fOuterAngle = LgtSafeFloat(ep_fOuterAngle, 90.0f, strClass, "ep_fOuterAngle");
  ep_ltLightType = LgtSafeLightType(ep_ltLightType, strClass);
  ep_fProjStretchU = LgtSafeFloat(ep_fProjStretchU, 1.0f, strClass, "ep_fProjStretchU");
  ep_fProjStretchV = LgtSafeFloat(ep_fProjStretchV, 1.0f, strClass, "ep_fProjStretchV");
  ep_fProjOffsetU = LgtSafeFloat(ep_fProjOffsetU, 0.0f, strClass, "ep_fProjOffsetU");
  ep_fProjOffsetV = LgtSafeFloat(ep_fProjOffsetV, 0.0f, strClass, "ep_fProjOffsetV");
  ep_fPreviewSize = LgtSafeFloat(ep_fPreviewSize, 0.5f, strClass, "ep_fPreviewSize");
  // For old data this replaces whatever the fall-off held, even a value just repaired. A colour of
  // luminance 0.4 gives sqrt(1000 x 0.4) = 20; a black one gives the lower limit of 0.001.
  if (mdTypeOf<CSpotLightProperties>()->GetStoredVersion() < SPOT_LIGHT_FALLOFF_FORMAT) {
    ep_fFallOff = GetFallOffFromColor(ep_vcolDiffuse);
  }
  SBaseProperties::mdPostRead();
}

Box3f CSpotLightProperties::GetEditorBox(void) { return LgtPreviewCube(ep_fPreviewSize); }

// Fall-off and colour both go in by reference, so resizing the light in the editor changes its
// colour as well as its reach.
BOOL CSpotLightProperties::SetEditorSize(const Vector3f &vSize) { return LgtResizeFallOff(vSize, ep_fFallOff, ep_vcolDiffuse); }

BOOL CSpotLightProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = LgtFallOffSize(ep_fFallOff);
  return TRUE;
}

// ---- omni

COmniLightProperties::~COmniLightProperties() {
  if (ep_prllcRealLifeLamp != nullptr) obDeleteObject(ep_prllcRealLifeLamp);
  ep_prllcRealLifeLamp = nullptr;
}

// Works in the same order as the spot light: the colour is made finite before a fall-off may be
// taken from it. The limits on fall-off and preview size are not applied here but in
// COmniLightEntity, when the light is created.
void COmniLightProperties::mdPostRead(void) {
  static const char strClass[] = "COmniLightProperties";
  ep_vcolDiffuse = lgtSafeColor(ep_vcolDiffuse, strClass, "ep_vcolDiffuse");
  ep_fFallOff = LgtSafeFloat(ep_fFallOff, 20.0f, strClass, "ep_fFallOff");
  ep_ltLightType = LgtSafeLightType(ep_ltLightType, strClass);
  ep_fPreviewSize = LgtSafeFloat(ep_fPreviewSize, 0.5f, strClass, "ep_fPreviewSize");
  ep_fHotSpot = LgtSafeFloat(ep_fHotSpot, 0.0f, strClass, "ep_fHotSpot");
  // The omni light has its own format number: data of format 5 gets its fall-off from the colour,
  // data of format 6 keeps the stored one.
  if (mdTypeOf<COmniLightProperties>()->GetStoredVersion() < OMNI_LIGHT_FALLOFF_FORMAT) {
    ep_fFallOff = GetFallOffFromColor(ep_vcolDiffuse);
  }
  SBaseProperties::mdPostRead();
}

Box3f COmniLightProperties::GetEditorBox(void) { return LgtPreviewCube(ep_fPreviewSize); }

BOOL COmniLightProperties::SetEditorSize(const Vector3f &vSize) { return LgtResizeFallOff(vSize, ep_fFallOff, ep_vcolDiffuse); }

BOOL COmniLightProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = LgtFallOffSize(ep_fFallOff);
  return TRUE;
}

// ---- distant

CDistantLightProperties::CDistantLightProperties() { ep_strName = "Sun"; }

CDistantLightProperties::~CDistantLightProperties() {
  // The sun locator is owned too, but is deleted with its data type given, unlike the lamp
  // converters above.
  if (ep_pslSunLocator != nullptr) memDeleteTypedObject(ep_pslSunLocator, mdTypeOf<CSunLocator>());
  ep_pslSunLocator = nullptr;
}

void CDistantLightProperties::mdPostRead(void) {
  static const char strClass[] = "CDistantLightProperties";
  ep_vcolDiffuse = lgtSafeColor(ep_vcolDiffuse, strClass, "ep_vcolDiffuse");
  ep_fSizeX = LgtSafeFloat(ep_fSizeX, 100.0f, strClass, "ep_fSizeX");
  ep_fSizeY = LgtSafeFloat(ep_fSizeY, 100.0f, strClass, "ep_fSizeY");
  ep_fSizeZ = LgtSafeFloat(ep_fSizeZ, 100.0f, strClass, "ep_fSizeZ");
  const Box3f boxDefault(-5000, -250, -5000, 5000, 750, 5000);
  Box3f &box = ep_boxLightInfluence;
  // One bound that is not finite gives up the whole box, as the remaining bounds would not
  // describe a volume alone. Finite bounds are kept whatever their order.
  if (!(std::isfinite(box.x0) && std::isfinite(box.y0) && std::isfinite(box.z0) && std::isfinite(box.x1) &&
        std::isfinite(box.y1) && std::isfinite(box.z1))) {
    gmReportValueRepair(strClass, "ep_boxLightInfluence", "(-5000, -250, -5000) to (5000, 750, 5000)");
    box = boxDefault;
  }
  ep_ltLightType = LgtSafeLightType(ep_ltLightType, strClass);
  ep_fDistanceFromTarget = LgtSafeFloat(ep_fDistanceFromTarget, 100.0f, strClass, "ep_fDistanceFromTarget");
  // The locator is optional. Its numbers are repaired together with the properties that own it,
  // but reported under its own class name.
  if (CSunLocator *psl = ep_pslSunLocator) {
    psl->sl_fLatitude = LgtSafeFloat(psl->sl_fLatitude, 20.0f, "CSunLocator", "sl_fLatitude");
    psl->sl_fLongitude = LgtSafeFloat(psl->sl_fLongitude, 0.0f, "CSunLocator", "sl_fLongitude");
    psl->sl_fStdMeridian = LgtSafeFloat(psl->sl_fStdMeridian, 0.0f, "CSunLocator", "sl_fStdMeridian");
  }
  SBaseProperties::mdPostRead();
}

// A fixed cube of side 1: the sizes of a distant light do not change its box in the editor.
Box3f CDistantLightProperties::GetEditorBox(void) { return Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f); }

// The three sizes are stored separately, one for each axis, so there is no fall-off to derive and
// the colour is left alone.
BOOL CDistantLightProperties::SetEditorSize(const Vector3f &vSize) {
  ep_fSizeX = vSize.x;
  ep_fSizeY = vSize.y;
  ep_fSizeZ = vSize.z;
  return TRUE;
}

BOOL CDistantLightProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = Vector3f(ep_fSizeX, ep_fSizeY, ep_fSizeZ);
  return TRUE;
}

BOOL CDistantLightProperties::IsImportant(void) { return TRUE; }
