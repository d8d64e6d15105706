#pragma once
// The output-once environment: the list of recent reports that conReportOnce
// keeps, carried by the execution environment so that a task run on another
// thread shares its creator's list. The Console service adds one to the main
// thread's base set at start-up and removes it at shutdown.

#include "Engine/Base/Log/RecentReports.h"
#include "Engine/Core/System/ExecutionEnvironment.h"

#define OUTPUTONCE_CLASSNAME "COutputOnceEnvironment"

class COutputOnceEnvironment : public CExecutionEnvironment {
public:
  SRecentReports ooe_rrReports;
  CDataType *mdGetDataType(void) const override { return ClassDataType<COutputOnceEnvironment>(); }
};

// Start and stop of the service "Console": adds the output-once environment
// to the calling (main) thread's base set, and removes it.
void svcStartConsole(void);
void svcStopConsole(void);
