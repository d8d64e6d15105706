// The further resources of a configuration: lookup by name and ownership.

#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CMechanismTemplate::mdGetDataType(void) const { return mdTypeOf<CMechanismTemplate>(); }
CDataType *CMechanismTemplateHolder::mdGetDataType(void) const { return mdTypeOf<CMechanismTemplateHolder>(); }
CDataType *CDestructionConfig::mdGetDataType(void) const { return mdTypeOf<CDestructionConfig>(); }
CDataType *CDestructionHolder::mdGetDataType(void) const { return mdTypeOf<CDestructionHolder>(); }
CDataType *CModelAddonSet::mdGetDataType(void) const { return mdTypeOf<CModelAddonSet>(); }
CDataType *CModelAddonHost::mdGetDataType(void) const { return mdTypeOf<CModelAddonHost>(); }
CDataType *CEditModelConfig::mdGetDataType(void) const { return mdTypeOf<CEditModelConfig>(); }

CMechanismTemplateHolder::~CMechanismTemplateHolder() {
  for (INDEX i = 0; i < mts_cmtMechanisms.Count(); i++) obDeleteObject(mts_cmtMechanisms[i]);
  mts_cmtMechanisms.Clear();
}

INDEX CMechanismTemplateHolder::FindTemplate(const IDENT &idName) const {
  for (INDEX i = 0; i < mts_cmtMechanisms.Count(); i++) {
    if (mts_cmtMechanisms[i] != nullptr && mts_cmtMechanisms[i]->mt_idTemplateName == idName) return i;
  }
  return -1;
}

CDestructionHolder::~CDestructionHolder() {
  for (INDEX i = 0; i < dh_cdcConfigs.Count(); i++) obDeleteObject(dh_cdcConfigs[i]);
  dh_cdcConfigs.Clear();
}

CModelAddonHost::~CModelAddonHost() {
  for (INDEX i = mah_apmasAddonSets.Count() - 1; i >= 0; i--) mah_apmasAddonSets[i] = nullptr;
  mah_apmasAddonSets.Clear();
}
