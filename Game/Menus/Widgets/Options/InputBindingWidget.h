#pragma once
// One command of a bindings set as a menu row: the command's name with a
// colon, then the keys bound to it. The command belongs to the running
// game's system bindings or to the signed-in player's bindings.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/Widget.h"

class CFontInstance;
class CInputBindings;

class CInputBindingWidget : public CWidget {
public:
  // The command's position in the bindings set's table; -1 draws nothing.
  INDEX wid_iCommand = -1;
  // Fractions of the row's width: the label ends at the start, the keys
  // begin at the end.
  FLOAT wid_fSeparatorStart = 0.5f;
  FLOAT wid_fSeparatorEnd = 0.55f;
  CString wid_idFontTemplate;
  // The font size in pixels at menu scale 1.
  FLOAT wid_fFontSize = 24.0f;
  // While set, the screen draws the row under edit itself.
  BOOL wid_bEditMode = FALSE;
  BOOL wid_bSystemControllerBinding = FALSE;

  CDataType *mdGetDataType(void) const override;
  void Render(CDrawPort *pdp) override;
  // The label and the bound keys into the draw port, with the menu font at
  // the row's size.
  void RenderRow(CDrawPort *pdp);
  // The label, right-aligned and centred in the left part of the row.
  void DrawLabel(const Vector2f &vBoxSize, COLOR col);
  // The command's translated name and ":"; empty without a bindings set.
  CString GetLabelText(void);
  // The bindings set the row shows: the running game's system bindings or
  // the player profile's; null when there is none.
  CInputBindings *GetBindings(void);
  // The keys bound to the command, in the part of the row after the
  // separator end.
  virtual void DrawBoundKeys(const Vector2f &vBoxSize, CFontInstance *pfi, COLOR col);
};

// The controls of the device bound to the command in the running game's
// system bindings; nothing without a game or system bindings.
void prjGetSystemCommandControls(IDENT idCommand, INDEX iDevice, CStaticStackArray<ULONG> &aulControls);
