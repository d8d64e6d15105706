#pragma once
// The knock-out code: how strong a blow was and where it came from, packed
// as strength << 16 | direction << 8 | detail, and the model animations
// that may show it. Free of puppets, so that the choice can be checked on
// plain numbers.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include <functional>
#include <vector>

enum RagdollTransitionStrength : SLONG {
  RTS_WEAK = 0,
  RTS_MEDIUM = 1,
  RTS_STRONG = 2,
};

enum RagdollTransitionDir : SLONG {
  RTD_BACK = 0,
  RTD_UP = 1,
  RTD_FRONT = 2,
  RTD_LEFT = 3,
  RTD_RIGHT = 4,
  RTD_DOWN = 5,
  RTD_FROMBELOW = 6,
};

// Whether a corpse killed by the type shows stains and smears.
enum EDamageType : INDEX;
BOOL lgdDamageTypeLeavesMarks(EDamageType dmt);

// While set, the simple knock-outs ("Simple" animations, "RagdollSimple")
// are preferred.
extern INDEX prj_bDisableRagdollDeaths;

// Where the blow came from, in degrees relative to the puppet's front.
struct SKnockOutHit {
  FLOAT koh_fDamageDirH = 0.0f;   // heading of the accumulated damage, reversed
  FLOAT koh_fHitPointH = 0.0f;    // heading from the puppet to the hit point
  FLOAT koh_fHeightRatio = 1.0f;  // of the hit point over the bounding box
  BOOL koh_bFromBelow = FALSE;    // the killer stands more than 3 m lower
};

// Weak below 10 k, medium below 31 k, else strong; k = blow-up damage / 65
// (1 for a blow-up damage below 1).
RagdollTransitionStrength lgdKnockOutStrength(SLONG slAccuDamage, SLONG slBlowUpDamage);
// 1 when the box has no height (or any value is not finite).
FLOAT lgdKnockOutHeightRatio(FLOAT fHitY, FLOAT fEntityY, FLOAT fBoxHeight);
// An angle in degrees brought into [-180, 180); 0 when not finite.
FLOAT lgdNormalizeDegrees(FLOAT fDegrees);
ULONG lgdKnockOutCode(RagdollTransitionStrength rts, const SKnockOutHit &koh);

inline SLONG lgdKnockOutCodeStrength(ULONG ulCode) { return (SLONG)((ulCode >> 16) & 0xFF); }
inline SLONG lgdKnockOutCodeDirection(ULONG ulCode) { return (SLONG)((ulCode >> 8) & 0xFF); }
inline SLONG lgdKnockOutCodeDetail(ULONG ulCode) { return (SLONG)(ulCode & 0xFF); }

// "Weak", "Medium", "Strong"; "Back" ... "FromBelow"; "" outside the values.
const char *lgdStrengthName(SLONG slStrength);
const char *lgdDirectionName(SLONG slDirection);

// The names in the order they are tried: (s, d, t), (s, d, Any), (s, Any, t),
// (Any, d, t), (s, Any, Any), (Any, d, Any), (Any, Any, t), (Any, Any, Any),
// each with the prefix in front.
std::vector<CString> lgdKnockOutAnimationNames(ULONG ulCode, const char *strPrefix);

// The animation of the name a + b + c + d, else of a + "Stop" + b + c + d;
// empty when the model has neither. fnResolve answers the model's animation
// of a name, or empty.
IDENT lgdFindAnimByParts(const std::function<IDENT(const CString &)> &fnResolve, const CString &strA,
                         const CString &strB, const CString &strC, const CString &strD);

// The first of the names that the model has, each found by its parts
// (prefix, strength, direction, detail; see lgdFindAnimByParts), the
// "Simple" ones first while bPreferSimple; empty when none.
IDENT lgdFindKnockOutAnimation(
    ULONG ulCode, BOOL bPreferSimple,
    const std::function<IDENT(const CString &, const CString &, const CString &, const CString &)> &fnFindByParts);
