#pragma once
// CModelAddonSet: a resource that owns a list of addons; a host lists sets.

#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Model/Addons/BaseModelAddon.h"

class CModelAddonSet : public CResource {
public:
  IDENT mas_idName;
  CDynamicContainer<CBaseModelAddon> mas_cbmaAddons;  // owned

  CModelAddonSet() { mas_cbmaAddons.SetAllocationStep(16); }
  CModelAddonSet(const CModelAddonSet &) = delete;
  CModelAddonSet &operator=(const CModelAddonSet &) = delete;
  // Deletes every addon.
  ~CModelAddonSet() override;
  CDataType *mdGetDataType(void) const override;
};
