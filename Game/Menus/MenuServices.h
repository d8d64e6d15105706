#pragma once
// What the reflection uses of the menu framework.

// Marks the type memory rows of the types named in the watched-types setting
// (a comma-separated list) as pinned. Called by the collector right after a
// rebuild of the row table. Nothing is watched until the setting exists.
void menMarkWatchedDataTypes(void);
