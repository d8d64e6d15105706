#pragma once
// The allocators the engine heap is measured against, each behind the same
// three calls. glibc's is the program's own malloc; jemalloc, tcmalloc and
// mimalloc are loaded at run time into their own scope, so that none of them
// replaces malloc for the rest of the program (and a missing one only drops
// its rows).

#include "Engine/Base/Types.h"
#include <vector>

struct SAllocator {
  const char *al_strName;
  void *(*al_pfAllocate)(size_t ct);
  void *(*al_pfReallocate)(void *pv, size_t ct);
  void (*al_pfFree)(void *pv);
};

// The engine heap behind its lock (the memory manager's raw operations).
const SAllocator &benchEngineHeap(void);
// glibc first, then every peer that could be loaded.
const std::vector<SAllocator> &benchOtherAllocators(void);

// The peers use static thread-local storage, which a library loaded at run
// time gets only from the room the C library keeps for it; the program
// restarts itself once with more room when there is too little.
void benchMakeRoomForPeers(char **argv);
void benchLoadPeers(void);
