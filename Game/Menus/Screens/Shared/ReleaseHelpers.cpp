/*
 * Frees text objects in the form they were allocated, told by the sign of a count, and starts a
 * demo recording if the network interface can make one.
 */
#include "Game/Menus/Screens/Shared/ReleaseHelpers.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/String.h"
#include "Network/Interfaces/NetworkInterface.h"

void menDeleteTextObject(void *pvTexts, INDEX ctTexts) {
  if (pvTexts == nullptr) return;
  if (ctTexts >= 0) {
    delete[] (CString *)pvTexts;
  } else {
    delete (CString *)pvTexts;
  }
}

void menBeginDemoRecording(void) {
  CNetworkInterface *pni = netGetNetworkInterface();
  const BOOL bCanRecord = pni != nullptr && !pni->IsPlayingDemo() && !netIsRecordingDemo();
  // Also stops a null interface, so the call below needs no check of its own.
  if (CODEGUARD_CHECK(!bCanRecord)) return;
  pni->StartDemoRecording();
}
