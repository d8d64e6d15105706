#pragma once
// CBrainProperties: the properties a brain entity is made from. A puppet
// makes its brain from the brain properties of its kind, or from these.

#include "Engine/World/Properties/EntityProperties.h"

class CBrainProperties : public SBaseProperties {
public:
  CBrainProperties() = default;
  ~CBrainProperties() override;
  CDataType *mdGetDataType(void) const override;
};
