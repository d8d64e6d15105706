#pragma once
// What an entity without a model of its own can play: a resource naming the
// anim host in which its animations are looked up. It lives inside the
// entity's properties (or is made empty for them); it has no file type.
//
//   Ptr<CEntityAnimConfiguration> peac = mdlNewEntityAnimConfiguration();
//   peac->eac_pahAnimHost->AddAnimSet(pas);

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Resources/Resource.h"

class CAnimHost;

class CEntityAnimConfiguration : public CResource {
public:
  Ptr<CAnimHost> eac_pahAnimHost;  // made empty with the configuration

  CEntityAnimConfiguration();
  CEntityAnimConfiguration(const CEntityAnimConfiguration &) = delete;
  CEntityAnimConfiguration &operator=(const CEntityAnimConfiguration &) = delete;
  ~CEntityAnimConfiguration() override;
  CDataType *mdGetDataType(void) const override;
};

// A new free configuration with an empty anim host of its own.
CEntityAnimConfiguration *mdlNewEntityAnimConfiguration(void);
