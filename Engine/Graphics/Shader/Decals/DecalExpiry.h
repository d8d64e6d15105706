#pragma once
// Trimming a dynamic decal list once per simulation step: by count, by the
// group's triangle budget and by age, oldest decals first. Removed decals
// take their fragments' geometry off the objects that still exist.
//
// Lists are saved with the world, so a decal whose fragment range does not
// lie inside the fragment array is dropped, and only fragments inside it
// are touched.

#include "Engine/Base/Types.h"

class CDynamicDecalList;

// Trims the list at the current time; the decal domain's step calls it for
// every list in order.
void renRemoveExpiredDecals(CDynamicDecalList &ddl);
