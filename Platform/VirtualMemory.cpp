#include "Platform/VirtualMemory.h"
#include <sys/mman.h>
#include <unistd.h>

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
  return mprotect(pv, ctBytes, PROT_READ | PROT_WRITE) == 0;
}

void *vmMap(size_t ctBytes) {
  void *pv = mmap(nullptr, ctBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return pv == MAP_FAILED ? nullptr : pv;
}

void vmRelease(void *pv, size_t ctBytes) {
  munmap(pv, ctBytes);
}
