#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"

void CObjectLightList::Reset(void) {
  oll_aolLights.PopAll();
  oll_iCurrent = 0;
  oll_vAmbient = Vector3f(0, 0, 0);
  oll_fAmbientMultiplier = 1.0f;
  for (FLOAT &f : oll_afAmbientCoefficients) f = 0.0f;
  oll_fAmbientWeight = OLL_AMBIENT_WEIGHT_START;
  oll_ctProbes = 0;
  oll_ptxReflection = nullptr;
  oll_fReflectionWeight = 0.0f;
  oll_bTexelCached = FALSE;
  oll_vTexelColor = Vector3f(0, 0, 0);
  oll_fTexelWeight = 0.0f;
}

BOOL CObjectLightList::GiveLight(const SObjectLight &ol) {
  if (shaGetNoLightFlag() && ol.ol_fDiffuseFactor == 1.0f && ol.ol_fShadowFactor == 1.0f) return FALSE;
  oll_aolLights.Push() = ol;
  return TRUE;
}

void CObjectLightList::AddProbe(const FLOAT afCoefficients[OLL_AMBIENT_COEFFICIENTS], CTexture *ptxReflection,
                                FLOAT fWeight) {
  // Weights divide the coefficients later: only positive ones count.
  if (!(fWeight > 0.0f)) return;
  for (INDEX i = 0; i < OLL_AMBIENT_COEFFICIENTS; i++) oll_afAmbientCoefficients[i] += fWeight * afCoefficients[i];
  oll_fAmbientWeight += fWeight;
  oll_ctProbes++;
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
