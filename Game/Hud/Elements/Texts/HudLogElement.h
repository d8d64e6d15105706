#pragma once
// The HUD's log: its lines (CHUD::hud_ahllLogLines) typed out letter by
// letter with a blinking cursor, the newest two line offsets above the
// element's position and older ones stacked upwards. A line stays its life
// period after it is typed (counted from its last refresh), fades within a
// second and is then removed from the HUD's list. "Analyzing" gains a dot a
// second once typed, up to four.

#include "Engine/Base/Types.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Game/Hud/Core/HudElement.h"
#include "Game/Hud/Core/HudElementParams.h"

class CHudLogElementParams : public CHudElementParams {
public:
  CFontInstance he_fiLog;                  // the program's default font instance when made
  FLOAT he_fLineOffset = 20.0f;            // layout units between lines
  FLOAT he_fCharacterTypingPeriod = 0.1f;  // seconds per character
  FLOAT he_fLineLifePeriod = 5.0f;         // seconds a typed line stays
  FLOAT he_fCursorFlashPeriod = 0.5f;      // seconds the cursor is on or off
  COLOR he_colCursor = 0xFFFFFFFFUL;

  CHudLogElementParams();
  CDataType *mdGetDataType(void) const override;
};

class CHudLogElement : public CHudElement {
public:
  CDataType *mdGetDataType(void) const override;
  void Step(void) override;
  // Draws the owning HUD's lines and removes the faded ones; nothing without
  // a record, a font, or key bindings in the current profile.
  INDEX Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) override;

  CHudLogElementParams *GetParams(void) const;
};
