// The further resources of a configuration: lookup by name and ownership.

#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CDestructionConfig::mdGetDataType(void) const { return mdTypeOf<CDestructionConfig>(); }
CDataType *CDestructionHolder::mdGetDataType(void) const { return mdTypeOf<CDestructionHolder>(); }
CDataType *CEditModelConfig::mdGetDataType(void) const { return mdTypeOf<CEditModelConfig>(); }

CDestructionConfig::~CDestructionConfig() {
  for (INDEX i = 0; i < dc_cdeEffects.Count(); i++) obDeleteObject(static_cast<CObject *>(dc_cdeEffects[i]));
  dc_cdeEffects.Clear();
  obDeleteObject(dc_pdcCustomData);
  dc_pdcCustomData = nullptr;
}

CDestructionHolder::~CDestructionHolder() {
  for (INDEX i = 0; i < dh_cdcConfigs.Count(); i++) obDeleteObject(dh_cdcConfigs[i]);
  dh_cdcConfigs.Clear();
}
