// The further resources of a configuration: lookup by name and ownership.

#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CEditModelConfig::mdGetDataType(void) const { return mdTypeOf<CEditModelConfig>(); }
