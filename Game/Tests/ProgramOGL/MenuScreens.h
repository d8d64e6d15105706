#pragma once
// What a program test reads of the menus as a player sees them: whether a
// shown label of a screen reads a text, a key pressed and let go, and the OK
// of a message box pressed.

#include "Game/Tests/ProgramOGL/KeyEvents.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include <cstring>

namespace prg {

// Whether a shown label of the tree reads the text.
inline BOOL ShowsText(CWidget *pwid, const char *strText) {
  if (pwid == nullptr || !pwid->IsVisible()) return FALSE;
  auto *plw = dynamic_cast<CLabelWidget *>(pwid);
  if (plw != nullptr && strcmp(plw->wid_mtxtText.GetDisplayText().ConstData(), strText) == 0) return TRUE;
  for (INDEX i = 0; i < pwid->wid_cwidWidgets.Count(); i++) {
    if (ShowsText(pwid->wid_cwidWidgets[i], strText)) return TRUE;
  }
  return FALSE;
}

inline void PressKey(SDL_Scancode sc) {
  PushKey(SDL_KEYDOWN, sc);
  PushKey(SDL_KEYUP, sc);
}

// The box's first button (OK or Yes) pressed as the player presses it.
inline void PressFirstButton(CMSMessageBox *pmb) {
  CAuxButtonHolder *pabh = pmb != nullptr ? pmb->GetButtonBar() : nullptr;
  CButtonWidget *pbwOk = pabh != nullptr ? pabh->GetButton(0) : nullptr;
  if (pbwOk != nullptr) pbwOk->OnCommandPressed(MC_OK, 0);
}

}  // namespace prg
