/*
 * Keeps a process-wide list of storage devices, searched linearly by identifier, with at most one
 * entry for each.
 */
#include "Game/Support/StorageDevices.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Log/CodeGuard.h"

// Built on first use, so a device can register during static initialization whatever the order of
// the files.
static CStaticStackArray<SStorageDevice> &StorageDevices(void) {
  static CStaticStackArray<SStorageDevice> asd;
  return asd;
}

static INDEX FindDevice(IDENT idDevice) {
  const CStaticStackArray<SStorageDevice> &asd = StorageDevices();
  for (INDEX i = 0; i < asd.Count(); i++) {
    if (asd[i].sd_idDevice == idDevice) return i;
  }
  return -1;
}

void genvRegisterStorageDevice(IDENT idDevice, FStorageDeviceFolder pfFolder, FStorageDeviceRelease pfRelease) {
  if (CODEGUARD_CHECK(FindDevice(idDevice) >= 0)) return;
  StorageDevices().Push() = SStorageDevice{idDevice, pfFolder, pfRelease};
}

// The pointer leads into the array; do not keep it across a registration or removal, which can
// move the entries.
const SStorageDevice *genvFindStorageDevice(IDENT idDevice) {
  const INDEX i = FindDevice(idDevice);
  return i >= 0 ? &StorageDevices()[i] : nullptr;
}

void genvUnregisterStorageDevice(IDENT idDevice) {
  const INDEX i = FindDevice(idDevice);
  if (i >= 0) StorageDevices().RemoveAtKeepOrder(i);
}
