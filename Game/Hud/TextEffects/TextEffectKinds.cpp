/*
 * Changes the state of a whole text block by a power: colour, rotation, position and stretch. Each
 * effect works on what earlier ones left in the data, so their order matters: a stretch applied
 * before a side entry changes the block size that the entry uses. The side entry works out its
 * start again on each call from the block's size, alignment, position and random index.
 */
#include "Game/Hud/TextEffects/TextEffectKinds.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>
#include <numbers>

static FLOAT LerpText(FLOAT a, FLOAT b, FLOAT p) { return a + (b - a) * p; }
static FLOAT DegreesToRadians(FLOAT a) { return a * std::numbers::pi_v<FLOAT> / 180.0f; }

CDataType *CBlendTextEffect::mdGetDataType(void) const { return mdTypeOf<CBlendTextEffect>(); }
CString CBlendTextEffect::mdGetName(void) { return "Blend text effect"; }
void CBlendTextEffect::ApplyEffect(CTextEffectData &tfxd, FLOAT fPower) {
  // A power beyond [0, 1] (a designer's curve) stays a valid blend factor.
  const FLOAT f = std::isfinite(fPower) ? std::clamp(fPower, 0.0f, 1.0f) : 0.0f;
  // The blend factor runs from 0 to 255: a power of 0.5 gives 127.5, which rounds to 128.
  tfxd.tfxd_colColor = colLerp(btfx_colMin, btfx_colMax, (INDEX)std::lround(f * 255.0f));
}

CDataType *CRotationTextEffect::mdGetDataType(void) const { return mdTypeOf<CRotationTextEffect>(); }
CString CRotationTextEffect::mdGetName(void) { return "Rotate text effect"; }
void CRotationTextEffect::ApplyEffect(CTextEffectData &tfxd, FLOAT fPower) {
  tfxd.tfxd_fRotation += DegreesToRadians(LerpText(rtfx_fMinAngle, rtfx_fMaxAngle, fPower));
}

CDataType *CMoveTextEffect::mdGetDataType(void) const { return mdTypeOf<CMoveTextEffect>(); }
CString CMoveTextEffect::mdGetName(void) { return "Move text effect"; }
void CMoveTextEffect::ApplyEffect(CTextEffectData &tfxd, FLOAT fPower) {
  // Starts from the current position, not a stored one, so moves made by earlier effects count. At
  // power 1 the text is at the target whatever came before.
  tfxd.tfxd_vPos.x = LerpText(tfxd.tfxd_vPos.x, mtfx_vMoveToPos.x, fPower);
  tfxd.tfxd_vPos.y = LerpText(tfxd.tfxd_vPos.y, mtfx_vMoveToPos.y, fPower);
}

CDataType *CStretchTextEffect::mdGetDataType(void) const { return mdTypeOf<CStretchTextEffect>(); }
CString CStretchTextEffect::mdGetName(void) { return "Stretch text effect"; }
void CStretchTextEffect::ApplyEffect(CTextEffectData &tfxd, FLOAT fPower) {
  tfxd.tfxd_vStretch.x *= LerpText(stfx_fMinStretchX, stfx_fMaxStretchX, fPower);
  tfxd.tfxd_vStretch.y *= LerpText(stfx_fMinStretchY, stfx_fMaxStretchY, fPower);
}

CDataType *CAppearFromSideTextEffect::mdGetDataType(void) const { return mdTypeOf<CAppearFromSideTextEffect>(); }
CString CAppearFromSideTextEffect::mdGetName(void) { return "Appear from side effect"; }

Vector2f CAppearFromSideTextEffect::GetStartPosition(const CTextEffectData &tfxd) const {
  const FLOAT w = tfxd.tfxd_vSize.x * tfxd.tfxd_vStretch.x;
  const FLOAT h = tfxd.tfxd_vSize.y * tfxd.tfxd_vStretch.y;
  // Where the block's left (top) edge sits relative to the anchor.
  const FLOAT ox = tfxd.tfxd_tahAlignH == TAH_CENTER ? -w / 2.0f : tfxd.tfxd_tahAlignH == TAH_RIGHT ? -w : 0.0f;
  const FLOAT oy = tfxd.tfxd_tavAlignV == TAV_CENTER ? -h / 2.0f : tfxd.tfxd_tavAlignV == TAV_DOWN ? -h : 0.0f;
  // These anchor positions put the block just outside the space. A centred block of 200 x 40 has
  // ox -100 and oy -20: above, the anchor is at -20, so the block covers -40 to 0; at the left it
  // is at -100, so the block covers -200 to 0.
  const FLOAT fAboveY = -h - oy, fBelowY = TFX_SPACE_HEIGHT - oy;
  const FLOAT fLeftX = -w - ox, fRightX = TFX_SPACE_WIDTH - ox;
  Vector2f v = tfxd.tfxd_vPos;
  // A fixed side replaces one coordinate only, so the text slides in straight. An unknown side
  // keeps the position, and the text does not move.
  switch (afstfx_tsSide) {
    case TS_TOP: v.y = fAboveY; break;
    case TS_BOTTOM: v.y = fBelowY; break;
    case TS_LEFT: v.x = fLeftX; break;
    case TS_RIGHT: v.x = fRightX; break;
    case TS_RANDOM: {
      // Both numbers come from the text's own random index, so the start holds still while the
      // power grows.
      const FLOAT r1 = mthGetRandomFloat(tfxd.tfxd_iRandom);
      const FLOAT r2 = mthGetRandomFloat(tfxRandomIndex(tfxd.tfxd_iRandom, 1));
      // The range reaches past both ends by half of the block's shift. For that centred block, r2
      // 0 gives -50 and r2 1 gives the width plus 50.
      const FLOAT fAlongX = r2 * (TFX_SPACE_WIDTH - ox) + 0.5f * ox;
      const FLOAT fAlongY = r2 * (TFX_SPACE_HEIGHT - oy) + 0.5f * oy;
      // Each side gets a quarter of the range: 0.1 is the top, 0.3 the left, 0.6 the bottom and
      // 0.9 the right.
      if (r1 < 0.25f) {
        v = Vector2f(fAlongX, fAboveY);
      } else if (r1 < 0.5f) {
        v = Vector2f(fLeftX, fAlongY);
      } else if (r1 < 0.75f) {
        v = Vector2f(fAlongX, fBelowY);
      } else {
        v = Vector2f(fRightX, fAlongY);
      }
      break;
    }
    default: break;
  }
  return v;
}

void CAppearFromSideTextEffect::ApplyEffect(CTextEffectData &tfxd, FLOAT fPower) {
  // Taken before either coordinate is written, because the start is built from tfxd_vPos. The move
  // runs opposite to CMoveTextEffect: power 0 is outside, power 1 is the text's own place.
  const Vector2f vStart = GetStartPosition(tfxd);
  tfxd.tfxd_vPos.x = LerpText(vStart.x, tfxd.tfxd_vPos.x, fPower);
  tfxd.tfxd_vPos.y = LerpText(vStart.y, tfxd.tfxd_vPos.y, fPower);
}
