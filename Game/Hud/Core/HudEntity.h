#pragma once
// The player's head-up display: the ordered list of HUD elements it owns
// (their drawing order, that of the HUD parameter database), the timed log
// lines and the running layout state the elements share while they draw.
// The HUD decides nothing about what shows: the player character creates
// it, runs its passes every frame and forwards HUD commands; each element
// decides whether it is visible and draws itself.
//
//   phud->CreateElements();               // one element per database record
//   phud->Render(bCameraView, fAspect);   // each frame: step and draw

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Game/Hud/Core/HudElement.h"
#include "Game/Hud/Core/HudElementParams.h"

class CBloodSprayHudElement;
class CPlayerPuppetEntity;

// One line of the HUD's message log. Drawing and expiry go by the two times.
class CHudLogLine {
public:
  CString hll_strLine;
  Time hll_tmAdded = Time{0};
  Time hll_tmRefreshed = Time{0};
};

// The HUD lives in the world beside its owner, so that saved games keep it
// and its elements; the owner creates and deletes it.
class CHUD : public SBaseEntity {
public:
  Handle<CPlayerPuppetEntity> hud_henOwner;           // the player character it shows
  // The running layout state handed to every element's Render.
  Vector2f hud_vFirstRelElmPos = Vector2f(0, 0);
  FLOAT hud_fVerticalOffset = 0.0f;
  // How many assistant messages the player has already seen.
  INDEX hud_ctLastSeenOrvantaMessages = 0;
  CStaticStackArray<CHudLogLine> hud_ahllLogLines;    // in arrival order
  CDynamicContainer<CHudElement> hud_cheHudElements;  // owned, in drawing order
  // Not saved: the database the elements found their records in. When the
  // stock replaces it (or another is installed), the frame pass has every
  // element look its record up again before anything steps.
  Handle<CHudElementsParamsDatabase> hud_hhedApplied;

  CHUD();
  ~CHUD() override;
  CDataType *mdGetDataType(void) const override;

  // Deletes the elements, then makes one per record of the HUD parameter
  // database, in its order, each initialized with the HUD; a record that
  // makes none is logged and left out. Every element is reset at the end.
  void CreateElements(void);
  // Appends an element; the HUD owns it from now on.
  void AddElement(CHudElement *phe);
  // The first element whose class name is exactly the given one; null
  // without one.
  CHudElement *FindElement(const IDENT &idClassName) const;
  // The first element whose class is or derives from the blood spray
  // element; null without one. A null HUD trips the code guard.
  static CBloodSprayHudElement *GetBloodSprayElement(CHUD *penHud);

  // Every element looks its parameter record up again (after the database
  // was replaced).
  void ReapplyParams(void);
  void ResetElements(void);
  // Every element takes the command, in order.
  void OnHudCommand(INDEX iCommand);
  // A text with '+' refreshes the first line that contains its part before
  // the '+' (letter case ignored): the line takes the text and the current
  // simulation time as its refresh time, keeping its added time. Any other
  // text appends a line added and refreshed now.
  void AddLogLine(const CString &strLine);

  // ---- Each frame (HudFrame.cpp) ----
  // Steps every element and draws the visible ones on the current draw
  // port in 2D; nothing without a draw port. Over a camera's view each
  // element draws by its camera mode: not at all, in the full draw port, or
  // in the draw port narrowed to the camera's aspect ratio.
  void Render(BOOL bCameraView, FLOAT fCameraAspect);
  // During the owner's 3D view render: every element prepares, the visible
  // ones (and, over a camera's view, those not kept off it) draw.
  void RenderInView(BOOL bCameraView);
};

// The scale of everything the HUD draws: the profile's custom scale times
// the database's resolution-scale graph at the current draw port's height
// (1 without the graph, or where it gives no finite value).
FLOAT hudGetScale(void);
