/*
 * Turns the start, stop and run-level notifications of the services into event records, keeps them
 * in call order and can echo them to the log. Each notification method builds one record and hands
 * it to AddEvent, which stores it and, when echoing, passes it to ReportEvent for wording and
 * output. Callers reach the log through one installed pointer, which the group code fetches anew
 * for each notification.
 */
#include "Engine/Core/Services/ServiceEventLog.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"

namespace {

constinit CServiceEventLog *_pselInstalled = nullptr;

// Module, group and run level are copied now, but name and priority are read through the pointer
// when the event is described, so the service must still exist then.
SServiceEvent ServiceEvent(INDEX iKind, CService *psvc) {
  SServiceEvent se;
  se.se_iKind = iKind;
  se.se_psvcService = psvc;
  if (psvc != nullptr) {
    se.se_idModule = psvc->svc_idModule;
    se.se_idGroup = psvc->svc_idGroup;
    se.se_iRunLevel = psvc->svc_iRunLevel;
  }
  return se;
}

// The module form of a group event when it concerns one module.
SServiceEvent GroupEvent(INDEX iKind, INDEX iModuleKind, INDEX iRunLevel, INDEX ctServices, IDENT idGroup,
                         IDENT idModule) {
  SServiceEvent se;
  // For a group start, an empty module gives kind 4 and a named one gives kind 6.
  se.se_iKind = idModule.IsEmpty() ? iKind : iModuleKind;
  se.se_idModule = idModule;
  se.se_idGroup = idGroup;
  se.se_iRunLevel = iRunLevel;
  se.se_ctServices = ctServices;
  return se;
}

// Relies on the group and module kinds forming one unbroken run, 4 to 11; a group kind numbered
// outside it would miss the empty-level filter in ReportEvent.
BOOL IsGroupEvent(INDEX iKind) { return iKind >= SEK_GROUPSTARTBEGIN && iKind <= SEK_MODULESTOPEND; }

}  // namespace

CString svcDescribeServiceEvent(const SServiceEvent *pse) {
  if (CODEGUARD_CHECK(pse == nullptr)) return "<Error>";
  const SServiceEvent &se = *pse;
  const IDENT idService = se.se_psvcService != nullptr ? se.se_psvcService->svc_idName : IDENT();
  const INDEX iPriority = se.se_psvcService != nullptr ? se.se_psvcService->svc_iPriority : 0;
  switch (se.se_iKind) {
    case SEK_SERVICESTARTING:
      return CString::PrintF("Service: '%1' starting [Module: '%2', Priority: '%3'].", idService, se.se_idModule,
                             iPriority);
    case SEK_SERVICESTARTED: return CString::PrintF("Service: '%1' started.", idService);
    case SEK_SERVICESTOPPING:
      return CString::PrintF("Service: '%1' stopping [Module: '%2', Priority: '%3'].", idService, se.se_idModule,
                             iPriority);
    case SEK_SERVICESTOPPED: return CString::PrintF("Service: '%1' stopped.", idService);
    case SEK_GROUPSTARTBEGIN:
      return CString::PrintF("Starting services in '%1' runlevel '%2'.", se.se_idGroup, se.se_iRunLevel);
    case SEK_GROUPSTARTEND:
      return CString::PrintF("Services in '%1' runlevel '%2' started.", se.se_idGroup, se.se_iRunLevel);
    case SEK_MODULESTARTBEGIN:
      return CString::PrintF("Starting '%1' module services in group '%2' runlevel '%3'.", se.se_idModule,
                             se.se_idGroup, se.se_iRunLevel);
    case SEK_MODULESTARTEND:
      return CString::PrintF("'%1' module services in group '%2' runlevel '%3' started.", se.se_idModule,
                             se.se_idGroup, se.se_iRunLevel);
    case SEK_GROUPSTOPBEGIN:
      return CString::PrintF("Stopping services in '%1' runlevel '%2'.", se.se_idGroup, se.se_iRunLevel);
    case SEK_GROUPSTOPEND:
      return CString::PrintF("Services in '%1' runlevel '%2' stopped.", se.se_idGroup, se.se_iRunLevel);
    case SEK_MODULESTOPBEGIN:
      return CString::PrintF("Stopping '%1' module services in group '%2' runlevel '%3'.", se.se_idModule,
                             se.se_idGroup, se.se_iRunLevel);
    case SEK_MODULESTOPEND:
      return CString::PrintF("'%1' module services in group '%2' runlevel '%3' stopped.", se.se_idModule,
                             se.se_idGroup, se.se_iRunLevel);
    case SEK_TEXT: return se.se_strText;
    default: return "<Error>";
  }
}

void CServiceEventLog::AddEvent(const SServiceEvent &se) {
  sel_aseEvents.Push(se);
  if (sel_bEcho) ReportEvent(se);
}

void CServiceEventLog::ReportEvent(const SServiceEvent &se) {
  // Raising a group from 0 to 10 passes ten levels, and each one without services would add a
  // begin and an end line. The events are still kept in the array.
  if (IsGroupEvent(se.se_iKind) && se.se_ctServices == 0) return;
  const CString strText = svcDescribeServiceEvent(&se);
  // The text goes in as an argument, so a percent sign in it is not read as a format. Unlike the
  // other kinds it gets no newline added.
  if (se.se_iKind == SEK_TEXT) conWriteLogF(se.se_ulLogLevel, "%1", strText);
  else conInfo("%1\n", strText);
}

void CServiceEventLog::OnServiceStarting(CService *psvc) {
  // When one service starts another from its own start, the count runs 1, 2, 1, 0. It balances
  // only if the log sees both ends of each start.
  sel_ctStarting++;
  AddEvent(ServiceEvent(SEK_SERVICESTARTING, psvc));
}

void CServiceEventLog::OnServiceStarted(CService *psvc) {
  sel_ctStarting--;
  AddEvent(ServiceEvent(SEK_SERVICESTARTED, psvc));
}

void CServiceEventLog::OnServiceStopping(CService *psvc) {
  sel_ctStopping++;
  AddEvent(ServiceEvent(SEK_SERVICESTOPPING, psvc));
}

void CServiceEventLog::OnServiceStopped(CService *psvc) {
  sel_ctStopping--;
  AddEvent(ServiceEvent(SEK_SERVICESTOPPED, psvc));
}

// The count covers all gathered services, including manual ones that the start passes over, so a
// level holding only manual services is still reported.
void CServiceEventLog::OnGroupStartBegin(INDEX iRunLevel, INDEX ctServices, IDENT idGroup, IDENT idModule) {
  AddEvent(GroupEvent(SEK_GROUPSTARTBEGIN, SEK_MODULESTARTBEGIN, iRunLevel, ctServices, idGroup, idModule));
}

void CServiceEventLog::OnGroupStartEnd(INDEX iRunLevel, INDEX ctServices, IDENT idGroup, IDENT idModule) {
  AddEvent(GroupEvent(SEK_GROUPSTARTEND, SEK_MODULESTARTEND, iRunLevel, ctServices, idGroup, idModule));
}

// When a module's services stop, the level passed is one below theirs, 9 for services at level 10;
// lowering a whole group passes 10 itself.
void CServiceEventLog::OnGroupStopBegin(INDEX iRunLevel, INDEX ctServices, IDENT idGroup, IDENT idModule) {
  AddEvent(GroupEvent(SEK_GROUPSTOPBEGIN, SEK_MODULESTOPBEGIN, iRunLevel, ctServices, idGroup, idModule));
}

void CServiceEventLog::OnGroupStopEnd(INDEX iRunLevel, INDEX ctServices, IDENT idGroup, IDENT idModule) {
  AddEvent(GroupEvent(SEK_GROUPSTOPEND, SEK_MODULESTOPEND, iRunLevel, ctServices, idGroup, idModule));
}

void CServiceEventLog::AddText(ULONG ulLogLevel, const char *strText) {
  SServiceEvent se;
  se.se_iKind = SEK_TEXT;
  se.se_strText = strNonNull(strText);
  se.se_ulLogLevel = ulLogLevel;
  AddEvent(se);
}

// Only the address is kept and the previous log is not freed, so a log must be uninstalled before
// it is destroyed.
void svcSetServiceEventLog(CServiceEventLog *psel) { _pselInstalled = psel; }
CServiceEventLog *svcGetServiceEventLog(void) { return _pselInstalled; }
