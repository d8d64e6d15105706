#pragma once
// A list of recent reports of conReportOnce, oldest first. Each output-once
// execution environment holds one.

#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/String.h"

struct SRecentReports {
  CString rr_astrText[LOG_REPORTONCE_COUNT];
  ULONG rr_aulLevel[LOG_REPORTONCE_COUNT] = {};
  INDEX rr_ctEntries = 0;
};
