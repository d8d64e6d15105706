/*
 * Changes one letter's current size, rotation, offset or colour by a power that the caller
 * supplies. Size multiplies, while rotation and offset add to what earlier effects left, so these
 * combine; colour is replaced. The methods keep no state between calls, so the caller has to start
 * each letter from fresh data before applying the list again.
 */
#include "Game/Hud/TextEffects/LetterEffectKinds.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <numbers>

// The power is not limited here: from 0 to 360, a power of 1.25 gives 450.
static FLOAT LerpLetter(FLOAT a, FLOAT b, FLOAT p) { return a + (b - a) * p; }
static FLOAT SignOf(FLOAT f) { return f > 0.0f ? 1.0f : f < 0.0f ? -1.0f : 0.0f; }

CDataType *CSizeLetterTextEffect::mdGetDataType(void) const { return mdTypeOf<CSizeLetterTextEffect>(); }
CString CSizeLetterTextEffect::mdGetName(void) { return "Letter size effect"; }
void CSizeLetterTextEffect::ApplyEffect(CTextEffectLetter &tfxl, FLOAT fPower) {
  Vector2f &v = tfxl.tfxl_tfxldCurrent.tfxld_vSizeMul;
  v.x *= LerpLetter(sltfx_fMinSizeMulX, sltfx_fMaxSizeMulX, fPower);
  v.y *= LerpLetter(sltfx_fMinSizeMulY, sltfx_fMaxSizeMulY, fPower);
}

CDataType *CRotateLetterTextEffect::mdGetDataType(void) const { return mdTypeOf<CRotateLetterTextEffect>(); }
CString CRotateLetterTextEffect::mdGetName(void) { return "Letter rotation effect"; }
void CRotateLetterTextEffect::ApplyEffect(CTextEffectLetter &tfxl, FLOAT fPower) {
  // The angles are in degrees and the sum is in radians: with the default range, a power of 0.25
  // adds 90 degrees, about 1.571.
  tfxl.tfxl_tfxldCurrent.tfxld_fRotation +=
    LerpLetter(rltfx_fMinAngle, rltfx_fMaxAngle, fPower) * std::numbers::pi_v<FLOAT> / 180.0f;
}

CDataType *CMoveLetterTextEffect::mdGetDataType(void) const { return mdTypeOf<CMoveLetterTextEffect>(); }
CString CMoveLetterTextEffect::mdGetName(void) { return "Letter move effect"; }
void CMoveLetterTextEffect::ApplyEffect(CTextEffectLetter &tfxl, FLOAT fPower) {
  Vector2f &v = tfxl.tfxl_tfxldCurrent.tfxld_vOffset;
  v.x += LerpLetter(mltfx_vMinOffset.x, mltfx_vMaxOffset.x, fPower);
  v.y += LerpLetter(mltfx_vMinOffset.y, mltfx_vMaxOffset.y, fPower);
}

CScreenOffsetAppearLetterTextEffect::CScreenOffsetAppearLetterTextEffect()
  : soaltfx_iStartRandom(mthRndL()) {}
CDataType *CScreenOffsetAppearLetterTextEffect::mdGetDataType(void) const {
  return mdTypeOf<CScreenOffsetAppearLetterTextEffect>();
}
CString CScreenOffsetAppearLetterTextEffect::mdGetName(void) { return "Screen offset appear"; }

Vector2f CScreenOffsetAppearLetterTextEffect::GetStartOffset(INDEX i) const {
  switch (soaltfx_tsSide) {
    case TS_LEFT: return Vector2f(-TFX_SPACE_WIDTH, 0.0f);
    case TS_RIGHT: return Vector2f(TFX_SPACE_WIDTH, 0.0f);
    case TS_TOP: return Vector2f(0.0f, -TFX_SPACE_HEIGHT);
    case TS_BOTTOM: return Vector2f(0.0f, TFX_SPACE_HEIGHT);
    default: break;
  }
  // ApplyEffect asks for the offset again on each call, so it is derived from the stored seed and
  // the letter's index. Drawing new numbers here would make the letter jump about during its
  // flight.
  const INDEX s = soaltfx_iStartRandom;
  // Unsigned, so that the products below wrap for a large index instead of overflowing a signed
  // value.
  const ULONG ul = (ULONG)i;
  const FLOAT r1 = mthGetRandomFloat(tfxRandomIndex(s, (INDEX)ul));
  const FLOAT sx = SignOf(mthGetRandomFloat(tfxRandomIndex(s, (INDEX)(2u * ul))) - 0.5f);
  const FLOAT sy = SignOf(mthGetRandomFloat(tfxRandomIndex(s, (INDEX)(3u * ul))) - 0.5f);
  const FLOAT r4 = mthGetRandomFloat(tfxRandomIndex(s, (INDEX)(4u * ul)));
  // One axis gets the full size of the space, the other a random share of it, so letters spread
  // along the edges. With r4 0.3, r1 0.5, sx 1 and sy -1, the letter starts a full width to the
  // right and half a height up.
  if (r4 < 0.5f) return Vector2f(TFX_SPACE_WIDTH * sx, TFX_SPACE_HEIGHT * sy * r1);
  return Vector2f(TFX_SPACE_WIDTH * sx * r1, TFX_SPACE_HEIGHT * sy);
}

void CScreenOffsetAppearLetterTextEffect::ApplyEffect(CTextEffectLetter &tfxl, FLOAT fPower) {
  const Vector2f vStart = GetStartOffset(tfxl.tfxl_iLetterInText);
  Vector2f &v = tfxl.tfxl_tfxldCurrent.tfxld_vOffset;
  // Adds what is left of the flight: the whole offset at power 0, a quarter at 0.75, nothing at 1.
  v.x += vStart.x * (1.0f - fPower);
  v.y += vStart.y * (1.0f - fPower);
}

CDataType *CColorizeLetterTextEffect::mdGetDataType(void) const { return mdTypeOf<CColorizeLetterTextEffect>(); }
CString CColorizeLetterTextEffect::mdGetName(void) { return "Colorize letters"; }
void CColorizeLetterTextEffect::ApplyEffect(CTextEffectLetter &tfxl, FLOAT fPower) {
  // Overwrites the colour, so of several such effects on one letter the last one applied wins.
  tfxl.tfxl_tfxldCurrent.tfxld_colColor = cltfx_gradColor.GetColorAt(fPower);
}
