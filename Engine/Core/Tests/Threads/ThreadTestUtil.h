#pragma once
// Helpers shared by the thread, task-pool and environment tests.

#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Sync/Sync.h"
#include "Platform/PlatformEvent.h"
#include "Platform/Tests/TestThreads.h"
#include <mutex>
#include <string>
#include <vector>

inline BOOL IsEventSet(const CSyncEvent &se) {
  const CPlatformEvent *ppe = (const CPlatformEvent *)se.se_hEvent;
  return ppe != nullptr && ppe->IsSignalled();
}
