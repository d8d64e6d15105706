#pragma once
// The player's head-up display as an entity: an ordered list of HUD
// elements that it owns. Effects reach a player's elements through the
// player puppet's HUD handle; drawing and stepping the elements belong to
// the elements themselves.
//
//   CBloodSprayHudElement *pbshe = CHUD::GetBloodSprayElement(penHud);

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Game/Hud/HudElementParams.h"

class CBloodSprayHudElement;
class CDrawPort;
class CHUD;
class CHudElementParams;

// One element of a HUD.
class CHudElement : public CObject {
public:
  Handle<CHUD> he_hhud;                      // empty until Initialize
  Handle<CHudElementParams> he_hhepParams;   // not saved; empty without a record
  // Copied from the record by Initialize.
  HudCameraRenderingMode he_hcrmRenderOnCamera = HCRM_NOT_RENDERED;

  ~CHudElement() override = default;
  CDataType *mdGetDataType(void) const override;

  // Looks the element's parameter record up again in the HUD parameter
  // database; empty when the database has none for its class.
  virtual void FindParams(void);
  // Joins the HUD and takes its parameters.
  virtual void Initialize(const Handle<CHUD> &hhud);
  virtual void Reset(void) {}
  // The weapons list sounds a weapon change of the next and previous
  // commands; other elements have nothing to sound.
  virtual void PlayChangeSound(void) {}

  // ---- Per-frame work, drawing and commands ----
  // Prepares its drawing also in a limited frame (one the HUD is not the
  // main thing of, such as a secondary view).
  BOOL he_bPreparedInLimitedFrame = FALSE;
  // Every frame, drawn or not.
  virtual void Update(void) {}
  virtual BOOL IsVisible(void) { return TRUE; }
  virtual void PrepareRender(void) {}
  // The 2D drawing, with the value the overlay passes on.
  virtual void Render(FLOAT fValue) { (void)fValue; }
  // The pass in the rendering update for elements drawn in the world.
  virtual void Render3D(void) {}
  virtual void Boot(void) {}
  // A HUD command (the player's HudCommand values).
  virtual void OnHudCommand(INDEX iCommand) { (void)iCommand; }

  // ---- Showing and placing ----
  // Whether the element shows now, given whether it has something to show:
  // never while a menu screen is open, else by its record's rendering choice
  // (without a record: when needed and the HUD shows).
  virtual BOOL IsRenderedNow(BOOL bNeeded) const;
  // A point of the 640 x 480 layout on the current draw port (relative to
  // its corner): each third of the layout keeps to its own edge inside the
  // safe area, at the HUD's scale. Without a draw port the layout is the
  // screen.
  static Vector2f MapToScreen(const Vector2f &vLayout);
  // The top-left corner mapped, the size scaled: a rectangle keeps the
  // anchor of its top-left corner.
  static Box2f MapRectToScreen(const Box2f &boxLayout);
};

// One line of the HUD's message log. Drawing and expiry go by the two times.
class CHudLogLine {
public:
  CString hll_strLine;
  Time hll_tmAdded = Time{0};
  Time hll_tmRefreshed = Time{0};
};

class CHUD : public SBaseEntity {
public:
  Handle<CEntity> hud_henOwner;                       // the player puppet it shows
  CStaticStackArray<CHudLogLine> hud_ahllLogLines;    // in arrival order
  CDynamicContainer<CHudElement> hud_cheHudElements;  // owned, in drawing order

  CHUD();
  ~CHUD() override;
  CDataType *mdGetDataType(void) const override;

  // Appends an element; the HUD owns it from now on.
  void AddElement(CHudElement *phe);
  // Deletes the elements, then makes one per record of the HUD parameter
  // database, in its order, each initialized and reset.
  void CreateElements(void);
  // A text with '+' refreshes the first line that contains its part before
  // the '+' (letter case ignored): the line takes the text and the current
  // simulation time as its refresh time, keeping its added time. Any other
  // text appends a line added and refreshed now.
  void AddLogLine(const CString &strLine);
  // The first element whose class is or derives from the named class; null
  // without one or for a class the reflection does not know.
  CHudElement *FindElementByClass(const char *strClassName) const;
  // The first element whose class is or derives from the blood spray
  // element; null without one. A null HUD trips the code guard.
  static CBloodSprayHudElement *GetBloodSprayElement(CHUD *penHud);

  // ---- Per-frame work, drawing and commands (HudFrame.cpp) ----
  // Every element updates; the visible ones prepare their drawing unless
  // the frame is limited and the element is not marked for it.
  void UpdateElements(BOOL bLimitedFrame);
  // Draws the visible elements in order; nothing without a draw port. Over
  // a camera's frame each element draws by its camera rendering mode: not
  // at all, in the draw port, or in the draw port narrowed to the camera's
  // aspect ratio (the camera's image).
  void Render(CDrawPort *pdp, BOOL bLimitedFrame, FLOAT fValue, BOOL bCameraView = FALSE, FLOAT fCameraAspect = -1.0f);
  void RenderElements3D(void);
  void BootElements(void);
  void SendCommand(INDEX iCommand);
};

// The scale of everything the HUD draws: the profile's custom scale times
// the resolution factor of the parameter database (1 without its curve).
FLOAT hudGetScale(void);
