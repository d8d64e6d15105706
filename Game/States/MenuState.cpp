#include "Game/States/MenuState.h"
#include "Game/Menus/MenuFramework.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Time/Time.h"

CMenuState::CMenuState(const char *strScreen, FLOAT fValue, const char *strParams)
    : ms_strScreen(strScreen != nullptr ? strScreen : ""), ms_fValue(fValue),
      ms_strParams(strParams != nullptr ? strParams : "") {}

CMenuState::~CMenuState() {
  ms_oslSounds.Destroy();
  obDeleteObject(ms_pvslVibrations);
  ms_pvslVibrations = nullptr;
}

BOOL CMenuState::Start(void) {
  ms_oslSounds.Create(MS_SOUND_CHANNELS);
  if (ms_pvslVibrations == nullptr) ms_pvslVibrations = new (mdTypeOf<CVibroSyncList>()) CVibroSyncList;
  const char *strClass = ms_strScreen.IsEmpty() ? MEN_MAIN_MENU_CLASS : ms_strScreen.ConstData();
  return menPushScreen(strClass, ms_strParams, TRUE) != nullptr;
}

BOOL CMenuState::Step(void) {
  const Time tmNow = timGetRealTime();
  ms_oslSounds.Update(tmNow);
  if (ms_pvslVibrations != nullptr) ms_pvslVibrations->Update(tmNow);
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
