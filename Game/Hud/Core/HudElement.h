#pragma once
// One gauge or message area of a player's HUD. Each element class (its name
// ends in "HudElement") pairs with a parameter record class of the same name
// followed by "Params"; the HUD makes one element per record of the HUD
// parameter database and every element finds its record again by class.
// Elements place themselves in a 640 x 480 layout mapped onto the current
// draw port (MapToScreen).
//
//   void CMyHudElement::Step(void) { he_bIsVisible = IsRenderedNow(HasSomethingToShow()); }

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Game/Hud/Core/HudElementParams.h"

class CFontInstance;
class CHUD;
class CString;

class CHudElement : public CObject {
public:
  Handle<CHUD> he_hhud;                      // empty until Initialize
  // Whether the HUD draws the element this frame; each element sets it in
  // its Step.
  BOOL he_bIsVisible = FALSE;
  Handle<CHudElementParams> he_hhepParams;   // not saved; empty without a record
  // Copied from the record by Initialize.
  HudCameraRenderingMode he_hcrmRenderOnCamera = HCRM_NOT_RENDERED;

  ~CHudElement() override = default;
  CDataType *mdGetDataType(void) const override;

  // Looks the element's parameter record up again in the HUD parameter
  // database: the first record of exactly the class named after the
  // element's with "Params"; empty when none.
  virtual void FindParams(void);
  // A HUD command (the player's HudCommand values); nothing by default.
  virtual void OnHudCommand(INDEX iCommand) { (void)iCommand; }
  // Joins the HUD, finds the parameters and takes the record's camera mode.
  virtual void Initialize(const Handle<CHUD> &hhud);
  // After creation and at every boot of the owner.
  virtual void Reset(void) {}
  // Every frame before drawing, visible or not: sets he_bIsVisible.
  virtual void Step(void) {}
  // Every frame during the owner's 3D view render, before RenderInView.
  virtual void PrepareInView(void) {}
  // Whether the element shows now, given whether it has something to show:
  // never while a menu screen is open, else by its record's rendering choice
  // (without a record: when needed and the HUD shows).
  virtual BOOL IsRenderedNow(BOOL bNeeded) const;
  // Draws the element at the HUD's running layout position and vertical
  // offset (elements placed relative to the previous one read and move
  // them); nothing and 0 by default.
  virtual INDEX Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset);
  // The drawing during the owner's 3D view render; FALSE when it drew
  // nothing.
  virtual BOOL RenderInView(void) { return FALSE; }
  // The weapons list sounds a weapon change of the next and previous
  // commands; other elements have nothing to sound.
  virtual void PlayChangeSound(void) {}

  // A point of the 640 x 480 layout on the current draw port (relative to
  // its corner): each third of the layout keeps to its own edge inside the
  // safe area, at the HUD's scale. Without a draw port the layout is the
  // screen.
  static Vector2f MapToScreen(const Vector2f &vLayout);
  // The top-left corner mapped, the size scaled: a rectangle keeps the
  // anchor of its top-left corner.
  static Box2f MapRectToScreen(const Box2f &boxLayout);
  // The text centred on the layout point in the font at the HUD's scale,
  // over the common filter grown by the record's filter margins and faded by
  // the alpha factor (Game/Hud/Core/DrawingTextWithFilter.cpp). Nothing
  // without a record.
  void DrawTextWithFilter(const CString &strText, const Vector2f &vLayout, const CFontInstance &fi,
                          FLOAT fAlphaFactor);
};
