/*
 * Sorts a blow into strength, direction and detail, packs the three into one number and turns that
 * number back into animation names. The finders try those names from the most exact to the most
 * general through a callback, so they need no model of their own.
 */
#include "Game/PuppetKinds/Legged/KnockOuts/KnockOutCode.h"
#include <cmath>

namespace {

constexpr SLONG KO_DEFAULT_BLOW_UP_DAMAGE = 65;
constexpr FLOAT KO_FRONT_CONE = 60.0f;
constexpr FLOAT KO_SIDE_CONE = 120.0f;
constexpr FLOAT KO_FRONT_SIDE_HIT = 25.0f;
constexpr FLOAT KO_BACK_SIDE_HIT = 20.0f;
constexpr FLOAT KO_LOW_HIT = 0.4f;

const char *const _astrStrengths[] = {"Weak", "Medium", "Strong"};
const char *const _astrDirections[] = {"Back", "Up", "Front", "Left", "Right", "Down", "FromBelow"};

}  // namespace

RagdollTransitionStrength lgdKnockOutStrength(SLONG slAccuDamage, SLONG slBlowUpDamage) {
  // A blow-up damage of 130 gives k = 2, so weak ends below 20 and medium below 62.
  const DOUBLE k = (DOUBLE)(slBlowUpDamage < 1 ? KO_DEFAULT_BLOW_UP_DAMAGE : slBlowUpDamage) / KO_DEFAULT_BLOW_UP_DAMAGE;
  // Compared in 64 bits: the limits of a huge blow-up damage pass 32 bits.
  const SQUAD sqWeak = (SQUAD)(10.0 * k), sqMedium = (SQUAD)(31.0 * k);
  if ((SQUAD)slAccuDamage < sqWeak) return RTS_WEAK;
  if ((SQUAD)slAccuDamage < sqMedium) return RTS_MEDIUM;
  return RTS_STRONG;
}

FLOAT lgdKnockOutHeightRatio(FLOAT fHitY, FLOAT fEntityY, FLOAT fBoxHeight) {
  // Written as a negated test so that a NaN height is caught too.
  if (!(fBoxHeight > 0.0f) || !std::isfinite(fBoxHeight)) return 1.0f;
  const FLOAT f = (fHitY - fEntityY) / fBoxHeight;
  return std::isfinite(f) ? f : 1.0f;
}

FLOAT lgdNormalizeDegrees(FLOAT fDegrees) {
  if (!std::isfinite(fDegrees)) return 0.0f;
  // fmod keeps the sign of its input, hence the correction below: -270 gives -90, then 270, and 90
  // is returned; 270 gives 90 and returns -90.
  FLOAT f = std::fmod(fDegrees + 180.0f, 360.0f);
  if (f < 0.0f) f += 360.0f;
  return f - 180.0f;
}

ULONG lgdKnockOutCode(RagdollTransitionStrength rts, const SKnockOutHit &koh) {
  const FLOAT a1 = lgdNormalizeDegrees(koh.koh_fDamageDirH);
  const FLOAT a2 = lgdNormalizeDegrees(koh.koh_fHitPointH);
  // The hit point's heading measured from the back: 170 becomes -10.
  const FLOAT a3 = lgdNormalizeDegrees(a2 + 180.0f);
  RagdollTransitionDir rtdDir = RTD_BACK;
  RagdollTransitionDir rtdDetail = RTD_UP;
  if (std::fabs(a1) < KO_FRONT_CONE) {
    rtdDir = RTD_FRONT;
    if (a2 > KO_FRONT_SIDE_HIT) rtdDetail = RTD_LEFT;
    else if (a2 < -KO_FRONT_SIDE_HIT) rtdDetail = RTD_RIGHT;
  } else if (a1 > KO_FRONT_CONE && a1 < KO_SIDE_CONE) {
    rtdDir = RTD_LEFT;
  } else if (a1 > -KO_SIDE_CONE && a1 < -KO_FRONT_CONE) {
    rtdDir = RTD_RIGHT;
  } else {
    // The signs are swapped against the front case because a3 is turned by half a circle: a2 = 150
    // gives a3 = -30, still the left side.
    if (a3 > KO_BACK_SIDE_HIT) rtdDetail = RTD_RIGHT;
    else if (a3 < -KO_BACK_SIDE_HIT) rtdDetail = RTD_LEFT;
  }
  // A low hit overrides the side found above, while a blow from below replaces the direction alone
  // and keeps the detail.
  if (koh.koh_fHeightRatio < KO_LOW_HIT) rtdDetail = RTD_DOWN;
  if (koh.koh_bFromBelow) rtdDir = RTD_FROMBELOW;
  // Medium, front, left packs to 0x010203.
  return ((ULONG)rts & 0xFF) << 16 | ((ULONG)rtdDir & 0xFF) << 8 | ((ULONG)rtdDetail & 0xFF);
}

const char *lgdStrengthName(SLONG slStrength) {
  // A byte of the code can hold up to 255, so the index is checked before the table is read.
  return slStrength >= 0 && slStrength < 3 ? _astrStrengths[slStrength] : "";
}

const char *lgdDirectionName(SLONG slDirection) {
  return slDirection >= 0 && slDirection < 7 ? _astrDirections[slDirection] : "";
}

std::vector<CString> lgdKnockOutAnimationNames(ULONG ulCode, const char *strPrefix) {
  const CString s = lgdStrengthName(lgdKnockOutCodeStrength(ulCode));
  const CString d = lgdDirectionName(lgdKnockOutCodeDirection(ulCode));
  const CString t = lgdDirectionName(lgdKnockOutCodeDetail(ulCode));
  const CString a = "Any";
  const CString p = strPrefix;
  return {p + s + d + t, p + s + d + a, p + s + a + t, p + a + d + t,
          p + s + a + a, p + a + d + a, p + a + a + t, p + a + a + a};
}

IDENT lgdFindAnimByParts(const std::function<IDENT(const CString &)> &fnResolve, const CString &strA,
                         const CString &strB, const CString &strC, const CString &strD) {
  const IDENT id = fnResolve(strA + strB + strC + strD);
  if (!id.IsEmpty()) return id;
  // "Stop" goes after the prefix, as in "SimpleStopMediumFrontLeft"; StartKnockOut tests for both
  // beginnings.
  return fnResolve(strA + "Stop" + strB + strC + strD);
}

IDENT lgdFindKnockOutAnimation(
    ULONG ulCode, BOOL bPreferSimple,
    const std::function<IDENT(const CString &, const CString &, const CString &, const CString &)> &fnFindByParts) {
  const CString s = lgdStrengthName(lgdKnockOutCodeStrength(ulCode));
  const CString d = lgdDirectionName(lgdKnockOutCodeDirection(ulCode));
  const CString t = lgdDirectionName(lgdKnockOutCodeDetail(ulCode));
  const CString a = "Any";
  // The order of lgdKnockOutAnimationNames.
  const CString aastrParts[8][3] = {{s, d, t}, {s, d, a}, {s, a, t}, {a, d, t},
                                    {s, a, a}, {a, d, a}, {a, a, t}, {a, a, a}};
  const char *const astrPasses[] = {"Simple", ""};
  // With bPreferSimple all eight "Simple" names come before any plain one, so "SimpleAnyAnyAny"
  // wins over an exact plain match. Otherwise the "Simple" names are not tried.
  for (INDEX iPass = bPreferSimple ? 0 : 1; iPass < 2; iPass++) {
    const CString strPrefix = astrPasses[iPass];
    for (const auto &astr : aastrParts) {
      const IDENT id = fnFindByParts(strPrefix, astr[0], astr[1], astr[2]);
      if (!id.IsEmpty()) return id;
    }
  }
  return IDENT();
}
