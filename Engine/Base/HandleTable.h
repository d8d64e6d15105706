#pragma once
// Weak handles to objects, resolved through one table.

// Called by memFree for a block that carries the handle mark, under the heap
// lock: empties the object's slot so its handles resolve to null.
void hndReleaseHandle(void *pvObject);
