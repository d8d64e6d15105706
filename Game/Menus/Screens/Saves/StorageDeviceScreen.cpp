/*
 * Shows a message, has the player choose the storage again and then rebuilds the menu beneath.
 * Layout passes drive it: the first opens the box, its OK requests the selection, and later passes
 * poll the interaction steps until they have settled. The screen then closes itself and a
 * saved-games list under it, and builds the menu below anew.
 */
#include "Game/Menus/Screens/Saves/StorageDeviceScreen.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Options/MenuCalls.h"
#include "Game/Menus/Screens/Start/Returning.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Instance/InteractionSteps.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// The screens beneath that show the storage's state.
const char *const _astrStorageListScreens[] = {"CMSLoadGame2", "CMSSaveGame2"};
const char *const _astrStorageMenuScreens[] = {"CMSInGameMenu2", "CMSChooseEpisode"};

BOOL StorageScreenIsOneOf(const CMenuScreen *pms, const char *const *astrClasses, INDEX ctClasses) {
  if (pms == nullptr) return FALSE;
  const CString strClass = menGetScreenClassName(pms);
  for (INDEX i = 0; i < ctClasses; i++) {
    if (strClass == astrClasses[i]) return TRUE;
  }
  return FALSE;
}

}  // namespace

// Each call also processes the handler, so polling is what moves the steps on here. Without a
// handler there is nothing to wait for, and the result is success.
EProgressFuncResult menInteractionStepsProgress(void) {
  CInteractionHandler *pih = prjGetInteractionHandler();
  return pih != nullptr && pih->Process() == ISR_RUNNING ? PFR_RUNNING : PFR_SUCCESS;
}

void CMSReselectStorageDevice::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName;
  menBuildScreenFrame(this, "RORUProject.Title=Brovik Jorr HD", nullptr, 0x11, FALSE, FALSE);
  ms_strMessage = pmph != nullptr ? pmph->GetNamedString("MenuParam.Message") : CString();
  // The box always has some text, also when the screen is opened without parameters.
  if (ms_strMessage.IsEmpty()) ms_strMessage = "?";
}

BOOL CMSReselectStorageDevice::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  return menDispatchOrCloseOnBack(*this, iCommand, ulFlag);
}

void CMSReselectStorageDevice::LayoutRoot(void) {
  CMenuScreen::LayoutRoot();
  if (!ms_bMessageShown) {
    // Set before the box opens, so that later layout passes do not open another.
    ms_bMessageShown = TRUE;
    menShowMessageBox("Message", ms_strMessage.ConstData(), WMBT_OK, FALSE, nullptr, 0);
  }
  if (!ms_bSelectionRequested) return;
  const Time tmNow = timGetRealTime();
  // Tested before the steps are polled: once the stamp is taken they are not processed from here
  // again, and the screen just waits out the settle time.
  if (ms_tmSettled != TIME_NEVER && timToSeconds(tmNow - ms_tmSettled) >= MEN_STORAGE_SETTLE_SECONDS) {
    CloseAndRebuildBelow();
    return;
  }
  // Stamped once, the first pass that finds no step running: a stamp
  // taken again on every settled pass would never grow a second old. A
  // cancelled step ends the wait as a finished one does, though the next
  // pass starts it again.
  if (ms_tmSettled != TIME_NEVER) return;
  if (menInteractionStepsProgress() != PFR_RUNNING) ms_tmSettled = tmNow;
}

void CMSReselectStorageDevice::Message_OnOK(CWidget *pwid) {
  (void)pwid;
  // A second OK must not raise the busy counter again, as CloseAndRebuildBelow lowers it once.
  if (ms_bSelectionRequested) return;
  auto *pss = dynamic_cast<CStorageSelection *>(menFindInteractionStep("CStorageSelection"));
  if (!CODEGUARD_CHECK(pss == nullptr)) {
    pss->Reset();
    pss->SetOption("AlwaysShowDialog", TRUE);
  }
  // Raised even when no selection step was found; the wait then ends as soon as no step is
  // running.
  ms_ctBusyCounter++;
  ms_bSelectionRequested = TRUE;
}

void CMSReselectStorageDevice::CloseAndRebuildBelow(void) {
  ms_ctBusyCounter--;
  ms_bSelectionRequested = FALSE;
  // This screen goes first, so that the active screen is then the one that lay beneath it. Over
  // CMSSaveGame2 on CMSInGameMenu2, the save list closes too and the in-game menu is built again;
  // the list itself is not reopened.
  Close(0);
  CMenuScreen *pmsTop = menGetActiveScreen();
  if (StorageScreenIsOneOf(pmsTop, _astrStorageListScreens, 2)) {
    pmsTop->Close(0);
    pmsTop = menGetActiveScreen();
  }
  // Over another kind of screen, or none, nothing is rebuilt.
  if (!StorageScreenIsOneOf(pmsTop, _astrStorageMenuScreens, 2)) return;
  // Built again without parameters, so that it shows the new storage.
  const CString strClass = menGetScreenClassName(pmsTop);
  // The class name is copied before this close, while the screen is still there to ask; closing
  // before the push makes the new screen replace the old one instead of covering it.
  pmsTop->Close(0);
  menPushScreen(strClass.ConstData(), nullptr);
}

// ---- reflection

CDataType *CMSReselectStorageDevice::mdGetDataType(void) const { return mdTypeOf<CMSReselectStorageDevice>(); }

namespace {

constexpr SDeclArgument _adaStorageWidget[] = {{mdByIndex(0), "pwid"}};
constexpr SDeclTypeLink _adtlStorageScreen[] = {mdByIndex(10), mdByIndex(11)};

// Message_OnOK and Message_OnOk are separate records: the names differ in case, and the first
// takes the widget while the second takes nothing.
constexpr SDeclRecord _adrStorageScreen[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  MD_METHOD(10, CMSReselectStorageDevice, Message_OnOK, "void", _adaStorageWidget),
  MD_METHOD(11, CMSReselectStorageDevice, Message_OnOk, "void"),
  mdStruct<CMSReselectStorageDevice>("CMSReselectStorageDevice").Base("CMenuScreen").Methods(_adtlStorageScreen),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Saves/StorageDeviceScreen", _adrStorageScreen);
