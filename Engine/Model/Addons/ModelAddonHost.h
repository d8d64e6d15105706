#pragma once
// CModelAddonHost: the resource a model configuration names for its addons
// (mc_pmaoshAddOns); it shares its sets.

#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Model/Addons/ModelAddonSet.h"

class CModelAddonHost : public CResource {
public:
  IDENT mah_idName;
  CStaticStackArray<Ptr<CModelAddonSet>> mah_apmasAddonSets;

  CModelAddonHost() { mah_apmasAddonSets.SetAllocationStep(16); }
  CModelAddonHost(const CModelAddonHost &) = delete;
  CModelAddonHost &operator=(const CModelAddonHost &) = delete;
  // Releases the sets from the last to the first.
  ~CModelAddonHost() override;
  CDataType *mdGetDataType(void) const override;
};
