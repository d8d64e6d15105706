#pragma once
// The lights that reach the object being drawn. The scene renderer resets
// the list per object and each light that touches the object gives itself
// to it: dynamic lights add a record, probes add to the ambient
// coefficients, modulators scale the ambient. The lit shaders then take the
// records one pass at a time.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Matrix.h"
#include "Engine/Base/Math/Vector.h"

class CLightSource;
class CTexture;

// One dynamic light as the shaders copy it. The two cone values tell the
// kind: the second exactly 1 is a distant light, the first -1 or below an
// omni light, any other a spot (first the inner cone's cosine, second the
// outer one's).
struct SObjectLight {
  CLightSource *ol_plsLight = nullptr;  // the giver, not owned; may be null
  FLOAT ol_fDiffuseFactor = 1.0f;       // strength factors the giver applied
  FLOAT ol_fShadowFactor = 1.0f;
  Vector3f ol_vColor = Vector3f(0, 0, 0);
  Vector3f ol_vPosition = Vector3f(0, 0, 0);
  Vector3f ol_vDirection = Vector3f(0, 0, -1);
  FLOAT ol_fConeA = 1.0f;
  FLOAT ol_fConeB = 1.0f;
  FLOAT ol_fFalloffRange = 0.0f;
  // Shadow buffer: a device texture handle (0: none) and its edge in texels.
  INDEX ol_iShadowBuffer = 0;
  PIX ol_pixShadowSize = 0;
  CTexture *ol_ptxProjector = nullptr;  // not owned
  Matrix44f ol_mShadow = Matrix44f::Identity();
  FLOAT ol_afShadowValues[4] = {1, 1, 0, 0};  // projector stretch and offset
  Matrix34f ol_amCascades[3] = {Matrix34f::Identity(), Matrix34f::Identity(), Matrix34f::Identity()};
  FLOAT ol_afCascadeSplits[4] = {0, 0, 0, 0};  // first above 0: cascaded
  FLOAT ol_afCascadeNear[4] = {0, 0, 0, 0};
  FLOAT ol_afCascadeFar[4] = {1, 1, 1, 1};
};

#define OLL_AMBIENT_COEFFICIENTS 36
// The accumulated weight an object starts from, so dividing by it is safe.
#define OLL_AMBIENT_WEIGHT_START 0.00001f

class CObjectLightList {
public:
  CStaticStackArray<SObjectLight> oll_aolLights;
  INDEX oll_iCurrent = 0;                        // the next light to draw
  Vector3f oll_vAmbient = Vector3f(0, 0, 0);     // base ambient colour
  FLOAT oll_fAmbientMultiplier = 1.0f;           // product of ambient modulators
  FLOAT oll_afAmbientCoefficients[OLL_AMBIENT_COEFFICIENTS] = {};  // nine registers
  FLOAT oll_fAmbientWeight = OLL_AMBIENT_WEIGHT_START;
  INDEX oll_ctProbes = 0;
  CTexture *oll_ptxReflection = nullptr;         // of the strongest probe; not owned
  FLOAT oll_fReflectionWeight = 0.0f;
  // The light-map texel under the object, fetched once per object.
  BOOL oll_bTexelCached = FALSE;
  Vector3f oll_vTexelColor = Vector3f(0, 0, 0);
  FLOAT oll_fTexelWeight = 0.0f;

  CObjectLightList() { oll_aolLights.SetAllocationStep(8); }
  // Empties the list and starts the object's ambient data afresh.
  void Reset(void);
  INDEX Count(void) const { return oll_aolLights.Count(); }
  const SObjectLight &operator[](INDEX i) const { return oll_aolLights[i]; }
  SObjectLight &operator[](INDEX i) { return oll_aolLights[i]; }
  // Adds a light; its factors are those of the record. While the object
  // drawn carries the no-light flag, a light at full strength (both factors
  // 1.0) is refused: such objects take only the lights scaled for them.
  BOOL GiveLight(const SObjectLight &ol);
  // Adds weight x the 36 coefficients; the strongest probe with a texture
  // gives the reflection.
  void AddProbe(const FLOAT afCoefficients[OLL_AMBIENT_COEFFICIENTS], CTexture *ptxReflection, FLOAT fWeight);
  void MultiplyAmbient(FLOAT fFactor) { oll_fAmbientMultiplier *= fFactor; }
  // Light data other than dynamic lights: probes or a base ambient.
  BOOL HasAmbientData(void) const;
};

// The list of the object being drawn.
CObjectLightList &renGetObjectLightList(void);
// Resets the shader light state: the object light list.
void renResetShaderLights(void);
