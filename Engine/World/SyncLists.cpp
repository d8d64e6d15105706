#include "Engine/World/SyncLists.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Sound/SoundSyncList.h"

static CSoundSyncList *wld_psslCurrent = nullptr;
static CVibroSyncList *wld_pvslCurrent = nullptr;

void wldSetCurrentSyncLists(CSoundSyncList *pssl, CVibroSyncList *pvsl) {
  wld_psslCurrent = pssl;
  wld_pvslCurrent = pvsl;
}

CVibroSyncList *wldGetVibroSyncList(void) { return wld_pvslCurrent; }
CSoundSyncList *wldGetSoundSyncList(void) { return wld_psslCurrent; }

void wldUpdateSyncLists(const Time &tmNow) {
  if (wld_psslCurrent != nullptr) wld_psslCurrent->Update(tmNow);
  if (wld_pvslCurrent != nullptr) wld_pvslCurrent->Update(tmNow);
}

void wldStopSyncLists(void) {
  if (wld_psslCurrent != nullptr) wld_psslCurrent->Stop();
  if (wld_pvslCurrent != nullptr) wld_pvslCurrent->Stop();
}
