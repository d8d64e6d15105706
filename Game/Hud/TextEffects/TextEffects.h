#pragma once
// The effects that animate queued texts (Engine/Rendering/Text/TextQueue.h):
// whole-text effects change the text's placement and colour, letter effects
// each letter, background effects the queue's background picture. Each has
// four power graphs that weigh it by phase and by life; the kinds derive
// from these bases and say what their apply operation does. Effects are
// owned by their configuration.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Object.h"

class CGraph;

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

// The whole text while it is drawn, in the 640 x 480 text space.
class CTextEffectData {
public:
  Vector2f tfxd_vPos = Vector2f(0.0f, 0.0f);
  Vector2f tfxd_vStretch = Vector2f(1.0f, 1.0f);
  FLOAT tfxd_fRotation = 0.0f;  // radians
  COLOR tfxd_colColor = 0xFFFFFFFFUL;
  Vector2f tfxd_vSize = Vector2f(0.0f, 0.0f);
  TextAlignmentH tfxd_tahAlignH = TAH_LEFT;
  TextAlignmentV tfxd_tavAlignV = TAV_UP;
  INDEX tfxd_iRandom = 0;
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
  INDEX tfxl_iLetterInText = 0;
  INDEX tfxl_iWordInText = 0;
  CTextEffectLetterData tfxl_tfxldDefault;  // as laid out
  CTextEffectLetterData tfxl_tfxldCurrent;  // after the letter effects
};

// What background effects change: a size factor and a colour.
class CTextBcgContext {
public:
  FLOAT tbc_fSizeFactor = 1.0f;
  COLOR tbc_colColor = 0xFFFFFFFFUL;
};

// Phases of a queued text.
#define TFX_PHASE_APPEAR 1
#define TFX_PHASE_STAY 2
#define TFX_PHASE_DISAPPEAR 3

class CTextEffect : public CObject {
public:
  BOOL tfx_bActive = TRUE;
  CGraph *tfx_pgrAppearPower = nullptr;
  CGraph *tfx_pgrStayPower = nullptr;
  CGraph *tfx_pgrDisappearPower = nullptr;
  CGraph *tfx_pgrLifePower = nullptr;

  CTextEffect();
  CTextEffect(const CTextEffect &) = delete;
  CTextEffect &operator=(const CTextEffect &) = delete;
  ~CTextEffect() override;
  virtual void Apply(CTextEffectData &tfxd, FLOAT fPower) = 0;
  // The phase's graph at the fraction times the life graph at the life
  // value; 0 outside phases 1 to 3.
  FLOAT GetPower(INDEX iPhase, FLOAT fFraction, FLOAT fLife) const;
};

class CLetterEffect : public CObject {
public:
  BOOL lfx_bActive = TRUE;
  CGraph *lfx_pgrAppearPower = nullptr;
  CGraph *lfx_pgrStayPower = nullptr;
  CGraph *lfx_pgrDisappearPower = nullptr;
  CGraph *lfx_pgrLifePower = nullptr;
  FLOAT lfx_fLetterDelay = 0.0f;  // seconds from one letter to the next

  CLetterEffect();
  CLetterEffect(const CLetterEffect &) = delete;
  CLetterEffect &operator=(const CLetterEffect &) = delete;
  ~CLetterEffect() override;
  virtual void Apply(CTextEffectLetter &tfxl, FLOAT fPower) = 0;
  FLOAT GetPower(INDEX iPhase, FLOAT fFraction, FLOAT fLife) const;
};

class CTextBcgFX : public CObject {
public:
  BOOL tbfx_bActive = TRUE;

  ~CTextBcgFX() override = default;
  // fFactor: how far the background has faded in (0 to 1).
  virtual void Apply(CTextBcgContext &tbc, FLOAT fFactor) = 0;
};
