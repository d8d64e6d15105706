#pragma once
// The storage devices of the process: each names the folder function that
// maps its aliases (for the local user) and the function that releases
// them. A device is registered once, at program start.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"

typedef CString (*FStorageDeviceFolder)(INDEX iUser);
typedef void (*FStorageDeviceRelease)(INDEX iUser);

struct SStorageDevice {
  IDENT sd_idDevice;
  FStorageDeviceFolder sd_pfFolder;
  FStorageDeviceRelease sd_pfRelease;
};

// Appends the device; one already registered trips the code guard and
// keeps its first registration.
void genvRegisterStorageDevice(IDENT idDevice, FStorageDeviceFolder pfFolder, FStorageDeviceRelease pfRelease);
// The registered device of that identifier, or null.
const SStorageDevice *genvFindStorageDevice(IDENT idDevice);
// Removes the device (nothing when it is not registered).
void genvUnregisterStorageDevice(IDENT idDevice);
