#pragma once
// The engine's two task pools and the start and stop operations of their
// services: "ResourceLoader" loads resources in the background, and
// "GameDataJobs" saves and loads games and profiles.

#include "Engine/Base/Sync/Sync.h"

class CTaskPool;

// The pool of the service "ResourceLoader" (one thread, below normal); null
// while the service is stopped.
extern CTaskPool *res_ptpResourceLoader;
// The pool of the service "GameDataJobs" (one thread, below normal) and the
// event its jobs use (manual reset, made signalled); null and without an
// event while the service is stopped.
extern CTaskPool *res_ptpGameDataJobs;
extern CSyncEvent res_seGameDataJobs;

// "ResourceLoader" ("Group.Application", level 0, priority 2): creates the
// pool; the stop deletes it, which runs the queued tasks and ends the thread.
void svcStartResourceLoader(void);
void svcStopResourceLoader(void);
// "GameDataJobs" ("Group.Game", level 0, priority 10): creates the pool, the
// event and the environment's game-data manager, and maps "save:/"; the stop
// stops the pool's threads (queued jobs run first), deletes the pool, the
// jobs still listed and the manager, and closes the event.
void svcStartGameDataJobs(void);
void svcStopGameDataJobs(void);
