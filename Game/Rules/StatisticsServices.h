#pragma once
// What the reflection uses of the game's statistics display.

// Rebuilds the type memory row table: under the metadata lock, one row per
// registered type in list order with the type's name, zero counters, time 0
// and not pinned. Called by the collector when the table is out of step.
void gamRebuildTypeMemoryRows(void);
