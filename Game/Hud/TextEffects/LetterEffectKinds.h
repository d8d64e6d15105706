#pragma once
// The kinds of letter effect: each changes the current data of one letter
// (tfxl_tfxldCurrent), with the power of that letter's delayed time.

#include "Game/Hud/TextEffects/TextEffects.h"
#include "Engine/Base/Color/Gradient.h"

// Scales the letter by lerp(min, max, p) on each axis.
class CSizeLetterTextEffect : public CLetterEffect {
public:
  FLOAT sltfx_fMinSizeMulX = 1.0f;
  FLOAT sltfx_fMaxSizeMulX = 1.0f;
  FLOAT sltfx_fMinSizeMulY = 1.0f;
  FLOAT sltfx_fMaxSizeMulY = 1.0f;

  CDataType *mdGetDataType(void) const override;
  void ApplyEffect(CTextEffectLetter &tfxl, FLOAT fPower) override;
  CString mdGetName(void) override;
};

// Turns the letter about its centre by lerp(min, max, p) degrees more.
class CRotateLetterTextEffect : public CLetterEffect {
public:
  FLOAT rltfx_fMinAngle = 0.0f;    // degrees
  FLOAT rltfx_fMaxAngle = 360.0f;

  CDataType *mdGetDataType(void) const override;
  void ApplyEffect(CTextEffectLetter &tfxl, FLOAT fPower) override;
  CString mdGetName(void) override;
};

// Moves the letter by lerp(min, max, p) more.
class CMoveLetterTextEffect : public CLetterEffect {
public:
  Vector2f mltfx_vMinOffset = Vector2f(0.0f, 0.0f);
  Vector2f mltfx_vMaxOffset = Vector2f(0.0f, 0.0f);

  CDataType *mdGetDataType(void) const override;
  void ApplyEffect(CTextEffectLetter &tfxl, FLOAT fPower) override;
  CString mdGetName(void) override;
};

// Every letter flies in from its own offset beyond a screen edge and lands
// at power 1. The seed is drawn from the global generator when the effect
// is made and stored with it, so a loaded effect repeats its offsets.
class CScreenOffsetAppearLetterTextEffect : public CLetterEffect {
public:
  INDEX soaltfx_iStartRandom = 0;
  TextSide soaltfx_tsSide = TS_RANDOM;

  CScreenOffsetAppearLetterTextEffect();
  CDataType *mdGetDataType(void) const override;
  void ApplyEffect(CTextEffectLetter &tfxl, FLOAT fPower) override;
  CString mdGetName(void) override;
  // The offset of the letter at power 0.
  Vector2f GetStartOffset(INDEX iLetterInText) const;
};

// Colours the letter with the gradient's colour at p.
class CColorizeLetterTextEffect : public CLetterEffect {
public:
  CGradient cltfx_gradColor;

  CDataType *mdGetDataType(void) const override;
  void ApplyEffect(CTextEffectLetter &tfxl, FLOAT fPower) override;
  CString mdGetName(void) override;
};
