#pragma once
// Lights that sit at a point: an omni light shining every way as far as its
// range, and a spot light shining into a cone along the negated z axis of
// its placement. Either may carry a projector texture (a cube for the omni
// light) and a shadow buffer.

#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CTexture;

class COmniLightSource : public CLightSource {
public:
  FLOAT ls_fMaxRange = 0.0f;        // radius
  Ptr<CTexture> ls_ptxProjector;    // a cube texture, or null
  FLOAT ls_fHotSpot = 0.0f;

  // Releases the shadow canvas leased under the light and the projector.
  ~COmniLightSource() override;
  CDataType *mdGetDataType(void) const override;

  // ls_fMaxRange x the frame's shadow density.
  INDEX GetShadowSize(void) const override;
  void GiveToShader(void) override;
  // The sphere of its range meets the oriented box, and the box's world
  // extent overlaps the absolute influence box.
  BOOL IsInfluencing(const OBox3f &obox) const override;
  BOOL IsOmni(void) const override { return TRUE; }
  void RequestShadowBuffer(INDEX iViewID) override;
  // A sphere of the range.
  void RenderVolume(const Matrix34f &mPlacement, COLOR col) override;
};

class CSpotLightSource : public CLightSource {
public:
  FLOAT ls_fMaxRange = 0.0f;
  // Cosines of half the angles of the cone of full light and of the outer
  // cone.
  FLOAT ls_fInnerConeCos = 0.0f;
  FLOAT ls_fOuterConeCos = 0.0f;
  Ptr<CTexture> ls_ptxProjector;
  Vector4f ls_vProjMapping = Vector4f(1, 1, 0, 0);

  ~CSpotLightSource() override;
  CDataType *mdGetDataType(void) const override;

  // (1 - outer cosine) x 3.4142 x range x the frame's shadow density.
  INDEX GetShadowSize(void) const override;
  void GiveToShader(void) override;
  BOOL IsSpot(void) const override { return TRUE; }
  void RequestShadowBuffer(INDEX iViewID) override;
  // A cone of the range and the outer angle.
  void RenderVolume(const Matrix34f &mPlacement, COLOR col) override;
  // The outer cone's full angle, its cosine kept within -1 .. 1.
  FLOAT GetOuterConeAngle(void) const;
};

// The lease key of the shadow canvas of a light (its serial number).
ULONG renLightCanvasKey(const CLightSource *pls);
// Gives back the shadow canvas leased under the light's key.
void renReleaseLightCanvas(const CLightSource *pls);
