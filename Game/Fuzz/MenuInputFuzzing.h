#pragma once
// A player's input from outside bytes, for the fuzz entry point and the
// test that runs its seeds: a screen of a few focusable widgets (one
// nested, one markable in a group of its own, a command handler) is put on
// top of the menu stack, and every four bytes are one input: a key down
// with flags and typed text, a key up, a bound command down or up, a window
// mouse event at a point, a command dispatched as it is, or a change to
// the widgets (grayed, hidden, deleted and made anew, a mouse or keyboard
// target). After each input the focus and the marks are widgets of the
// tree that carry their bits, the counters stay in range and the typed
// text a widget gets is at most three bytes.

#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Input/WindowSystem/WindowEvent.h"
#include <cstddef>
#include <cstdint>
#include <cstring>

// A widget that takes some commands and keys, by the bytes.
class CFuzzInputWidget : public CHolderWidget {
public:
  ULONG fiw_ulTakes = 0;
  BOOL OnCommandPressed(INDEX iCommand, ULONG) override { return (fiw_ulTakes >> ((ULONG)iCommand & 15)) & 1; }
  BOOL OnCharDown(CString &strTyped) override {
    FUZZ_CHECK(strTyped.Length() <= 3);
    return fiw_ulTakes & 1;
  }
  BOOL OnKeyDown(ULONG ulKey) override { return ulKey == 40 && (fiw_ulTakes & 2); }
};

#define MIF_WIDGETS 6

struct SMenuInputRun {
  INDEX mir_ctInputs = 0;
  // The focused widget's place among the rig's widgets; -1 for none.
  INDEX mir_iFocused = -1;
  // The cheat level after the last input (each input starts at 2).
  INDEX mir_iCheatLevel = -1;
};

// Whether the widget is in the tree under the root.
inline BOOL mifIsInTree(const CWidget *pwidRoot, const CWidget *pwid) {
  for (const CWidget *pwidUp = pwid; pwidUp != nullptr; pwidUp = pwidUp->GetParent()) {
    if (pwidUp == pwidRoot) return TRUE;
  }
  return FALSE;
}

// Counts the widgets of the tree with the state bit, checking the counters.
inline INDEX mifCheckTree(const CWidget *pwid, ULONG ulState) {
  FUZZ_CHECK(pwid->wid_iHighlightCounter >= 0 && pwid->wid_iHighlightCounter <= 1);
  FUZZ_CHECK(pwid->wid_iGlowCounter >= 0 && pwid->wid_iGlowCounter <= 2);
  FUZZ_CHECK(pwid->wid_iHighlightCounter == ((pwid->wid_wsStates & WS_FOCUSED) ? 1 : 0));
  INDEX ct = (pwid->wid_wsStates & ulState) ? 1 : 0;
  for (INDEX i = 0; i < pwid->wid_cwidWidgets.Count(); i++) ct += mifCheckTree(pwid->wid_cwidWidgets[i], ulState);
  return ct;
}

inline SMenuInputRun mifFuzzMenuInput(const uint8_t *pubData, size_t ctBytes) {
  SMenuInputRun mir;
  CMenuScreen *pms = new CMenuScreen;
  pms->ms_vClientSize = Vector2l(640, 480);
  pms->CreateRootWidget();
  CWidget *pwidRoot = pms->ms_pwidRoot;
  CMenuScreenStack &mss = menGetScreenStack();
  pms->ms_pmsBelow = mss.mss_pmsTop;
  mss.mss_pmsTop = pms;

  // An odd widget sits in the one before it, an even one in the root.
  CFuzzInputWidget *apwid[MIF_WIDGETS] = {};
  auto Make = [&](INDEX i, uint8_t ubBox) {
    CWidget *pwidParent = (i & 1) && apwid[i - 1] != nullptr ? (CWidget *)apwid[i - 1] : pwidRoot;
    CFuzzInputWidget *pwid = new CFuzzInputWidget;
    pwid->wid_wsStates |= WS_FOCUSABLE | (i == 2 || i == 3 ? (ULONG)WS_MARKABLE : 0UL);
    if (i == 3) pwid->wid_pidPreferredMarkedGroup = IDENT("WidgetGroup.Fuzz");
    const FLOAT fX = (FLOAT)((ubBox & 15) * 40), fY = (FLOAT)((ubBox >> 4) * 30);
    pwid->SetRelativeBox(Box2f(fX, fY, fX + 120.0f, fY + 90.0f));
    pwid->SetParent(pwidParent);
    apwid[i] = pwid;
  };
  for (INDEX i = 0; i < MIF_WIDGETS; i++) Make(i, (uint8_t)(i * 37));
  CFuzzInputWidget widHandler;
  widHandler.fiw_ulTakes = 0x5555;
  pms->ms_awidCommandHandlers.Push() = &widHandler;
  pms->LayoutRoot();

  CProjectInstance *ppi = prjGetProjectInstance();
  // The keys may play the menus' cheat sequence: it may only turn cheats off
  // here, as a question would open a box over the screen.
  const INDEX iCheatsWas = cht_bEnableCheats;
  menResetCommandFilter();
  for (size_t iByte = 0; iByte + 4 <= ctBytes && mir.mir_ctInputs < 4096; iByte += 4) {
    const uint8_t ubKind = pubData[iByte], ubA = pubData[iByte + 1], ubB = pubData[iByte + 2],
                  ubC = pubData[iByte + 3];
    mir.mir_ctInputs++;
    cht_bEnableCheats = 2;
    switch (ubKind % 9) {
    case 0: {
      // Flags from the modifier bits and the repeat.
      const ULONG ulFlags = ((ULONG)(ubB & 7) << 29) | (ubB & 8 ? MEN_KEY_REPEATED : 0);
      const char achText[5] = {(char)ubC, (char)ubB, (char)ubA, (char)ubC, 0};
      menOnKeyPressed(ubA, ulFlags, ubB & 16 ? achText : nullptr);
      break;
    }
    case 1: menOnKeyReleased(ubA); break;
    case 2: menOnBoundCommandPressed((INDEX)ubA - 8, ubB & 1); break;
    case 3: menOnBoundCommandReleased((INDEX)ubA - 8); break;
    case 4:
      if (ppi != nullptr) {
        ppi->pi_pixMouseX = (PIX)ubB * 3 - 40;
        ppi->pi_pixMouseY = (PIX)ubC * 2 - 30;
      }
      menOnMouseEventFromState(ubA & 15);
      break;
    case 5: pms->DispatchEvent((INDEX)ubA - 8, ubB); break;
    case 6: {
      CFuzzInputWidget *pwid = apwid[ubA % MIF_WIDGETS];
      if (pwid == nullptr) break;
      if (ubB & 1) pwid->Gray(); else pwid->Ungray();
      if (ubB & 2) pwid->Hide(); else pwid->Show();
      pwid->SetAutoFocus((ubB & 4) == 0);
      pwid->fiw_ulTakes = (ULONG)ubC * 0x0101;
      break;
    }
    case 7: {
      // A widget goes with what it holds, and comes back.
      CFuzzInputWidget *pwidGoing = apwid[ubA % MIF_WIDGETS];
      if (pwidGoing == nullptr) break;
      // Its children go with it.
      for (INDEX j = 0; j < MIF_WIDGETS; j++) {
        if (apwid[j] != nullptr && mifIsInTree(pwidGoing, apwid[j])) apwid[j] = nullptr;
      }
      delete pwidGoing;
      for (INDEX j = 0; j < MIF_WIDGETS; j++) {
        if (apwid[j] == nullptr) Make(j, (uint8_t)(ubB + j));
      }
      pms->LayoutRoot();
      break;
    }
    default: {
      CFuzzInputWidget *pwid = apwid[ubA % MIF_WIDGETS];
      if (ubB & 1) pms->ms_hwidMouseTarget = ubB & 2 ? pwid : nullptr;
      else pms->ms_hwidKeyboardTarget = ubB & 2 ? pwid : nullptr;
      break;
    }
    }
    // What the input left: the focus and the marks are widgets of the tree
    // that carry their bits; the counters are in range.
    CWidget *pwidFocused = pms->GetFocusedWidget();
    const INDEX ctFocused = mifCheckTree(pwidRoot, WS_FOCUSED);
    FUZZ_CHECK(ctFocused == (pwidFocused != nullptr ? 1 : 0));
    if (pwidFocused != nullptr) {
      FUZZ_CHECK(mifIsInTree(pwidRoot, pwidFocused) && (pwidFocused->wid_wsStates & WS_FOCUSED));
    }
    FUZZ_CHECK(pms->ms_amwMarkedWidgets.Count() <= 2);
    for (INDEX i = 0; i < pms->ms_amwMarkedWidgets.Count(); i++) {
      const CWidget *pwidMarked = pms->ms_amwMarkedWidgets[i].mw_hwidMarked.Get();
      if (pwidMarked != nullptr) FUZZ_CHECK(mifIsInTree(pwidRoot, pwidMarked) && pwidMarked->IsMarked());
    }
    FUZZ_CHECK(menIsInputMode(MEN_INPUT_MODE_MOUSE) || menIsInputMode(MEN_INPUT_MODE_KEYBOARD) ||
               menIsInputMode(MEN_INPUT_MODE_GAMEPAD));
    FUZZ_CHECK(mss.mss_pmsTop == pms);
  }
  CWidget *pwidFocused = pms->GetFocusedWidget();
  for (INDEX i = 0; i < MIF_WIDGETS; i++) {
    if (apwid[i] != nullptr && apwid[i] == pwidFocused) mir.mir_iFocused = i;
  }
  mir.mir_iCheatLevel = cht_bEnableCheats;
  cht_bEnableCheats = iCheatsWas;
  menResetCommandFilter();
  mss.mss_pmsTop = pms->ms_pmsBelow;
  pms->ms_pmsBelow = nullptr;
  pms->ms_awidCommandHandlers.PopAll();
  delete pms;
  return mir;
}
