#pragma once
// An optional observer of the services: while one is installed, every start
// and stop of a service and every move of a group through a run level is
// recorded in it, and, when it echoes, written to the log at the information
// level as it happens. The program installs none; a developer or a test does
// to see the order in which services come and go. Main thread only, like
// the services.
//
//   CServiceEventLog sel;
//   sel.sel_bEcho = TRUE;
//   svcSetServiceEventLog(&sel);
//   svcSetGroupRunLevel(IDENT("Group.Game"), 10);
//   svcSetServiceEventLog(nullptr);

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CService;

// What an event records; the group kinds come in a plain and a module form.
enum ServiceEventKind : INDEX {
  SEK_SERVICESTARTING = 0,
  SEK_SERVICESTARTED = 1,
  SEK_SERVICESTOPPING = 2,
  SEK_SERVICESTOPPED = 3,
  SEK_GROUPSTARTBEGIN = 4,
  SEK_GROUPSTARTEND = 5,
  SEK_MODULESTARTBEGIN = 6,
  SEK_MODULESTARTEND = 7,
  SEK_GROUPSTOPBEGIN = 8,
  SEK_GROUPSTOPEND = 9,
  SEK_MODULESTOPBEGIN = 10,
  SEK_MODULESTOPEND = 11,
  SEK_TEXT = 12,  // a free text with a log level of its own
};

struct SServiceEvent {
  INDEX se_iKind = SEK_TEXT;
  CService *se_psvcService = nullptr;
  IDENT se_idModule;
  IDENT se_idGroup;
  INDEX se_iRunLevel = -1;
  INDEX se_ctServices = 0;  // the services the group event concerns
  CString se_strText;
  ULONG se_ulLogLevel = 0;  // of a free text
};

class CServiceEventLog {
public:
  CStaticStackArray<SServiceEvent> sel_aseEvents;
  BOOL sel_bEcho = FALSE;
  // Services whose start (or stop) has begun and not ended: more than one
  // means a service started another from its own start.
  INDEX sel_ctStarting = 0;
  INDEX sel_ctStopping = 0;

  CServiceEventLog() { sel_aseEvents.SetAllocationStep(16); }

  // Keeps the event and writes it when echoing.
  void AddEvent(const SServiceEvent &se);
  // Writes the event's description: a free text at its level, anything else
  // as "%1\n" at the information level. Group events that concern no
  // service are left out.
  void ReportEvent(const SServiceEvent &se);

  void OnServiceStarting(CService *psvc);
  void OnServiceStarted(CService *psvc);
  void OnServiceStopping(CService *psvc);
  void OnServiceStopped(CService *psvc);
  // A group (and, when the module is not empty, only that module's services
  // in it) begins or ends moving through a level.
  void OnGroupStartBegin(INDEX iRunLevel, INDEX ctServices, IDENT idGroup, IDENT idModule);
  void OnGroupStartEnd(INDEX iRunLevel, INDEX ctServices, IDENT idGroup, IDENT idModule);
  void OnGroupStopBegin(INDEX iRunLevel, INDEX ctServices, IDENT idGroup, IDENT idModule);
  void OnGroupStopEnd(INDEX iRunLevel, INDEX ctServices, IDENT idGroup, IDENT idModule);
  void AddText(ULONG ulLogLevel, const char *strText);
};

// The description of an event; "<Error>" for an unknown kind, and for a
// null event (which also trips the code guard).
CString svcDescribeServiceEvent(const SServiceEvent *pse);

// The installed log, or null (the default): the service operations report
// to it.
void svcSetServiceEventLog(CServiceEventLog *psel);
CServiceEventLog *svcGetServiceEventLog(void);
