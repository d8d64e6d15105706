#pragma once
// What the base types use of the resource stock: the tracking of smart
// objects that may have lost their last user while a module file's objects
// are released.

#include "Engine/Base/Types.h"

class CSmartObject;

// The release-tracking switch: on only while the stock releases a module
// file's objects. CSmartObject::RemoveReference reads it under the
// smart-object lock (through the tracker this layer registers there).
BOOL resIsReleaseTrackingOn(void);
void resSetReleaseTracking(BOOL bOn);

// Called under the smart-object lock for an object whose count has just
// dropped but stayed above 0, while the switch is on. Remembers the object
// once, unless its kind and state exempt it. No result, no failure.
void resTrackUnusedResource(CSmartObject *pso);
