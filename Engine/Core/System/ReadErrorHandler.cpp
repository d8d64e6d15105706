/*
 * Turns a failed content read into one translated fatal error, installed as the read layer's
 * callback.
 */
#include "Engine/Core/System/ReadErrorHandler.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/DiskStreams/SectorCache.h"
#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Text/String.h"
#include <atomic>

static std::atomic<int> sys_iDamagedMedia{0};

void sysHandleReadError(const char *strMessage) {
  // The exchange lets exactly one caller through, even when several threads fail together or
  // preparing the message causes another read error.
  if (sys_iDamagedMedia.exchange(1) != 0) return;
  const CTransString ts("RORULauncher.DamagedDisc=There's a problem with the disc you're using. It may be dirty or damaged.");
  sysFatalError("%1\n(%2)\n", strTranslate(ts), strMessage != nullptr ? strMessage : "");
}

void sysInstallReadErrorHandler(void) {
  sysSetReadErrorCallback(sysHandleReadError);
}
