// The ambient light of the object being drawn: base colour, probes and the
// light map under the object, scaled by the ambient modulators.
#include "Engine/Graphics/Shader/Common/ObjectLights.h"
#include "Engine/Graphics/Shader/Common/ShadingSettings.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/RenCmds/Surroundings/UnderneathLightMap.h"
#include <algorithm>

FLOAT shaGetAmbientMultiplier(void) { return renGetObjectLightList().oll_fAmbientMultiplier; }

// Reads the light map at most once per cached state: the first call fills the colour and weight in
// the object light list, and later calls return them until oll_bTexelCached is cleared. A change
// of sha_fLightMapInfluence therefore shows only after that.
void shaGetUnderneathLightMapTexel(Vector3f &vColor, FLOAT &fWeight) {
  CObjectLightList &oll = renGetObjectLightList();
  if (!oll.oll_bTexelCached) {
    oll.oll_bTexelCached = TRUE;
    oll.oll_vTexelColor = Vector3f(0, 0, 0);
    oll.oll_fTexelWeight = 0.0f;
    // The setting itself is brought into 0..1. NaN fails the comparison and becomes 0, which skips
    // the light map read and leaves the weight at 0.
    sha_fLightMapInfluence = sha_fLightMapInfluence > 0.0f ? std::min(sha_fLightMapInfluence, 1.0f) : 0.0f;
    if (sha_fLightMapInfluence > 0.0f) {
      const Vector4f vTexel = renGetUnderneathLightMapTexel();
      oll.oll_vTexelColor = Vector3f(vTexel.x, vTexel.y, vTexel.z);
      // With a texel alpha and an influence of at most 1 the weight stays at or below 0.99, so at
      // least a hundredth of the accumulated ambient remains.
      oll.oll_fTexelWeight = vTexel.w * sha_fLightMapInfluence * 0.99f;
    }
  }
  vColor = oll.oll_vTexelColor;
  fWeight = oll.oll_fTexelWeight;
}

Vector3f shaGetObjectAmbientColor(void) {
  const CObjectLightList &oll = renGetObjectLightList();
  Vector3f vTexel;
  FLOAT fWeight;
  shaGetUnderneathLightMapTexel(vTexel, fWeight);
  const FLOAT *pf = oll.oll_afAmbientCoefficients;
  const Vector3f vAccumulated(pf[0], pf[1], pf[2]);
  // The texel replaces a share of the accumulated light: with fWeight 0.25 and an ambient weight
  // of 2, the accumulated sum is scaled by 0.375 and the texel by 0.25. The base colour is added
  // in full.
  const FLOAT fScale = (1.0f - fWeight) / oll.oll_fAmbientWeight;
  return (oll.oll_vAmbient + vAccumulated * fScale + vTexel * fWeight) * shaGetAmbientMultiplier();
}

// The array is nine groups of four floats, with the colour channels in the first three of each
// group. Group 0 is the constant term.
BOOL shaGetAmbientCoefficients(FLOAT afCoefficients[36]) {
  const CObjectLightList &oll = renGetObjectLightList();
  Vector3f vTexel;
  FLOAT fWeight;
  shaGetUnderneathLightMapTexel(vTexel, fWeight);
  const FLOAT fMultiplier = shaGetAmbientMultiplier();
  const FLOAT fScale = (1.0f - fWeight) / oll.oll_fAmbientWeight * fMultiplier;
  for (INDEX i = 0; i < 36; i++) afCoefficients[i] = oll.oll_afAmbientCoefficients[i] * fScale;
  // The base colour and the texel join the constant term; the directional
  // terms keep their proportion to it.
  const FLOAT afAdded[3] = {oll.oll_vAmbient.x * fMultiplier + fWeight * vTexel.x,
                            oll.oll_vAmbient.y * fMultiplier + fWeight * vTexel.y,
                            oll.oll_vAmbient.z * fMultiplier + fWeight * vTexel.z};
  for (INDEX c = 0; c < 3; c++) {
    const FLOAT fOld = afCoefficients[c];
    const FLOAT fNew = fOld + afAdded[c];
    afCoefficients[c] = fNew;
    // With an old constant of 0.2 and 0.3 added, the new one is 0.5 and the channel's eight
    // directional terms grow by 2.5. The floor of 1/16384 keeps the division finite when the old
    // constant is 0.
    const FLOAT fRatio = fNew / std::max(fOld, 1.0f / 16384.0f);
    for (INDEX r = 1; r < 9; r++) afCoefficients[r * 4 + c] *= fRatio;
  }
  // FALSE tells the caller that all 36 values are zero.
  return std::any_of(afCoefficients, afCoefficients + 36, [](FLOAT f) { return f != 0.0f; });
}
