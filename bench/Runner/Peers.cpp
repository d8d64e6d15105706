/*
 * Puts each allocator behind the same three function pointers, so one benchmark loop can run them
 * all. benchMakeRoomForPeers has to precede benchLoadPeers, and early, since it may replace the
 * whole process. benchLoadPeers is for one call: a second would append the peers again.
 */
#include "bench/Runner/Peers.h"
#include "Engine/Base/Memory/Memory.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

static void *EngineAllocate(size_t ct) { return memAllocateRaw(ct); }
static void *EngineReallocate(void *pv, size_t ct) { return memReallocate(pv, ct); }
static void EngineFree(void *pv) { memFree(pv); }

const SAllocator &benchEngineHeap(void) {
  static const SAllocator al = {"EngineHeap", &EngineAllocate, &EngineReallocate, &EngineFree};
  return al;
}

// Loading peers can move the entries, so pointers to them should be taken afterwards.
static std::vector<SAllocator> &Others(void) {
  static std::vector<SAllocator> aal = {{"glibc", &malloc, &realloc, &free}};
  return aal;
}

const std::vector<SAllocator> &benchOtherAllocators(void) { return Others(); }

#define BENCH_TLS_TUNABLE "glibc.rtld.optional_static_tls=65536"

void benchMakeRoomForPeers(char **argv) {
  const char *strTunables = getenv("GLIBC_TUNABLES");
  // The variable also marks the restart: the new process finds it here and returns, which prevents
  // an endless loop.
  if (strTunables != nullptr && strstr(strTunables, "optional_static_tls") != nullptr) return;
  std::string str = BENCH_TLS_TUNABLE;
  if (strTunables != nullptr && *strTunables != 0) str = std::string(strTunables) + ":" + str;
  setenv("GLIBC_TUNABLES", str.c_str(), 1);
  // glibc reads its tunables at process start, hence the restart. execv returns only on failure.
  execv("/proc/self/exe", argv);
  // could not restart: the peers that need the room are left out
}

void benchLoadPeers(void) {
  // library, then its allocate, reallocate and free
  static const char *const astrPeers[][5] = {
    {"jemalloc", "libjemalloc.so.2", "malloc", "realloc", "free"},
    {"tcmalloc", "libtcmalloc_minimal.so.4", "tc_malloc", "tc_realloc", "tc_free"},
    {"mimalloc", "libmimalloc.so.2", "mi_malloc", "mi_realloc", "mi_free"},
  };
  for (const auto &astr : astrPeers) {
    void *hLibrary = dlopen(astr[1], RTLD_NOW | RTLD_LOCAL);
    if (hLibrary == nullptr) {
      fprintf(stderr, "bench: %s left out: %s\n", astr[0], dlerror());
      continue;
    }
    SAllocator al;
    al.al_strName = astr[0];
    al.al_pfAllocate = (void *(*)(size_t))dlsym(hLibrary, astr[2]);
    al.al_pfReallocate = (void *(*)(void *, size_t))dlsym(hLibrary, astr[3]);
    al.al_pfFree = (void (*)(void *))dlsym(hLibrary, astr[4]);
    if (al.al_pfAllocate == nullptr || al.al_pfReallocate == nullptr || al.al_pfFree == nullptr) {
      fprintf(stderr, "bench: %s left out: its entry points are missing\n", astr[0]);
      continue;
    }
    // The library stays open, as these pointers lead into it.
    Others().push_back(al);
  }
}
