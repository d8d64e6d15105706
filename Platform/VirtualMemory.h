#pragma once
// Address space and pages from the system: ranges are reserved without
// access, then committed page by page, and released as a whole.

#include "Engine/Base/Types.h"

// The size of a page, and the boundary that reservations start on (both read
// from the system once).
size_t vmGetPageSize(void);
size_t vmGetAllocationGranularity(void);

// Reserves a range of address space that cannot be touched until committed.
// With an address, the range must start exactly there (null when that place
// is taken); without one, the system chooses. Null on failure.
void *vmReserve(size_t ctBytes, void *pvAt = nullptr);
// Makes pages of a reserved range readable and writable; they read as zero
// until written.
BOOL vmCommit(void *pv, size_t ctBytes);
// Reserves and commits a range at once, where the system chooses. Null on
// failure.
void *vmMap(size_t ctBytes);
// Gives a range (reserved or mapped) back to the system.
void vmRelease(void *pv, size_t ctBytes);

// The C heap keeps memory that is freed for later requests instead of
// handing the top of the heap back to the system (and mapping large blocks
// of their own). A renderer that mallocs and frees the same megabytes every
// frame (Mesa's software rasterizer does, for the bins of each frame)
// otherwise pays for fresh zeroed pages every frame.
void vmKeepFreedHeap(void);
