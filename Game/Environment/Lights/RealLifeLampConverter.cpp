/*
 * Gives a light colour the brightness of a real lamp. The lamp's efficacy, from a table or a
 * custom value, becomes an intensity, raised for a narrower cone, which replaces the colour's
 * value while hue and saturation stay.
 */
#include "Game/Environment/Lights/RealLifeLampConverter.h"
#include "Game/Environment/Lights/LightFrame.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

CDataType *CRealLifeLampConverter::mdGetDataType(void) const { return mdTypeOf<CRealLifeLampConverter>(); }

void CRealLifeLampConverter::mdPostRead(void) {
  rllc_rlltLampType = (RealLifeLampType)gmSafeEnum(rllc_rlltLampType, RLLT_CUSTOM, RLLT_LOW_PRESSURE_SODIUM_LAMP,
                                                   RLLT_CUSTOM, "CRealLifeLampConverter", "rllc_rlltLampType");
  rllc_fCustomEfficacy = gmSafeFloat(rllc_fCustomEfficacy, 0.0f, "CRealLifeLampConverter", "rllc_fCustomEfficacy");
}

FLOAT CRealLifeLampConverter::GetLampTypeEfficacy(RealLifeLampType rllt) {
  // Indexed by the number of the lamp type, so the entries must keep the enum's order. Numbers
  // outside 0 to 14 give 0.
  static const FLOAT afEfficacy[] = {0.0f,  0.3f,  12.6f, 17.5f, 16.0f, 24.0f,  35.0f, 56.3f,
                                     82.5f, 38.0f, 131.0f, 90.0f, 52.5f, 150.0f, 191.5f};
  const SLONG sl = (SLONG)rllt;
  if (sl < 0 || sl >= (SLONG)(sizeof(afEfficacy) / sizeof(afEfficacy[0]))) return 0.0f;
  return afEfficacy[sl];
}

FLOAT CRealLifeLampConverter::GetIntensity(FLOAT fAngle) const {
  const FLOAT fEfficacy = rllc_rlltLampType == RLLT_CUSTOM ? rllc_fCustomEfficacy : GetLampTypeEfficacy(rllc_rlltLampType);
  FLOAT fIntensity = fEfficacy * 1.25f;
  // The angle is the cone's full angle in radians; zero, negative or larger ones leave the
  // intensity unscaled. Half a sphere (3.14159) doubles it, a full one (6.28318) leaves it
  // unchanged.
  if (fAngle > 0.0f && fAngle <= 6.2831855f) {
    // The full sphere's solid angle over the cone's.
    fIntensity = fIntensity * 12.566371f / ((1.0f - std::cos(fAngle * 0.5f)) * 6.2831855f);
  }
  return fIntensity;
}

Color3f CRealLifeLampConverter::Convert(const Color3f &col, FLOAT fAngle) const {
  FLOAT fHue = 0.0f, fSaturation = 0.0f, fValue = 0.0f;
  colRGBToHSVFloat(col, fHue, fSaturation, fValue);
  return colHSVToRGBFloat(fHue, fSaturation, GetIntensity(fAngle));
}
