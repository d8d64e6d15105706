#include "Engine/Base/HandleTable.h"

// The table itself is not built yet: no object has a handle, so there is
// nothing to release.
void hndReleaseHandle(void *) {}
