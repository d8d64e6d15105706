#pragma once
// The HUD element that scrolls a text resource up the screen over a given
// time (the intro text and the credits), started and stopped by the
// player's automatic actions. The first line enters at the bottom edge as
// it starts and the last leaves at the top edge as the time runs out.
//
//   if (CTextScrollHudElement *ptshe = ...) ptshe->Start(ptrText, 123.0f);

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Game/Hud/Core/HudElement.h"
#include "Game/Hud/Core/HudElementParams.h"

class CTextResource;

class CTextScrollHudElementParams : public CHudElementParams {
public:
  CFontInstance hep_fiFont;  // the program's default font instance when made

  CTextScrollHudElementParams();
  CDataType *mdGetDataType(void) const override;
};

class CTextScrollHudElement : public CHudElement {
public:
  Ptr<CTextResource> he_ptrText;  // null while nothing scrolls
  Time he_tmStart = Time{0};      // project time of the start; 0 while nothing scrolls
  FLOAT he_fValue = -1.0f;        // the duration in seconds; -1 while nothing scrolls

  CDataType *mdGetDataType(void) const override;
  // Keeps the text and the duration, from now.
  void Start(const Ptr<CTextResource> &ptrText, FLOAT fDuration);
  void Stop(void);
  // A text with something in it, a start and a duration above 0.
  BOOL IsScrolling(void) const;
  void Step(void) override;
  // Stops once the duration has passed; otherwise draws the lines that
  // are on the draw port.
  INDEX Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) override;

  CTextScrollHudElementParams *GetParams(void) const;
};
