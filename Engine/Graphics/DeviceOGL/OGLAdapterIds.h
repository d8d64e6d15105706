#pragma once
// The PCI vendor and device identifiers of the adapter behind the current GL
// context; both 0 where the driver does not tell them (software rasterizers).

#include "Engine/Base/Types.h"

void oglReadAdapterIds(ULONG &ulVendor, ULONG &ulDevice);
