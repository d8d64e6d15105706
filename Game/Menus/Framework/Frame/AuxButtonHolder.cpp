// The auxiliary button bar: making and setting up its buttons, their auto
// actions, and the commands that press them. The layout is in
// AuxButtonLayout.cpp.
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MetaPointerValue.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// A fraction of the parent as an encoded relative coordinate.
FLOAT AuxFraction(FLOAT f) { return f * 1000.0f - 1000000.0f; }

// Guards the fixed button array; the setters that take a button number ask this before they index
// it.
BOOL IsAuxIndex(INDEX iButton) { return iButton >= 0 && iButton < AUX_BUTTON_COUNT; }

// Makes the shortcut or the label inside a button. The part cannot take the focus, which leaves
// the button around it as the one to be focused.
CButtonWidget *NewAuxPart(CWidget *pwidParent, FLOAT fFrom, FLOAT fTo, const IDENT &idFontTemplate,
                          const CMenuPalette *pmp) {
  CButtonWidget *pbw = new CButtonWidget;
  pbw->SetFocusable(FALSE);
  if (pmp != nullptr) pbw->SetColorScheme(pmp->mp_wcsListItems);
  pbw->wid_mtxtWidgetText.mtxt_idFontTemplate = idFontTemplate;
  // The horizontal edges are encoded fractions of the button: 0.5 becomes 0.5 * 1000 - 1000000 =
  // -999500.
  pbw->SetRelativeBox(Box2f(AuxFraction(fFrom), 0, AuxFraction(fTo), 1000000));
  pbw->SetParent(pwidParent);
  return pbw;
}

}  // namespace

// The result points into the button's own array, so it must not be kept once the modes are
// cleared.
CAuxButtonModeData *CAuxButton::FindMode(const IDENT &idMode) {
  for (INDEX i = 0; i < ab_aabmdModes.Count(); i++) {
    if (ab_aabmdModes[i].abmd_idMode == idMode) return &ab_aabmdModes[i];
  }
  return nullptr;
}

// Looking before adding keeps one entry for each mode, so setting a mode again overwrites its
// entry instead of leaving an older one in front of it. A new entry has only its mode filled in.
CAuxButtonModeData &CAuxButton::GetOrAddMode(const IDENT &idMode) {
  if (CAuxButtonModeData *pabmd = FindMode(idMode)) return *pabmd;
  CAuxButtonModeData &abmd = ab_aabmdModes.Push();
  abmd.abmd_idMode = idMode;
  return abmd;
}

// At first the buttons can be focused in mouse mode only; other modes are added through
// SetFocusableInMode. The positions spread the buttons over the bar from end to end. The button
// widgets themselves are not made here but when a button is first set.
CAuxButtonHolder::CAuxButtonHolder() {
  SetAutoFocus(FALSE);
  wid_aidFocusableModes.SetAllocationStep(16);
  wid_aidFocusableModes.Push() = IDENT(MEN_INPUT_MODE_MOUSE);
  static const FLOAT afPositions[AUX_BUTTON_COUNT] = {0.0f, 0.33f, 0.66f, 1.0f};
  for (INDEX i = 0; i < AUX_BUTTON_COUNT; i++) wid_aabAuxButton[i].ab_fNormPosition = afPositions[i];
  // Without a palette the font size keeps the value it had from the class.
  if (const CMenuPalette *pmp = menGetMenuPalette()) wid_fFontSize = pmp->mp_fFontSizeLarge;
}

CAuxButtonHolder::~CAuxButtonHolder() {
  // The screen offers commands to its handlers by plain pointer.
  if (CMenuScreen *pms = GetMenuScreen()) {
    CStaticStackArray<CWidget *> &apwid = pms->ms_awidCommandHandlers;
    // Running backwards means a removal shifts only entries already looked at. The order of the
    // remaining handlers is kept.
    for (INDEX i = apwid.Count() - 1; i >= 0; i--) {
      if (apwid[i] == this) apwid.RemoveAtKeepOrder(i);
    }
  }
  wid_aidFocusableModes.Clear();
  for (CAuxButton &ab : wid_aabAuxButton) ab.ab_aabmdModes.Clear();
}

// Enters the holder in the screen's list of command handlers, from which the destructor takes it
// out again. The search first makes a repeated call harmless, since a second entry would offer the
// holder the same command twice.
void CAuxButtonHolder::OnPostCreate(void) {
  CMenuScreen *pms = GetMenuScreen();
  if (pms == nullptr) return;
  CStaticStackArray<CWidget *> &apwid = pms->ms_awidCommandHandlers;
  for (INDEX i = 0; i < apwid.Count(); i++) {
    if (apwid[i] == this) return;
  }
  apwid.Push() = this;
}

// Null stands both for a number outside the bar and for a button not made yet. The arrow keys rely
// on this to step over gaps.
CButtonWidget *CAuxButtonHolder::GetButton(INDEX iButton) const {
  return IsAuxIndex(iButton) ? wid_aabAuxButton[iButton].ab_pwidAuxButton : nullptr;
}

INDEX CAuxButtonHolder::FindButton(const CWidget *pwid) const {
  // Buttons not made yet hold null, so without this test a null widget would match the first empty
  // place.
  if (pwid == nullptr) return -1;
  for (INDEX i = 0; i < AUX_BUTTON_COUNT; i++) {
    if (wid_aabAuxButton[i].ab_pwidAuxButton == pwid) return i;
  }
  return -1;
}

BOOL CAuxButtonHolder::IsFocusableInMode(const IDENT &idMode) const {
  for (INDEX i = 0; i < wid_aidFocusableModes.Count(); i++) {
    if (wid_aidFocusableModes[i] == idMode) return TRUE;
  }
  return FALSE;
}

// Makes the button's widgets on first use and returns the same button afterwards. It does not
// check the number, so the caller must have done so. The shortcut takes the left half of the
// button and the label the right half.
CAuxButton &CAuxButtonHolder::MakeButton(INDEX iButton) {
  CAuxButton &ab = wid_aabAuxButton[iButton];
  if (ab.ab_pwidAuxButton != nullptr) return ab;
  const CMenuPalette *pmp = menGetMenuPalette();
  CButtonWidget *pbw = new CButtonWidget;
  // The name must fit the click handlers declared at the end: button 2 is "Aux2", and its handler
  // "Aux2_OnClick".
  pbw->wid_idIdentifier = IDENT(CString::PrintF("Aux%1", iButton).ConstData());
  if (pmp != nullptr) pbw->SetColorScheme(pmp->mp_wcsListItems);
  pbw->SetAutoFocus(FALSE);
  // Its quarter of the bar until the first layout places it.
  const FLOAT fQuarter = 1.0f / AUX_BUTTON_COUNT;
  // Button 1 spans 0.25 to 0.5 of the bar.
  pbw->SetRelativeBox(Box2f(AuxFraction(fQuarter * iButton), 0, AuxFraction(fQuarter * (iButton + 1)), 1000000));
  pbw->SetParent(this);
  ab.ab_pwidAuxButton = pbw;
  ab.ab_pwidShortcut = NewAuxPart(pbw, 0.0f, 0.5f, wid_idFontTemplate, pmp);
  ab.ab_pwidLabel = NewAuxPart(pbw, 0.5f, 1.0f, wid_idFontTemplate, pmp);
  return ab;
}

// Sets what the button shows and which command presses it in one input mode, and makes the button
// if needed. The entry is replaced as a whole, so a null text clears the former one, while the
// other modes stay as they are.
void CAuxButtonHolder::SetButton(INDEX iButton, MenuCommand mcTrigger, const IDENT &idMode, const char *strLabel,
                                 CImageMatrix *pimImage, const char *strShortcut) {
  if (CODEGUARD_CHECK(!IsAuxIndex(iButton))) return;
  CAuxButtonModeData &abmd = MakeButton(iButton).GetOrAddMode(idMode);
  abmd.abmd_strLabel = strLabel != nullptr ? strLabel : "";
  abmd.abmd_strShortcut = strShortcut != nullptr ? strShortcut : "";
  abmd.abmd_pimImage = pimImage;
  abmd.abmd_mcTrigger = mcTrigger;
}

// Sets up a button for all three input modes from one command: a pad picture for the gamepad, and
// a key text for keyboard and mouse. OK, Back and F2 are the commands it knows. An empty label is
// replaced by the text for "None".
void CAuxButtonHolder::SetButtonLabel(INDEX iButton, MenuCommand mcPreset, const char *strLabel,
                                      AuxButtonAutoAction abaa) {
  if (CODEGUARD_CHECK(!IsAuxIndex(iButton))) return;
  if (strLabel == nullptr || strLabel[0] == 0) strLabel = "RORUMenu.None=None";
  INDEX iPadPicture;
  // Stays empty for OK and Back, so on keyboard and mouse these buttons carry a label but no key
  // text.
  const char *strKey = "";
  switch (mcPreset) {
    case MC_OK: iPadPicture = MTS_PAD_BUTTON_A_FRAME; break;
    case MC_BACK: iPadPicture = MTS_PAD_BUTTON_B_FRAME; break;
    case MC_F2:
      iPadPicture = MTS_PAD_BUTTON_Y_FRAME;
      strKey = "RORUKbdMInput.F2=F2";
      break;
    // Any other command leaves the button untouched, its auto action included.
    default: return;
  }
  CImageMatrix *pimPad = menGetResourceSet().GetImageMatrix(iPadPicture);
  SetButton(iButton, mcPreset, IDENT(MEN_INPUT_MODE_GAMEPAD), strLabel, pimPad, "");
  SetButton(iButton, mcPreset, IDENT(MEN_INPUT_MODE_KEYBOARD), strLabel, nullptr, strKey);
  SetButton(iButton, mcPreset, IDENT(MEN_INPUT_MODE_MOUSE), strLabel, nullptr, strKey);
  // This must follow the calls above, because the auto action can only be set on a button that has
  // been made.
  SetAutoAction(iButton, abaa);
}

// Chooses who receives the button's click, the holder or the screen, and the sound that goes with
// it. The button must exist already.
void CAuxButtonHolder::SetAutoAction(INDEX iButton, AuxButtonAutoAction abaa) {
  if (CODEGUARD_CHECK(!IsAuxIndex(iButton))) return;
  CAuxButton &ab = wid_aabAuxButton[iButton];
  CButtonWidget *pbw = ab.ab_pwidAuxButton;
  if (CODEGUARD_CHECK(pbw == nullptr)) return;
  ab.ab_abaaAutoAction = abaa;
  if (abaa == ABAA_BACK || abaa == ABAA_SELECT) {
    // The holder's own "Aux<n>_OnClick" runs in place of the screen's.
    pbw->wid_mpEventTarget = CMetaPointer(mdGetDataType(), this);
    // Closing sounds the back command itself.
    pbw->SetSound(abaa == ABAA_BACK ? MC_NONE : MC_OK);
  } else {
    // Clearing the target takes back what an earlier auto action set, and the click goes to the
    // screen's handler again.
    pbw->wid_mpEventTarget = CMetaPointer();
    pbw->SetSound(MC_OK);
  }
}

// Graying a button does not free its command: OnCommandPressed still takes it and, while the
// button is visible, answers with the error sound.
void CAuxButtonHolder::EnableButton(INDEX iButton, BOOL bEnable) {
  if (CODEGUARD_CHECK(!IsAuxIndex(iButton))) return;
  CButtonWidget *pbw = wid_aabAuxButton[iButton].ab_pwidAuxButton;
  if (CODEGUARD_CHECK(pbw == nullptr)) return;
  if (bEnable) pbw->Ungray();
  else pbw->Gray();
}

void CAuxButtonHolder::SetPrimaryButton(INDEX iButton) {
  // -1 takes the right away from every button.
  if (CODEGUARD_CHECK(iButton < -1 || iButton >= AUX_BUTTON_COUNT)) return;
  // Only the number is stored, so the button may be chosen before it is made.
  wid_iPrimaryButton = iButton;
}

void CAuxButtonHolder::SetButtonFlashing(INDEX iButton, BOOL bFlashing) {
  if (CODEGUARD_CHECK(!IsAuxIndex(iButton))) return;
  CButtonWidget *pbw = wid_aabAuxButton[iButton].ab_pwidAuxButton;
  if (CODEGUARD_CHECK(pbw == nullptr)) return;
  if (!bFlashing) {
    // Only the flashing bit is cleared; the other states share the same word.
    pbw->wid_wsStates &= ~(ULONG)WS_FLASHING;
    return;
  }
  // Read before the bit is set, since afterwards it could no longer tell a new start from flashing
  // already under way.
  const BOOL bWasFlashing = (pbw->wid_wsStates & WS_FLASHING) != 0;
  pbw->wid_wsStates |= WS_FLASHING;
  // The blinking waits from now, unless it was under way or the pulse owns
  // the timestamp.
  if (!bWasFlashing && pbw->IsEnabled() && !(pbw->wid_wsStates & WS_FOCUSED)) {
    pbw->wid_tmFocusStateTimestamp = timGetRealTime();
  }
}

void CAuxButtonHolder::SetFocusableInMode(const IDENT &idMode, BOOL bFocusable) {
  if (bFocusable) {
    // The test keeps each mode in the list once.
    if (!IsFocusableInMode(idMode)) wid_aidFocusableModes.Push() = idMode;
    return;
  }
  wid_aidFocusableModes.RemoveValue(idMode);
}

// Carries out the auto action of a button. ABAA_NONE does nothing here, as such a button leaves
// its click to the screen's handler.
void CAuxButtonHolder::DoDefaultAction(INDEX iButton) {
  if (CODEGUARD_CHECK(!IsAuxIndex(iButton))) return;
  const CAuxButton &ab = wid_aabAuxButton[iButton];
  if (CODEGUARD_CHECK(ab.ab_pwidAuxButton == nullptr)) return;
  CMenuScreen *pms = GetMenuScreen();
  if (pms == nullptr) return;
  switch (ab.ab_abaaAutoAction) {
    case ABAA_BACK: pms->Close(MC_BACK); break;
    // The click goes to the widget marked in the default group, so the button confirms the current
    // choice and not itself.
    case ABAA_SELECT: CWidget::FireEvent(pms->GetMarkedWidget(IDENT(MEN_DEFAULT_WIDGET_GROUP)), "OnClick"); break;
    default: break;
  }
}

// Handles a command in two stages. Left and Right first move the focus along the bar, provided the
// input mode allows it and a button of the bar has the focus. Otherwise the command is compared
// with each button's trigger for the current mode. TRUE means the command was used up here.
BOOL CAuxButtonHolder::OnCommandPressed(INDEX iCommand, ULONG ulFlag) {
  const IDENT idMode = menGetScreenStack().mss_idInputMode;
  CMenuScreen *pms = GetMenuScreen();
  if ((iCommand == MC_LEFT || iCommand == MC_RIGHT) && pms != nullptr && IsFocusableInMode(idMode)) {
    const INDEX iFocused = FindButton(pms->GetFocusedWidget());
    if (iFocused >= 0) {
      // Round the bar over the buttons there are; the focused one is one.
      const INDEX iStep = iCommand == MC_LEFT ? AUX_BUTTON_COUNT - 1 : 1;
      INDEX iNext = iFocused;
      // The loop ends at the focused button at the latest. If that is the only one there is, it
      // simply gets the focus again.
      do {
        iNext = (iNext + iStep) % AUX_BUTTON_COUNT;
      } while (GetButton(iNext) == nullptr);
      pms->SetFocusedWidget(GetButton(iNext), TRUE);
      return TRUE;
    }
  }
  // The flag matters only from here on: moving the focus works with any value, pressing a button
  // only with 0.
  if (ulFlag != 0) return FALSE;
  for (INDEX i = 0; i < AUX_BUTTON_COUNT; i++) {
    CAuxButton &ab = wid_aabAuxButton[i];
    CButtonWidget *pbw = ab.ab_pwidAuxButton;
    const CAuxButtonModeData *pabmd = ab.FindMode(idMode);
    // A button without an entry for the current mode does not react, even if its command is set
    // for another mode.
    if (pbw == nullptr || pabmd == nullptr || (INDEX)pabmd->abmd_mcTrigger != iCommand) continue;
    // An enabled button is pressed as if it had received OK itself, so its usual click follows. A
    // disabled one still uses up the command, in silence when it is hidden. The first match ends
    // the search, so of two buttons with the same trigger the lower number wins.
    if (pbw->IsEnabled()) pbw->OnCommandPressed(MC_OK, 0);
    else if (pbw->IsVisible()) menPlayErrorSound();
    return TRUE;
  }
  return FALSE;
}

// With a null parent the holder comes back unattached, and the caller has to put it into a widget
// tree.
CAuxButtonHolder *widNewAuxButtonHolder(CWidget *pwidParent, const Box2f &boxRelative) {
  CAuxButtonHolder *pabh = new CAuxButtonHolder;
  pabh->SetRelativeBox(boxRelative);
  if (pwidParent != nullptr) pabh->SetParent(pwidParent);
  return pabh;
}

// ---- reflection

CDataType *CAuxButtonHolder::mdGetDataType(void) const { return mdTypeOf<CAuxButtonHolder>(); }

namespace {
constexpr SDeclEnumEntry _adeeAuxButtonAutoAction[] = {
  {ABAA_NONE, "ABAA_NONE", "None"},
  {ABAA_BACK, "ABAA_BACK", "Back"},
  {ABAA_SELECT, "ABAA_SELECT", "Select"},
};
// The numbers given to mdByIndex in these tables refer to the records with the same number in
// _adrAuxButtonHolder below; 0 is the image pointer type.
constexpr SDeclMember _admAuxButtonModeData[] = {
  MD_MEMBER(CAuxButtonModeData, abmd_idMode, "IDENT"),
  MD_MEMBER(CAuxButtonModeData, abmd_strShortcut, "CString"),
  MD_MEMBER(CAuxButtonModeData, abmd_strLabel, "CString"),
  MD_MEMBER(CAuxButtonModeData, abmd_pimImage, mdByIndex(0)),
  MD_MEMBER(CAuxButtonModeData, abmd_mcTrigger, "MenuCommand"),
};
// The three widget pointers share one type record, number 1.
constexpr SDeclMember _admAuxButton[] = {
  MD_MEMBER(CAuxButton, ab_pwidAuxButton, mdByIndex(1)),
  MD_MEMBER(CAuxButton, ab_pwidShortcut, mdByIndex(1)),
  MD_MEMBER(CAuxButton, ab_pwidLabel, mdByIndex(1)),
  MD_MEMBER(CAuxButton, ab_aabmdModes, mdByIndex(2)),
  MD_MEMBER(CAuxButton, ab_fNormPosition, "FLOAT"),
  MD_MEMBER(CAuxButton, ab_abaaAutoAction, "AuxButtonAutoAction"),
};
constexpr SDeclMember _admAuxButtonHolder[] = {
  MD_MEMBER(CAuxButtonHolder, wid_aabAuxButton, mdByIndex(3)),
  MD_MEMBER(CAuxButtonHolder, wid_aidFocusableModes, mdByIndex(4)),
  MD_MEMBER(CAuxButtonHolder, wid_iPrimaryButton, "INDEX"),
  MD_MEMBER(CAuxButtonHolder, wid_fLeftMargin, "FLOAT"),
  MD_MEMBER(CAuxButtonHolder, wid_fRightMargin, "FLOAT"),
  MD_MEMBER(CAuxButtonHolder, wid_fFontSize, "FLOAT"),
  MD_MEMBER(CAuxButtonHolder, wid_idFontTemplate, "IDENT"),
};
// The length of the button array, used by type record 3.
constexpr SLONG _aslAuxButtons[] = {AUX_BUTTON_COUNT};
// The buttons' auto actions, called by name on the holder.
constexpr SDeclTypeLink _adtlAuxButtonHolderMethods[] = {mdByIndex(5), mdByIndex(6), mdByIndex(7), mdByIndex(8)};
// The leading numbers are what the member and method tables above refer to, so renumbering a
// record means changing its users too. The array's type name spells out its 4 and there is one
// method record for each button, so a different button count has to be carried through here by
// hand.
constexpr SDeclRecord _adrAuxButtonHolder[] = {
  mdSmartPointerType(0, "Ptr<CImageMatrix>", "CImageMatrix"),
  mdPointerType(1, "CButtonWidget*", "CButtonWidget"),
  mdStaticStackArrayType(2, "CStaticStackArray<CAuxButtonModeData>", "CAuxButtonModeData"),
  mdArrayType(3, "CAuxButton[4]", "CAuxButton", (SLONG)sizeof(CAuxButton), _aslAuxButtons),
  mdStaticStackArrayType(4, "CStaticStackArray<IDENT>", "IDENT"),
  MD_METHOD(5, CAuxButtonHolder, Aux0_OnClick, "void"),
  MD_METHOD(6, CAuxButtonHolder, Aux1_OnClick, "void"),
  MD_METHOD(7, CAuxButtonHolder, Aux2_OnClick, "void"),
  MD_METHOD(8, CAuxButtonHolder, Aux3_OnClick, "void"),
  mdEnum<AuxButtonAutoAction>("AuxButtonAutoAction", _adeeAuxButtonAutoAction),
  mdStruct<CAuxButtonModeData>("CAuxButtonModeData").Members(_admAuxButtonModeData),
  mdStruct<CAuxButton>("CAuxButton").Members(_admAuxButton),
  mdStruct<CAuxButtonHolder>("CAuxButtonHolder")
    .Base("CWidget")
    .Members(_admAuxButtonHolder)
    .Methods(_adtlAuxButtonHolderMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Framework/Frame/AuxButtonHolder", _adrAuxButtonHolder);
