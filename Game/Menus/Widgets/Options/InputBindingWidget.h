#pragma once
// One command of a bindings set as a menu row of the key-configuration
// screens: the command's name with a colon, then the keys bound to it. The
// command belongs to the running game's system bindings or to the
// signed-in player's bindings. A click or OK opens the binding overlay for
// the row ("CMSInputBindingMenu"), which draws the row itself while the row
// waits for its key and tells the row when the command's keys changed.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/Widget.h"

class CFontInstance;
class CInputBindings;

// The most "Keyboard+Mouse" keys one command keeps on the binding screens.
#define MEN_MAX_KEYS_PER_COMMAND 2

class CInputBindingWidget : public CWidget {
public:
  // The command's position in the bindings set's table; -1 draws nothing.
  INDEX wid_iCommand = -1;
  // Fractions of the row's width: the label ends at the start, the keys
  // begin at the end.
  FLOAT wid_fSeparatorStart = 0.5f;
  FLOAT wid_fSeparatorEnd = 0.55f;
  IDENT wid_idFontTemplate;
  // The font size in pixels at menu scale 1; the palette's small size.
  FLOAT wid_fFontSize = 20.0f;
  // Set while the row waits for its key in the binding overlay, which then
  // draws the row.
  BOOL wid_bEditMode = FALSE;
  BOOL wid_bSystemControllerBinding = FALSE;
  // The label's and the keys' alignments in their parts of the row.
  ETextAlignHorizontal wid_taLabelAlignH = GFU_TEXTALIGN_CENTER;
  ETextAlignVertical wid_taLabelAlignV = GFU_TEXTALIGN_MIDDLE;
  ETextAlignHorizontal wid_taKeysAlignH = GFU_TEXTALIGN_CENTER;
  ETextAlignVertical wid_taKeysAlignV = GFU_TEXTALIGN_MIDDLE;

  // Focusable, in the palette's label colours and small font size.
  CInputBindingWidget();
  CDataType *mdGetDataType(void) const override;
  void Render(CDrawPort *pdp) override;
  // A left click opens the overlay with the left mouse button.
  void OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) override;
  // OK opens the overlay with Enter (handled); other commands are not.
  BOOL OnCommandPressed(INDEX iCommand, ULONG ulFlag) override;
  // The overlay changed the command's keys: fires "OnCommandModified".
  virtual void OnCommandModified(void);

  // The command the row shows, of the system bindings or the player's.
  void SetCommand(INDEX iCommand, BOOL bSystemControllerBinding);
  // The label and the bound keys into the draw port, with the menu font at
  // the row's size.
  void RenderRow(CDrawPort *pdp);
  // The label in the left part of the row.
  void DrawLabel(const Vector2f &vBoxSize, COLOR col);
  // The command's translated name and ":"; empty without a bindings set.
  CString GetLabelText(void);
  // The bindings set the row shows: the running game's system bindings or
  // the player profile's; null when there is none.
  CInputBindings *GetBindings(void);
  // The key column: from the separator end rightwards, in the palette's
  // colour of bindings (the colour given without a palette), the key
  // column's text (GetKeyColumnText).
  virtual void DrawBoundKeys(const Vector2f &vBoxSize, CFontInstance *pfi, COLOR col);
  // The names of the "Keyboard+Mouse" controls bound to the command, in the
  // order the bindings give them (the latest first), joined by the
  // translated " or "; empty for none, no command or no bindings.
  CString JoinBoundKeys(void);
  // What the key column shows: outside the wait the joined keys, or "None"
  // (translated) for no key; while waiting "?" after the one key of a
  // command that may take another (joined by " or "), else "?" alone.
  CString GetKeyColumnText(void);
};

// The controls of the device bound to the command in the running game's
// system bindings; nothing without a game or system bindings.
void prjGetSystemCommandControls(IDENT idCommand, INDEX iDevice, CStaticStackArray<ULONG> &aulControls);

// Opens the binding overlay ("CMSInputBindingMenu", Screens/Options/Keys)
// for the row: the overlay takes the size of the row's screen, the row, the
// control that opened it (a control of the "Keyboard+Mouse" device: "Mouse
// Button 1" or "Enter"), which it does not take as the new key while that
// stays down, and the most keys a command keeps; the row waits for its key.
// A row handed over while another waits ends that wait unchanged. Null for
// no row, a push refused or a screen of another class trip the code guard
// and the row does not wait.
void menEditInputBinding(CInputBindingWidget *pibw, ULONG ulTriggerControl);
// The row the overlay on top waits for (null when none or when it has gone)
// and the control it does not take (0 when none).
CInputBindingWidget *menGetEditedInputBinding(ULONG *pulTriggerControl = nullptr);
// The overlay on top closes: the row leaves its wait and, when its keys
// changed, hears OnCommandModified.
void menEndInputBindingEdit(BOOL bModified);
