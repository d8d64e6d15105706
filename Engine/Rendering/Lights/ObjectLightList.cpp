/*
 * Collects the direct and ambient light for the object being drawn in one static list that the
 * free functions share. A reset comes first for each object; then lights add records, probes add
 * to a weighted coefficient sum and ambient biases add to a colour. Adding a light answers a
 * record index, which is used to attach shadow parameters. A main distant light goes in at the
 * front, so an index holds only until the next such light arrives.
 */
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include <cstring>

void CObjectLightList::Reset(void) {
  oll_aolLights.PopAll();
  oll_bLightsGiven = TRUE;
  oll_iCurrent = 0;
  oll_vAmbient = oll_vBaseAmbient;
  oll_vAmbientSecond = oll_vBaseAmbient;
  oll_ctAmbient = 0;
  oll_fAmbientMultiplier = 1.0f;
  for (FLOAT &f : oll_afAmbientCoefficients) f = 0.0f;
  oll_fAmbientWeight = OLL_AMBIENT_WEIGHT_START;
  oll_iSelection = -1;
  oll_ctProbes = 0;
  oll_ptxReflection = nullptr;
  oll_fReflectionWeight = 0.0f;
  oll_bTexelCached = FALSE;
  oll_vTexelColor = Vector3f(0, 0, 0);
  oll_fTexelWeight = 0.0f;
}

INDEX CObjectLightList::GiveLight(const CShaderLight &sl) {
  if (sl.IsMainDistant()) {
    if (shaGetNoLightFlag()) return -1;
    // The first record is the main distant light: the others move up.
    oll_aolLights.Push();
    // Runs from the back so that each record is read before it is overwritten: A, B becomes A, B,
    // B, then A, A, B, and slot 0 is free for the new record.
    for (INDEX i = oll_aolLights.Count() - 1; i > 0; i--) oll_aolLights[i] = oll_aolLights[i - 1];
    oll_aolLights[0] = sl;
    return 0;
  }
  oll_aolLights.Push() = sl;
  return oll_aolLights.Count() - 1;
}

void CObjectLightList::AddProbe(const FLOAT afCoefficients[OLL_AMBIENT_COEFFICIENTS], CTexture *ptxReflection,
                                FLOAT fWeight) {
  // Weights divide the coefficients later: only positive ones count.
  if (!(fWeight > 0.0f)) return;
  for (INDEX i = 0; i < OLL_AMBIENT_COEFFICIENTS; i++) oll_afAmbientCoefficients[i] += fWeight * afCoefficients[i];
  oll_fAmbientWeight += fWeight;
  oll_ctProbes++;
  // Strictly greater, so of two textured probes with equal weight the first keeps the reflection.
  if (ptxReflection != nullptr && fWeight > oll_fReflectionWeight) {
    oll_ptxReflection = ptxReflection;
    oll_fReflectionWeight = fWeight;
  }
}

BOOL CObjectLightList::HasAmbientData(void) const {
  return oll_ctProbes > 0 || oll_vAmbient.x != 0.0f || oll_vAmbient.y != 0.0f || oll_vAmbient.z != 0.0f;
}

static CObjectLightList _ollObjectLights;

CObjectLightList &renGetObjectLightList(void) { return _ollObjectLights; }

void renResetShaderLights(void) { _ollObjectLights.Reset(); }

void renSetShaderAmbientRecord(const FLOAT afRecord[OLL_AMBIENT_COEFFICIENTS]) {
  // Overwrites the sums of probes given earlier. A probe given afterwards adds to this record: one
  // of weight 0.5 brings the total weight to 1.5.
  std::memcpy(_ollObjectLights.oll_afAmbientCoefficients, afRecord, sizeof(FLOAT) * OLL_AMBIENT_COEFFICIENTS);
  _ollObjectLights.oll_ctAmbient++;
  _ollObjectLights.oll_fAmbientWeight = 1.0f;
}

BOOL renAddShaderAmbientBias(const Color3f &col) {
  Vector3f &v = _ollObjectLights.oll_vAmbient;
  v += Vector3f(col.r, col.g, col.b);
  // Tests the running sum, not the added colour: from zero, a first grey of 0.06 does not count,
  // but a second brings the luminance to 0.12 and does.
  if (0.2f * v.x + 0.7f * v.y + 0.1f * v.z > 0.1f) _ollObjectLights.oll_ctAmbient++;
  return TRUE;
}

BOOL renIsBlackLight(const Color3f &col) {
  return col.r < OLL_BLACK_LIGHT && col.g < OLL_BLACK_LIGHT && col.b < OLL_BLACK_LIGHT;
}

// The light's direction: its negated local z axis.
static Vector3f LightDirection(const Quaternion &q) { return Normalize(-q.Rotate(Vector3f(0, 0, 1))); }

INDEX renAddShaderLight(const Color3f &col, const Quaternion &q, const Vector3f &vPosition, const Box3f &box,
                        FLOAT fInner, FLOAT fOuter) {
  if (renIsBlackLight(col)) return -1;
  CShaderLight sl;
  sl.ol_vColor = Vector3f(col.r, col.g, col.b);
  sl.ol_vPosition = vPosition;
  sl.ol_vDirection = LightDirection(q);
  sl.ol_fFalloffRange = box.z1 - box.z0;
  sl.ol_fConeA = fInner;
  sl.ol_fConeB = fOuter;
  return _ollObjectLights.GiveLight(sl);
}

INDEX renAddShaderOmniLight(const Color3f &col, const Quaternion &q, const Vector3f &vPosition, FLOAT fRange) {
  if (renIsBlackLight(col)) return -1;
  CShaderLight sl;
  sl.ol_vColor = Vector3f(col.r, col.g, col.b);
  sl.ol_vPosition = vPosition;
  sl.ol_vDirection = LightDirection(q);
  sl.ol_fFalloffRange = fRange;
  sl.ol_fConeA = -1.0f;
  sl.ol_fConeB = -1.0f;
  // Cone values of -1 cannot pass for a main distant light, so the record is appended without
  // GiveLight.
  _ollObjectLights.oll_aolLights.Push() = sl;
  return _ollObjectLights.Count() - 1;
}

void renSetShaderLightShadow(INDEX iLight, const CShadowParams &sp) {
  if (iLight < 0 || iLight >= _ollObjectLights.Count()) return;
  _ollObjectLights[iLight].ol_spShadow = sp;
}

void renAddShaderProbe(const FLOAT afCoefficients[OLL_AMBIENT_COEFFICIENTS], CTexture *ptxReflection, FLOAT fWeight) {
  _ollObjectLights.AddProbe(afCoefficients, ptxReflection, fWeight);
}
