/*
 * Gives the log a list of recent reports that follows the calling thread's current environment
 * set. Static initialisers declare the class and install the lookup; svcStartConsole and
 * svcStopConsole put the environment into the base set and take it out again.
 */
#include "Engine/Core/System/OutputOnceEnvironment.h"

static const BOOL _bDeclared =
  (CExecutionEnvironment::DeclareClass<COutputOnceEnvironment>(OUTPUTONCE_CLASSNAME), TRUE);

// The log's conReportOnce keeps its lists here.
static SRecentReports *GetCurrentOutputOnceReports(void) {
  CExecutionEnvironmentSet *pees = CExecutionEnvironment::GetCurrentSet();
  if (pees == nullptr) return nullptr;
  CExecutionEnvironment *pee =
    CExecutionEnvironment::FindInSet(pees, CExecutionEnvironment::ClassDataType<COutputOnceEnvironment>());
  // Points into the environment itself, so the list lasts only as long as that environment.
  return pee != nullptr ? &static_cast<COutputOnceEnvironment *>(pee)->ooe_rrReports : nullptr;
}
static const BOOL _bReportsSourceSet =
  (conSetRecentReportsSource(GetCurrentOutputOnceReports), TRUE);

void svcStartConsole(void) {
  CExecutionEnvironment::AddToSet(CExecutionEnvironment::GetThreadBaseEnvironment(), OUTPUTONCE_CLASSNAME);
}

void svcStopConsole(void) {
  CExecutionEnvironment::RemoveFromSet(CExecutionEnvironment::GetThreadBaseEnvironment(), OUTPUTONCE_CLASSNAME);
}
