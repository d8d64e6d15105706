#pragma once
// The numeric pieces of the analytic clear-sky model: the angle between two
// directions given by zenith angle and azimuth, the Perez distribution of a
// sky component, and chromaticity x, y with luminance Y to linear RGB.
// Also the limits of the sun locator, the date, time and place the sun's
// position follows from. Angles are in radians.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

// The five Perez coefficients of one sky component.
struct SPerezCoefficients {
  FLOAT pc_fA, pc_fB, pc_fC, pc_fD, pc_fE;
};

// The angle (0..pi) between the directions (theta1, phi1) and (theta2,
// phi2); rounding that puts the cosine beyond +-1 gives 0 or pi.
FLOAT mthSkyAngleBetween(FLOAT fTheta1, FLOAT fPhi1, FLOAT fTheta2, FLOAT fPhi2);
// F(theta, gamma) = (1 + A e^(B / cos theta)) (1 + C e^(D gamma) + E cos^2 gamma).
FLOAT mthPerezDistribution(const SPerezCoefficients &pc, FLOAT fTheta, FLOAT fGamma);
// F(theta, gamma) / F(0, thetaSun): times the zenith value it gives the sky
// in the direction.
FLOAT mthPerezRelativeDistribution(const SPerezCoefficients &pc, FLOAT fTheta, FLOAT fGamma, FLOAT fSunZenith);
// Chromaticity and luminance to linear RGB (BT.709 primaries, D65 white),
// adapted from the equal-energy white; y of 0 gives black.
Vector3f colChromaticityToLinearRGB(FLOAT fX, FLOAT fY, FLOAT fLuminance);

// When and where the sun is seen from.
class CSunLocator {
public:
  INDEX sl_iMonth = 6;
  INDEX sl_iDay = 21;
  INDEX sl_iHour = 12;
  INDEX sl_iMinutes = 0;
  FLOAT sl_fLatitude = 20.0f;     // degrees
  FLOAT sl_fLongitude = 0.0f;     // degrees
  FLOAT sl_fStdMeridian = 0.0f;   // the standard meridian of the local time, degrees

  // After an edit: month 1..12, day within the month (no leap years), hour
  // 0..23, minutes 0..59.
  void mdPostChange(void);

  // Azimuth and zenith angle of the sun (the daylight model of Preetham,
  // Shirley and Smits), radians. The longitude and the standard meridian
  // enter the solar time as stored.
  void GetSunAngles(FLOAT &fAzimuth, FLOAT &fZenith) const;
  // The rotation that looks from the sun: its forward (-Z) axis points away
  // from the sun, heading and pitch only (straight down has heading 0).
  void GetSunRotation(Quaternion &q) const;
};

// The sun's azimuth and zenith angle from the unit direction towards it
// (a distant light's +Z axis): the inverse of GetSunRotation. Straight up
// or down has the azimuth -pi.
void mthDirectionToSunAngles(const Vector3f &vDirection, FLOAT &fAzimuth, FLOAT &fZenith);

// The day of a common year: the day plus the days of the months before; a
// month outside 2 to 12 adds none.
INDEX mthDayOfYear(INDEX iDay, INDEX iMonth);
