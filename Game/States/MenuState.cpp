#include "Game/States/MenuState.h"
#include "Game/Menus/MenuFramework.h"

CMenuState::CMenuState(const char *strScreen, FLOAT fValue, const char *strParams)
    : ms_strScreen(strScreen != nullptr ? strScreen : ""), ms_fValue(fValue),
      ms_strParams(strParams != nullptr ? strParams : "") {}

BOOL CMenuState::Start(void) {
  const char *strClass = ms_strScreen.IsEmpty() ? MEN_MAIN_MENU_CLASS : ms_strScreen.ConstData();
  return menPushScreen(strClass, ms_strParams, TRUE) != nullptr;
}

BOOL CMenuState::Step(void) {
  CMenuScreen *pms = menGetActiveScreen();
  if (pms != nullptr) pms->Step();
  menDeleteClosedScreens();
  return menIsAnyScreenOpen();
}

void CMenuState::Render(CDrawPort *pdp) {
  CMenuScreen *pms = menGetActiveScreen();
  if (pms != nullptr) pms->Render(pdp);
}

BOOL CMenuState::OnKeyEvent(const ULONG *pulKeyEvent) {
  CMenuScreen *pms = menGetActiveScreen();
  return pms != nullptr && pms->OnKeyEvent(pulKeyEvent);
}

BOOL CMenuState::OnMouseEvent(INDEX iKind, PIX pixX, PIX pixY, PIX pixRawX, PIX pixRawY) {
  CMenuScreen *pms = menGetActiveScreen();
  return pms != nullptr && pms->OnMouseEvent(iKind, pixX, pixY, pixRawX, pixRawY);
}

BOOL CMenuState::WantsMousePointer(void) {
  CMenuScreen *pms = menGetActiveScreen();
  return pms == nullptr || pms->WantsMousePointer();
}

BOOL CMenuState::AllowsInputCapture(void) {
  CMenuScreen *pms = menGetActiveScreen();
  return pms != nullptr && pms->AllowsInputCapture();
}

BOOL CMenuState::AllowsNotifications(void) {
  CMenuScreen *pms = menGetActiveScreen();
  return pms == nullptr || pms->AllowsNotifications();
}

BOOL CMenuState::GetFrameResult(void) {
  CMenuScreen *pms = menGetActiveScreen();
  return pms == nullptr || pms->GetFrameResult();
}
