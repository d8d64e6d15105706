#pragma once
// CSkylightGenerator: a resource that bakes the six faces of a sky cube
// around the viewer from an analytic clear-sky model of the sun's position
// and the air's turbidity. Each face is an n x n RGBE texture.
//
//   psg->sg_fTurbidity = 3.0f; psg->sg_fSunZenith = 0.8f;
//   psg->BakeFaces();

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Color/SkyModel.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/Texture/StaticTexture.h"

// The face size is kept within these; below 1 nothing is baked.
#define TEX_SKYLIGHT_MAX_SIZE 4096
// Directions are lifted to at least this height above the horizon, which
// the model never reaches.
#define TEX_SKYLIGHT_MIN_HEIGHT 0.03f

class CSkylightGenerator : public CResource {
public:
  INDEX sg_iTextureSize = 256;       // "Texture size"
  FLOAT sg_fTurbidity = 2.0f;        // "Turbidity (1=pure air, 2~very clear, 20~haze"
  FLOAT sg_fSunZenith = 0.7853982f;  // the sun's zenith angle (0 overhead), radians
  FLOAT sg_fSunAzimuth = 0.0f;       // the sun's azimuth from +X towards +Z, radians
  Ptr<CStaticTexture> sg_ptxSkylightN;  // "North" (-Z)
  Ptr<CStaticTexture> sg_ptxSkylightS;  // "South" (+Z)
  Ptr<CStaticTexture> sg_ptxSkylightE;  // "East" (+X)
  Ptr<CStaticTexture> sg_ptxSkylightW;  // "West" (-X)
  Ptr<CStaticTexture> sg_ptxSkylightC;  // "Ceil" (+Y)
  Ptr<CStaticTexture> sg_ptxSkylightF;  // "Floor" (-Y)

  CDataType *mdGetDataType(void) const override;

  // Bakes north, south, west, east, ceiling and floor, in that order.
  void BakeFaces(void);
  // Fills the face texture: the texel in row i and column j shows the sky in
  // the direction corner + j u + i v. A missing texture is skipped.
  void BakeFace(CStaticTexture *ptxFace, const Vector3f &vCorner, const Vector3f &vU, const Vector3f &vV);
  // The linear RGB of the sky in the direction; below the horizon the
  // mirror image above it.
  Vector3f GetSkyColor(const Vector3f &vDirection) const;
  // The Perez distribution relative to the zenith, for the sun's zenith angle.
  FLOAT GetRelativeDistribution(const SPerezCoefficients &pc, FLOAT fTheta, FLOAT fGamma) const;
  // The face size as baked: sg_iTextureSize within 0..4096.
  INDEX GetFaceSize(void) const;
  // The sun's angles from a distant light's placement: its +Z axis points
  // back towards the sun.
  void SetSunPlacement(const QuatVect &qvSun);
};

// The daylight model's terms for a turbidity and sun zenith angle.
struct SSkylightModel {
  SPerezCoefficients sm_pcLuminance;
  SPerezCoefficients sm_pcX;
  SPerezCoefficients sm_pcY;
  FLOAT sm_fZenithLuminance;
  FLOAT sm_fZenithX;
  FLOAT sm_fZenithY;
};
SSkylightModel texMakeSkylightModel(FLOAT fTurbidity, FLOAT fSunZenith);
