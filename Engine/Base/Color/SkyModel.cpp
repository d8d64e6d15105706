/*
 * Evaluates sky brightness by the five-coefficient Perez formula, turns chromaticity and luminance
 * into linear RGB, and places the sun from date, time and position. CSunLocator's fields are
 * clamped after an edit, GetSunAngles derives azimuth and zenith from them, and GetSunRotation
 * turns those into an orientation. mthDirectionToSunAngles goes the other way, from a direction to
 * the two angles.
 */
#include "Engine/Base/Color/SkyModel.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include <algorithm>
#include <cmath>

FLOAT mthSkyAngleBetween(FLOAT fTheta1, FLOAT fPhi1, FLOAT fTheta2, FLOAT fPhi2) {
  const FLOAT fCos = std::cos(fPhi2 - fPhi1) * std::sin(fTheta2) * std::sin(fTheta1) +
                     std::cos(fTheta2) * std::cos(fTheta1);
  // Rounding can push the cosine of equal or opposite directions just past 1 or -1, where acos
  // would return NaN.
  if (fCos > 1.0f) return 0.0f;
  if (fCos < -1.0f) return 3.1415927f;
  return std::acos(fCos);
}

FLOAT mthPerezDistribution(const SPerezCoefficients &pc, FLOAT fTheta, FLOAT fGamma) {
  const FLOAT fCosGamma = std::cos(fGamma);
  return (1.0f + pc.pc_fA * std::exp(pc.pc_fB / std::cos(fTheta))) *
         (1.0f + pc.pc_fC * std::exp(pc.pc_fD * fGamma) + pc.pc_fE * fCosGamma * fCosGamma);
}

FLOAT mthPerezRelativeDistribution(const SPerezCoefficients &pc, FLOAT fTheta, FLOAT fGamma, FLOAT fSunZenith) {
  // At the zenith fTheta is 0 and the angle to the sun equals the sun's own zenith angle, so the
  // ratio is 1 there.
  return mthPerezDistribution(pc, fTheta, fGamma) / mthPerezDistribution(pc, 0.0f, fSunZenith);
}

Vector3f colChromaticityToLinearRGB(FLOAT fX, FLOAT fY, FLOAT fLuminance) {
  // fY divides below; a zero gives black instead of infinities.
  if (fY == 0.0f) return Vector3f(0.0f, 0.0f, 0.0f);
  const DOUBLE dX = (DOUBLE)fX * fLuminance / fY;
  const DOUBLE dY = fLuminance;
  const DOUBLE dZ = (1.0 - fX - fY) * (DOUBLE)fLuminance / fY;
  // From the equal-energy white to D65.
  const DOUBLE dXa = 0.953167 * dX - 0.0266 * dY + 0.023901 * dZ;
  const DOUBLE dYa = -0.038259 * dX + 1.028843 * dY + 0.009415 * dZ;
  const DOUBLE dZa = 0.002612 * dX - 0.003042 * dY + 1.089399 * dZ;
  const FLOAT fXa = (FLOAT)dXa, fYa = (FLOAT)dYa, fZa = (FLOAT)dZa;
  // Colours outside the RGB gamut give negative channels, which are returned unclamped.
  return Vector3f(3.240479f * fXa - 1.53715f * fYa - 0.498535f * fZa,
                  -0.969256f * fXa + 1.875991f * fYa + 0.041556f * fZa,
                  0.055648f * fXa - 0.204043f * fYa + 1.057311f * fZa);
}

void CSunLocator::mdPostChange(void) {
  // The month is clamped first because the day's limit depends on it: day 31 of month 2 becomes
  // 28, as leap years are not considered.
  sl_iMonth = std::clamp<INDEX>(sl_iMonth, 1, 12);
  INDEX iMonthLength = 31;
  if (sl_iMonth == 2) {
    iMonthLength = 28;
  } else if (sl_iMonth == 4 || sl_iMonth == 6 || sl_iMonth == 9 || sl_iMonth == 11) {
    iMonthLength = 30;
  }
  sl_iDay = std::clamp<INDEX>(sl_iDay, 1, iMonthLength);
  sl_iHour = std::clamp<INDEX>(sl_iHour, 0, 23);
  sl_iMinutes = std::clamp<INDEX>(sl_iMinutes, 0, 59);
}

INDEX mthDayOfYear(INDEX iDay, INDEX iMonth) {
  static const INDEX aiDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  // January needs no offset, and a month out of range is treated like it, which also keeps the
  // index inside the table. Day 1 of month 3 gives 1 + 59 = 60.
  if (iMonth < 2 || iMonth > 12) return iDay;
  return iDay + aiDaysBefore[iMonth - 1];
}

void CSunLocator::GetSunAngles(FLOAT &fAzimuth, FLOAT &fZenith) const {
  const FLOAT fPi = 3.14159265f;
  const FLOAT fJ = (FLOAT)mthDayOfYear(sl_iDay, sl_iMonth);
  const FLOAT fSolarTime = (FLOAT)sl_iHour + (FLOAT)sl_iMinutes / 60.0f +
                           0.17f * std::sin(4.0f * fPi * (fJ - 80.0f) / 373.0f) -
                           0.129f * std::sin(2.0f * fPi * (fJ - 8.0f) / 355.0f) +
                           12.0f * (sl_fStdMeridian - sl_fLongitude) / fPi;
  const FLOAT fDeclination = 0.4093f * std::sin(2.0f * fPi * (fJ - 81.0f) / 368.0f);
  const FLOAT fLatitude = sl_fLatitude * fPi / 180.0f;
  // Noon in solar time gives pi, not 0, so cH is -1 there and the sine of the elevation below is
  // at its largest for the day.
  const FLOAT fHourAngle = fSolarTime * fPi / 12.0f;
  const FLOAT sD = std::sin(fDeclination), cD = std::cos(fDeclination);
  const FLOAT sL = std::sin(fLatitude), cL = std::cos(fLatitude);
  const FLOAT cH = std::cos(fHourAngle), sH = std::sin(fHourAngle);
  fAzimuth = -std::atan(-cD * sH / (cL * sD - sL * cD * cH));
  const FLOAT fSine = std::clamp(sL * sD - cL * cD * cH, -1.0f, 1.0f);
  fZenith = fPi / 2.0f - std::asin(fSine);
}

void CSunLocator::GetSunRotation(Quaternion &q) const {
  const FLOAT fPi = 3.14159265f;
  FLOAT fAzimuth = 0.0f, fZenith = 0.0f;
  GetSunAngles(fAzimuth, fZenith);
  // Half a turn, taken in the direction that keeps the angle within -pi to pi.
  const FLOAT fA = fAzimuth > 0.0f ? fAzimuth - fPi : fAzimuth + fPi;
  const FLOAT fE = fPi / 2.0f - fZenith;
  // Points from the sun towards the ground: with the sun overhead fE is pi / 2 and the direction
  // is straight down.
  const Vector3f vDirection(std::cos(fE) * std::sin(fA), -std::sin(fE), std::cos(fE) * std::cos(fA));
  q = mthFacingQuaternion(vDirection);
}

// Expects a unit vector towards the sun, the opposite of the direction built in GetSunRotation;
// negating that one gives its azimuth and zenith back, up to rounding.
void mthDirectionToSunAngles(const Vector3f &vDirection, FLOAT &fAzimuth, FLOAT &fZenith) {
  const FLOAT fPi = 3.14159265f;
  fZenith = fPi / 2.0f - std::asin(std::clamp(vDirection.y, -1.0f, 1.0f));
  // Almost straight up or down, x and z are too small to give a meaningful azimuth, so a fixed one
  // is returned.
  if (std::fabs(vDirection.y) > 0.99999f) {
    fAzimuth = -fPi;
    return;
  }
  const FLOAT fA = std::atan2(-vDirection.x, -vDirection.z);
  fAzimuth = fA >= 0.0f ? fA - fPi : fA + fPi;
}
