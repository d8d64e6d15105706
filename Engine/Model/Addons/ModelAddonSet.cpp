// Addon sets own their addons; hosts share their sets.

#include "Engine/Model/Addons/ModelAddonHost.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

// A set deletes its addons outright, while a host only lets go of its sets, since other hosts may
// share them.
CDataType *CModelAddonSet::mdGetDataType(void) const { return mdTypeOf<CModelAddonSet>(); }
CDataType *CModelAddonHost::mdGetDataType(void) const { return mdTypeOf<CModelAddonHost>(); }

CModelAddonSet::~CModelAddonSet() {
  for (INDEX i = 0; i < mas_cbmaAddons.Count(); i++) obDeleteObject(mas_cbmaAddons[i]);
  mas_cbmaAddons.Clear();
}

CModelAddonHost::~CModelAddonHost() {
  // Nulling the Ptr drops this host's reference, so a set held elsewhere survives.
  for (INDEX i = mah_apmasAddonSets.Count() - 1; i >= 0; i--) mah_apmasAddonSets[i] = nullptr;
  mah_apmasAddonSets.Clear();
}
