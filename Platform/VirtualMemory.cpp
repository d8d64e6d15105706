#include "Platform/VirtualMemory.h"
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define VM_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VM_LEAK_CHECKED 1
#endif
#endif

#ifdef VM_LEAK_CHECKED
#include <map>
#include <mutex>
#include <sanitizer/lsan_interface.h>

// The leak checker sees only memory that malloc gave out. Blocks of the engine
// heap live in these pages and hold pointers to malloc'd memory, so every
// readable range handed out here is registered as a root the checker scans;
// otherwise everything reachable only through the engine heap would be
// reported as leaked. A range is unregistered when it goes back whole.
namespace {
std::mutex vm_mxRoots;
std::map<void *, size_t> &Roots(void) {
  static std::map<void *, size_t> *pm = new std::map<void *, size_t>;
  return *pm;
}
void AddRoot(void *pv, size_t ctBytes) {
  std::lock_guard<std::mutex> lg(vm_mxRoots);
  if (Roots().emplace(pv, ctBytes).second) __lsan_register_root_region(pv, ctBytes);
}
void RemoveRoots(void *pv, size_t ctBytes) {
  std::lock_guard<std::mutex> lg(vm_mxRoots);
  auto &m = Roots();
  for (auto it = m.lower_bound(pv); it != m.end() && (char *)it->first < (char *)pv + ctBytes;) {
    if ((char *)it->first + it->second <= (char *)pv + ctBytes) {
      __lsan_unregister_root_region(it->first, it->second);
      it = m.erase(it);
    } else {
      ++it;
    }
  }
}
}
#else
static inline void AddRoot(void *, size_t) {}
static inline void RemoveRoots(void *, size_t) {}
#endif

// Read once; every thread that reads it first stores the same value.
static size_t vm_ctPageSize = 0;

size_t vmGetPageSize(void) {
  size_t ct = __atomic_load_n(&vm_ctPageSize, __ATOMIC_RELAXED);
  if (ct == 0) {
    SQUAD sq = sysconf(_SC_PAGESIZE);
    ct = sq > 0 ? (size_t)sq : 4096;
    __atomic_store_n(&vm_ctPageSize, ct, __ATOMIC_RELAXED);
  }
  return ct;
}

// Mappings start on any page here.
size_t vmGetAllocationGranularity(void) {
  return vmGetPageSize();
}

void *vmReserve(size_t ctBytes, void *pvAt) {
  int iFlags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE;
  if (pvAt != nullptr) iFlags |= MAP_FIXED_NOREPLACE;
  void *pv = mmap(pvAt, ctBytes, PROT_NONE, iFlags, -1, 0);
  if (pv == MAP_FAILED) return nullptr;
  // A system that does not know the flag takes the address as a mere hint.
  if (pvAt != nullptr && pv != pvAt) {
    munmap(pv, ctBytes);
    return nullptr;
  }
  return pv;
}

BOOL vmCommit(void *pv, size_t ctBytes) {
  if (mprotect(pv, ctBytes, PROT_READ | PROT_WRITE) != 0) return FALSE;
  AddRoot(pv, ctBytes);
  return TRUE;
}

void *vmMap(size_t ctBytes) {
  void *pv = mmap(nullptr, ctBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pv == MAP_FAILED) return nullptr;
  // Mappings this large are the heap's largest blocks, each touched page by
  // page when first written: in 2 MiB pages that is 512 times fewer faults.
  // Where the system does not take the advice nothing changes.
  if (ctBytes >= ((size_t)32 << 20)) madvise(pv, ctBytes, MADV_HUGEPAGE);
  AddRoot(pv, ctBytes);
  return pv;
}

void vmRelease(void *pv, size_t ctBytes) {
  RemoveRoots(pv, ctBytes);
  munmap(pv, ctBytes);
}

void vmKeepFreedHeap(void) {
  // Blocks up to the allocator's own ceiling for its adaptive threshold come
  // from the heap; a free top below 256 MiB stays.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}
