#pragma once
// Services: everything that must be set up and torn down declares one global
// CService record with a name, a group, a run level, a priority and a start
// and a stop operation. Nothing calls those operations directly: groups are
// moved to run levels (ServiceGroup.h) and the services in between start,
// level by level in a fixed order, and stop in exactly the reverse order.
//
//   static void sndStartThing(void);
//   static void sndStopThing(void);
//   SVC_REGISTER(Thing, "Engine", "Application", 11, 100, SST_AUTOMATIC, sndStartThing, sndStopThing);
//
// A record registers itself when it is constructed (before the program
// entry). Its module's services take part in groups only once the module is
// declared (svcDeclareModuleServices), as a module's declarations happen when
// it is opened. Main thread only; no lock.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"

enum SvcStartType : INDEX {
  SST_AUTOMATIC = 0,  // started when its group reaches its level
  SST_MANUAL = 1,     // started only by name
};

// svc_ulFlags
#define SVCF_RUNNING 0x00000001UL

typedef void (*FServiceOperation)(void);

class CService {
public:
  IDENT svc_idName;        // "Service." + the service's name
  IDENT svc_idGroup;       // "Group." + the group's name
  ULONG svc_ulFlags;       // SVCF_*
  INDEX svc_iRunLevel;     // level at which the service starts
  INDEX svc_iPriority;     // order within the level: lower first
  IDENT svc_idModule;      // name of the module that declares the service
  SvcStartType svc_sstType;
  FServiceOperation svc_pfStart;  // never null: staEmptyOperation when none
  FServiceOperation svc_pfStop;   // never null: staEmptyOperation when none

  // Fills the record and adds it to the service registry (made by the first
  // registration). A null operation becomes the shared empty one. Only for
  // records of static storage duration: the registry keeps the address.
  CService(const char *strModule, const char *strGroup, const char *strName, INDEX iRunLevel,
           INDEX iPriority, SvcStartType sstType, FServiceOperation pfStart, FServiceOperation pfStop);
  CService(const CService &) = delete;
  CService &operator=(const CService &) = delete;

  BOOL IsRunning(void) const { return (svc_ulFlags & SVCF_RUNNING) != 0; }
};

// Defines the record of a service as the global svc_<name>.
#define SVC_REGISTER(name, strModule, strGroup, iRunLevel, iPriority, sstType, pfStart, pfStop) \
  CService svc_##name(strModule, strGroup, #name, iRunLevel, iPriority, sstType, pfStart, pfStop)

// Declares the services of a module (its name, as given at registration):
// from now on groups, gathering and lookup by name see them. Done when the
// module is declared, before svcStartModuleServices. Declaring a module again
// does nothing. Returns the number of services newly declared; an empty name
// trips the code guard and declares nothing.
INDEX svcDeclareModuleServices(IDENT idModule);
// Whether svcDeclareModuleServices was called for the module.
BOOL svcIsModuleDeclared(IDENT idModule);

// Appends every declared service of the group to the list (of that module
// only when the module is not empty; of that level only when it is not -1),
// then sorts the whole list with svcCompareServices. Returns how many it
// appended.
INDEX svcGatherServices(CStaticStackArray<CService *> &apsvc, IDENT idGroup, IDENT idModule, INDEX iRunLevel);
// Order of start: run level, then priority, ascending; then the module's
// name, then the service's name, ignoring the case of ASCII letters.
INDEX svcCompareServices(const CService *psvc1, const CService *psvc2);

// The declared service of that identifier ("Service." + its name), or null.
CService *svcFindService(IDENT idName);

// Calls the start operation and marks the service running. Starting a
// running service logs an error and does nothing.
void svcStartService(CService *psvc);
// Calls the stop operation and clears the running mark. Stopping a service
// that is not running logs an error and does nothing.
void svcStopService(CService *psvc);
// Starts the declared service whose identifier is the text (the way manual
// services start); an unknown name logs an error.
void svcStartServiceByName(const char *strServiceName);
// Starts each service of a list of names separated by blanks, commas or
// semicolons ("Service.RConServer_Telnet RConServer_File"), in order; a name
// without the prefix "Service." gets it. Unknown names log their errors.
void svcStartServicesByNames(const char *strNames);
// The same, as scripts call it.
void svcStartService_script(const char *strServiceName);

// Prefixes of a service's identifier and of the reflected global that stands
// for it: the service "FileSystem" is "Service.FileSystem" and "_svc_FileSystem".
#define SVC_NAMEPREFIX   "Service."
#define SVC_GLOBALPREFIX "_svc_"
// Declares the service to the reflection as the global "_svc_<name>" of the
// type "CService". svcDeclareModuleServices does it for every service it
// declares.
void svcDeclareServiceGlobal(CService *psvc);
