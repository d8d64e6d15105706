#pragma once
// The effects that animate queued texts (Engine/Rendering/Text/TextQueue.h):
// whole-text effects change the text's placement and colour, letter effects
// each letter, background effects the queue's background picture. Each text
// and letter effect has four power curves that weigh it by phase and by
// life; the text renderer computes the power every frame and hands it to
// ApplyEffect, which changes only the per-frame state it is given, so
// nothing accumulates across frames. Effects are owned by their
// configuration (TextEffectConfigs.h); the kinds are in TextEffectKinds.h,
// LetterEffectKinds.h and BackgroundEffects.h.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Text/String.h"

class CGraph;

// The text space every configuration is placed in; the renderer maps it
// onto the real viewport.
#define TFX_SPACE_WIDTH 640.0f
#define TFX_SPACE_HEIGHT 480.0f

enum TextAlignmentH : INDEX {
  TAH_LEFT = 0,
  TAH_CENTER = 1,
  TAH_RIGHT = 2,
};
enum TextAlignmentV : INDEX {
  TAV_UP = 0,
  TAV_CENTER = 1,
  TAV_DOWN = 2,
};
// The screen edge a text or a letter comes in from.
enum TextSide : INDEX {
  TS_TOP = 0,
  TS_BOTTOM = 1,
  TS_LEFT = 2,
  TS_RIGHT = 3,
  TS_RANDOM = 4,
};
// The phase of a queued text (or of one letter, delayed).
enum TextEffectState : INDEX {
  TFXS_NONE = 0,
  TFXS_APPEAR = 1,
  TFXS_STAY = 2,
  TFXS_DISAPPEAR = 3,
};

// The whole text while it is drawn, in the 640 x 480 text space.
class CTextEffectData {
public:
  Vector2f tfxd_vPos = Vector2f(0.0f, 0.0f);      // the anchor
  Vector2f tfxd_vStretch = Vector2f(1.0f, 1.0f);
  FLOAT tfxd_fRotation = 0.0f;  // radians
  COLOR tfxd_colColor = 0xFFFFFFFFUL;
  Vector2f tfxd_vSize = Vector2f(0.0f, 0.0f);     // the block, unscaled
  TextAlignmentH tfxd_tahAlignH = TAH_LEFT;
  TextAlignmentV tfxd_tavAlignV = TAV_UP;
  INDEX tfxd_iRandom = 0;  // the text's seed
};

// One letter: its box relative to the text's position, its texture
// rectangle and how it is stretched, turned, moved and coloured.
class CTextEffectLetterData {
public:
  Vector2f tfxld_vPos = Vector2f(0.0f, 0.0f);
  Vector2f tfxld_vSize = Vector2f(0.0f, 0.0f);
  Box2f tfxld_bUVMap;
  Vector2f tfxld_vSizeMul = Vector2f(1.0f, 1.0f);
  FLOAT tfxld_fRotation = 0.0f;  // radians, about the letter's centre
  COLOR tfxld_colColor = 0xFFFFFFFFUL;
  Vector2f tfxld_vOffset = Vector2f(0.0f, 0.0f);
};

class CTextEffectLetter {
public:
  UWORD tfxl_uwLetter = 0;
  INDEX tfxl_iLetterInText = 0;  // every decoded character counts
  INDEX tfxl_iWordInText = 0;    // spaces and line feeds before it
  CTextEffectLetterData tfxl_tfxldDefault;  // as laid out
  CTextEffectLetterData tfxl_tfxldCurrent;  // after the letter effects
};

// The background quad while it is drawn: a stretch over the configuration's
// own, and a colour.
class CTextBcgContext {
public:
  FLOAT tbc_fSizeFactor = 1.0f;
  COLOR tbc_colColor = 0xFFFFFFFFUL;
};

// Power curves of a text or letter effect: appear rises from 0 to 1, stay
// and life are 1, disappear falls from 1 to 0.
CGraph *tfxNewAppearPower(void);
CGraph *tfxNewStayPower(void);
CGraph *tfxNewDisappearPower(void);
CGraph *tfxNewLifePower(void);
// lifeCurve(fLife) x phaseCurve(fFraction); 0 in phase TFXS_NONE (or any
// other value) and without the phase's curve; without a life curve 1 x
// phaseCurve(fFraction).
FLOAT tfxPowerOf(CGraph *pgrAppear, CGraph *pgrStay, CGraph *pgrDisappear, CGraph *pgrLife, INDEX iState,
                 FLOAT fFraction, FLOAT fLife);

// The index of a random table lookup, iBase + iStep, wrapping as the table
// does (a seed read from a file may be any number).
inline INDEX tfxRandomIndex(INDEX iBase, INDEX iStep) { return (INDEX)((ULONG)iBase + (ULONG)iStep); }

class CTextEffect : public CObject {
public:
  BOOL tfx_bActive = TRUE;
  CGraph *tfx_pgrAppearPower = nullptr;     // owned
  CGraph *tfx_pgrStayPower = nullptr;       // owned
  CGraph *tfx_pgrDisappearPower = nullptr;  // owned
  CGraph *tfx_pgrLifePower = nullptr;       // owned

  CTextEffect();
  CTextEffect(const CTextEffect &) = delete;
  CTextEffect &operator=(const CTextEffect &) = delete;
  ~CTextEffect() override;
  CDataType *mdGetDataType(void) const override = 0;
  virtual void ApplyEffect(CTextEffectData &tfxd, FLOAT fPower) = 0;
  virtual CString mdGetName(void) = 0;
  // The power in a phase (TextEffectState) at its fraction and the life
  // fraction.
  FLOAT GetPower(INDEX iState, FLOAT fFraction, FLOAT fLife) const;
};

class CLetterEffect : public CObject {
public:
  BOOL lfx_bActive = TRUE;
  CGraph *lfx_pgrAppearPower = nullptr;     // owned
  CGraph *lfx_pgrStayPower = nullptr;       // owned
  CGraph *lfx_pgrDisappearPower = nullptr;  // owned
  CGraph *lfx_pgrLifePower = nullptr;       // owned
  FLOAT lfx_fLetterDelay = 0.0f;  // seconds from one letter to the next

  CLetterEffect();
  CLetterEffect(const CLetterEffect &) = delete;
  CLetterEffect &operator=(const CLetterEffect &) = delete;
  ~CLetterEffect() override;
  CDataType *mdGetDataType(void) const override = 0;
  virtual void ApplyEffect(CTextEffectLetter &tfxl, FLOAT fPower) = 0;
  virtual CString mdGetName(void) = 0;
  FLOAT GetPower(INDEX iState, FLOAT fFraction, FLOAT fLife) const;
};

class CTextBcgFX : public CObject {
public:
  CTextBcgFX() = default;
  CTextBcgFX(const CTextBcgFX &) = delete;
  CTextBcgFX &operator=(const CTextBcgFX &) = delete;
  ~CTextBcgFX() override = default;
  CDataType *mdGetDataType(void) const override = 0;
  // fPower: how far the background has faded in (0 to 1).
  virtual void ApplyEffect(CTextBcgContext &tbc, FLOAT fPower) = 0;
};
