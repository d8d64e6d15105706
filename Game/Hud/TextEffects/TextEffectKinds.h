#pragma once
// The kinds of whole-text effect. p is the power the renderer computed for
// the frame (0 to 1 with the default curves); lerp(a, b, p) = a + (b - a) p.

#include "Game/Hud/TextEffects/TextEffects.h"

// The text's colour: colMin blended to colMax by round(p x 255).
class CBlendTextEffect : public CTextEffect {
public:
  COLOR btfx_colMin = 0x00FFFFFFUL;
  COLOR btfx_colMax = 0xFFFFFFFFUL;

  CDataType *mdGetDataType(void) const override;
  void ApplyEffect(CTextEffectData &tfxd, FLOAT fPower) override;
  CString mdGetName(void) override;
};

// Turns the text by lerp(min, max, p) degrees more.
class CRotationTextEffect : public CTextEffect {
public:
  FLOAT rtfx_fMinAngle = 0.0f;    // degrees
  FLOAT rtfx_fMaxAngle = 360.0f;

  CDataType *mdGetDataType(void) const override;
  void ApplyEffect(CTextEffectData &tfxd, FLOAT fPower) override;
  CString mdGetName(void) override;
};

// Moves the text from its place towards the point.
class CMoveTextEffect : public CTextEffect {
public:
  Vector2f mtfx_vMoveToPos = Vector2f(0.0f, 0.0f);

  CDataType *mdGetDataType(void) const override;
  void ApplyEffect(CTextEffectData &tfxd, FLOAT fPower) override;
  CString mdGetName(void) override;
};

// Scales the text by lerp(min, max, p) on each axis.
class CStretchTextEffect : public CTextEffect {
public:
  FLOAT stfx_fMinStretchX = 0.5f;
  FLOAT stfx_fMaxStretchX = 1.5f;
  FLOAT stfx_fMinStretchY = 0.5f;
  FLOAT stfx_fMaxStretchY = 1.5f;

  CDataType *mdGetDataType(void) const override;
  void ApplyEffect(CTextEffectData &tfxd, FLOAT fPower) override;
  CString mdGetName(void) override;
};

// Brings the text in from just beyond a screen edge: at power 0 it sits
// off screen, at power 1 at its place. TS_RANDOM picks the edge and the
// place along it from the text's seed, so one text keeps its way in.
class CAppearFromSideTextEffect : public CTextEffect {
public:
  TextSide afstfx_tsSide = TS_LEFT;

  CDataType *mdGetDataType(void) const override;
  void ApplyEffect(CTextEffectData &tfxd, FLOAT fPower) override;
  CString mdGetName(void) override;
  // Where the text starts at power 0.
  Vector2f GetStartPosition(const CTextEffectData &tfxd) const;
};
