#pragma once
// The bar of up to four auxiliary buttons ("Back", "Select" and two more)
// along the bottom of a screen. Each button looks as the current input
// mode wants (a pad picture with a game pad, a key cap with the keyboard,
// the label alone with the mouse) and any device presses it by its
// command, focused or not: the holder offers itself to its screen as a
// command handler once the screen's widgets are made.
//
//   CAuxButtonHolder *pabh = widNewAuxButtonHolder(pwidBand, box);
//   pabh->SetButtonLabel(0, MC_BACK, "RORUMenu.Back=Back", ABAA_BACK);

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/Framework/Frame/AuxButton.h"

#define AUX_BUTTON_COUNT 4

class CAuxButtonHolder : public CWidget {
public:
  CAuxButton wid_aabAuxButton[AUX_BUTTON_COUNT];
  // The input modes in which the buttons may take the focus.
  CStaticStackArray<IDENT> wid_aidFocusableModes;
  // The button that may take the automatic focus; -1 for none.
  INDEX wid_iPrimaryButton = -1;
  // The ends of the bar as fractions of the width.
  FLOAT wid_fLeftMargin = 0.04f;
  FLOAT wid_fRightMargin = 0.96f;
  // Before the menu scale; the palette's large size.
  FLOAT wid_fFontSize = 40.0f;
  IDENT wid_idFontTemplate;

  CAuxButtonHolder();
  // Leaves its screen's command handlers; the buttons go with the children.
  ~CAuxButtonHolder() override;
  CDataType *mdGetDataType(void) const override;
  // Joins the screen's command handlers (once).
  void OnPostCreate(void) override;
  void Layout(void) override;
  BOOL OnCommandPressed(INDEX iCommand, ULONG ulFlag) override;

  // Every operation below takes a button index 0 to 3; another index, and
  // a button never made where one is needed, trip the code guard and do
  // nothing.
  // Makes the button when needed and sets, for the mode, the label, the
  // key-cap text with the picture, and the command that presses it.
  void SetButton(INDEX iButton, MenuCommand mcTrigger, const IDENT &idMode, const char *strLabel,
                 CImageMatrix *pimImage, const char *strShortcut);
  // The usual button for all three modes from a preset command (MC_OK,
  // MC_BACK or MC_F2; any other does nothing): the pad's A, B or Y picture,
  // the F2 key cap on keyboard and mouse; an empty label reads "None".
  void SetButtonLabel(INDEX iButton, MenuCommand mcPreset, const char *strLabel, AuxButtonAutoAction abaa);
  // The screen's "Aux<n>_OnClick", or the holder's own back or select.
  void SetAutoAction(INDEX iButton, AuxButtonAutoAction abaa);
  void EnableButton(INDEX iButton, BOOL bEnable);
  void SetPrimaryButton(INDEX iButton);
  // Flashing blinks the button once it has been left alone for a while.
  void SetButtonFlashing(INDEX iButton, BOOL bFlashing);
  // Adds the mode to the focusable modes (once) or removes it.
  void SetFocusableInMode(const IDENT &idMode, BOOL bFocusable);

  // The button's focusable widget; null when not made (or a bad index).
  CButtonWidget *GetButton(INDEX iButton) const;
  // The index of one of the holder's aux buttons; -1 for any other widget.
  INDEX FindButton(const CWidget *pwid) const;
  BOOL IsFocusableInMode(const IDENT &idMode) const;

  // The auto actions, called by name on the holder by the buttons.
  void Aux0_OnClick(void) { DoDefaultAction(0); }
  void Aux1_OnClick(void) { DoDefaultAction(1); }
  void Aux2_OnClick(void) { DoDefaultAction(2); }
  void Aux3_OnClick(void) { DoDefaultAction(3); }
  // The button's auto action: back closes the screen with MC_BACK, select
  // clicks the marked widget of "WidgetGroup.Default" (when one is marked),
  // none leaves the press to the screen's own handler. A bad index or a
  // button never made trips the code guard.
  void DoDefaultAction(INDEX iButton);

private:
  // The button, made on first use.
  CAuxButton &MakeButton(INDEX iButton);
  // Lays one button out along the bar; X is where the next may start.
  void LayOutButton(CAuxButton &ab, const IDENT &idMode, BOOL bFocusable, FLOAT fL, FLOAT fR, FLOAT fH,
                    FLOAT &fX);
  // Shows or hides buttons 0 and 3 when the "Select" button has nothing to
  // select.
  void ApplySelectRule(const IDENT &idMode);
};

// A new holder under the parent in the relative box.
CAuxButtonHolder *widNewAuxButtonHolder(CWidget *pwidParent, const Box2f &boxRelative);
