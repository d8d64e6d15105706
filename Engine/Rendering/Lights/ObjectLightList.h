#pragma once
// The shader light state: the lights that reach the object being drawn. A
// lit renderable resets it (renResetShaderLights) and each of its cached
// lights gives itself: distant, spot and omni lights add a CShaderLight
// record, probes add weighted coefficients to the ambient record, ambient
// modulators scale the ambient factor. The lit shaders then take the
// records one pass at a time. Records hold copies, never references to
// lights.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CTexture;

// What a shadow-buffer command hands to the shaders with a light: the
// projector, the shadow canvas's texture and, per cascade (only the first
// for spot and omni lights), the matrices, areas and depth ranges.
class CShadowParams {
public:
  CTexture *sp_ptxProjector = nullptr;           // not owned; the light holds it
  Vector4f sp_vProjMapping = Vector4f(1, 1, 0, 0);
  // The shadow canvas's device texture (0: none) and its side in texels.
  INDEX sp_iShadowTexture = 0;
  PIX sp_pixShadowSize = 0;
  Matrix34f sp_amViews[4] = {Matrix34f::Identity(), Matrix34f::Identity(), Matrix34f::Identity(),
                             Matrix34f::Identity()};
  Matrix44f sp_amProjections[4] = {Matrix44f::Identity(), Matrix44f::Identity(), Matrix44f::Identity(),
                                   Matrix44f::Identity()};
  // Row 2 holds the depth mapping.
  Matrix44f sp_amViewProjections[4] = {Matrix44f::Identity(), Matrix44f::Identity(), Matrix44f::Identity(),
                                       Matrix44f::Identity()};
  OBox3f sp_aoboxCascadeAreas[4] = {
    OBox3f(Matrix34f::Identity(), Vector3f(1000000, 1000000, 1000000)),
    OBox3f(Matrix34f::Identity(), Vector3f(1000000, 1000000, 1000000)),
    OBox3f(Matrix34f::Identity(), Vector3f(1000000, 1000000, 1000000)),
    OBox3f(Matrix34f::Identity(), Vector3f(1000000, 1000000, 1000000)),
  };
  // Radius of cascades 1, 2 and 3, then 0.5; the shaders pick a pixel's
  // cascade by its view distance.
  FLOAT sp_afCascadeRadii[4] = {0, 0, 0, 0};
  FLOAT sp_afCascadeNear[4] = {3e38f, 3e38f, 3e38f, 3e38f};
  FLOAT sp_afCascadeFar[4] = {-3e38f, -3e38f, -3e38f, -3e38f};
};

// One record of the shader light list. The two cone values tell the kind:
// outer exactly 1 is a distant light, inner -1 or below an omni light, any
// other a spot (inner and outer cone cosines).
class CShaderLight {
public:
  Vector3f ol_vColor = Vector3f(0, 0, 0);
  Vector3f ol_vPosition = Vector3f(0, 0, 0);
  Vector3f ol_vDirection = Vector3f(0, 0, 0);   // the light's negated local z, normalised
  FLOAT ol_fFalloffRange = 0.0f;                // range
  FLOAT ol_fConeA = 1.0f;                       // inner value
  FLOAT ol_fConeB = 1.0f;                       // outer value
  CShadowParams ol_spShadow;

  BOOL IsMainDistant(void) const { return ol_fConeA == 1.0f && ol_fConeB == 1.0f; }
};

#define OLL_AMBIENT_COEFFICIENTS 36
// The weight the ambient record starts from, so dividing by it is safe.
#define OLL_AMBIENT_WEIGHT_START 0.00001f
// Colours with every component below this give no light (the single
// precision value of the decimal, not 1/1024).
#define OLL_BLACK_LIGHT 0.00097656f

class CObjectLightList {
public:
  CStaticStackArray<CShaderLight> oll_aolLights;
  BOOL oll_bLightsGiven = FALSE;                 // a renderable gave its lights
  INDEX oll_iCurrent = 0;                        // the next light to draw
  // The base ambient colour of the scene; resets start from it.
  Vector3f oll_vBaseAmbient = Vector3f(0, 0, 0);
  Vector3f oll_vAmbient = Vector3f(0, 0, 0);     // ambient accumulator
  Vector3f oll_vAmbientSecond = Vector3f(0, 0, 0);
  INDEX oll_ctAmbient = 0;                       // significant ambient contributions
  FLOAT oll_fAmbientMultiplier = 1.0f;           // product of ambient modulators
  // The ambient record (144 bytes): weighted sums of probe coefficients.
  FLOAT oll_afAmbientCoefficients[OLL_AMBIENT_COEFFICIENTS] = {};
  FLOAT oll_fAmbientWeight = OLL_AMBIENT_WEIGHT_START;
  INDEX oll_iSelection = -1;
  INDEX oll_ctProbes = 0;
  CTexture *oll_ptxReflection = nullptr;         // of the strongest probe; not owned
  FLOAT oll_fReflectionWeight = 0.0f;
  // The light-map texel under the object, fetched once per object.
  BOOL oll_bTexelCached = FALSE;
  Vector3f oll_vTexelColor = Vector3f(0, 0, 0);
  FLOAT oll_fTexelWeight = 0.0f;

  CObjectLightList() { oll_aolLights.SetAllocationStep(16); }
  // Empties the list and starts the object's ambient data afresh.
  void Reset(void);
  INDEX Count(void) const { return oll_aolLights.Count(); }
  const CShaderLight &operator[](INDEX i) const { return oll_aolLights[i]; }
  CShaderLight &operator[](INDEX i) { return oll_aolLights[i]; }
  // Adds a filled record and answers its index. A main distant light goes
  // to the front (the others move up) unless the object drawn carries the
  // no-light flag, which refuses it (-1); any other is appended.
  INDEX GiveLight(const CShaderLight &sl);
  // Adds weight x the 36 coefficients; the strongest probe with a texture
  // gives the reflection.
  void AddProbe(const FLOAT afCoefficients[OLL_AMBIENT_COEFFICIENTS], CTexture *ptxReflection, FLOAT fWeight);
  void MultiplyAmbient(FLOAT fFactor) { oll_fAmbientMultiplier *= fFactor; }
  // Light data other than dynamic lights: probes or a base ambient.
  BOOL HasAmbientData(void) const;
};

// The state of the object being drawn.
CObjectLightList &renGetObjectLightList(void);
// Resets the shader light state: lights given, no lights, the ambient
// accumulators at the base ambient, the ambient record zero with weight
// 0.00001, no selection.
void renResetShaderLights(void);
// Copies the ambient record, counts one more ambient contribution and sets
// the record's weight to 1.
void renSetShaderAmbientRecord(const FLOAT afRecord[OLL_AMBIENT_COEFFICIENTS]);
// Adds the colour to the ambient accumulator; counts one contribution when
// the accumulated luminance 0.2 R + 0.7 G + 0.1 B exceeds 0.1. Answers 1.
BOOL renAddShaderAmbientBias(const Color3f &col);

// A distant or spot light's record from its colour, placement (the light
// shines along the negated z axis) and box in its own space (range = the
// box's z extent). Inner and outer both 1.0 make a main distant light.
// Answers the record index, or -1 for a black or refused light.
INDEX renAddShaderLight(const Color3f &col, const Quaternion &q, const Vector3f &vPosition, const Box3f &box,
                        FLOAT fInner, FLOAT fOuter);
// An omni light's record (inner and outer -1.0); always appended.
INDEX renAddShaderOmniLight(const Color3f &col, const Quaternion &q, const Vector3f &vPosition, FLOAT fRange);
// Copies the parameters into the record; nothing for a negative index.
void renSetShaderLightShadow(INDEX iLight, const CShadowParams &sp);
// Adds weight x the coefficients to the ambient record and the weight to
// its weight; the reflection of the heaviest probe wins.
void renAddShaderProbe(const FLOAT afCoefficients[OLL_AMBIENT_COEFFICIENTS], CTexture *ptxReflection, FLOAT fWeight);
// Whether a colour is too dark to give light.
BOOL renIsBlackLight(const Color3f &col);
