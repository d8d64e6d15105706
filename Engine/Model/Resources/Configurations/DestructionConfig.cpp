// A destruction configuration's ownership and the repair of its platforms
// when read.

#include "Engine/Model/Resources/Configurations/DestructionConfig.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CDestructionConfig::mdGetDataType(void) const { return mdTypeOf<CDestructionConfig>(); }

CDestructionConfig::CDestructionConfig() { dc_cdeEffects.SetAllocationStep(16); }

CDestructionConfig::~CDestructionConfig() {
  // Effects are deleted one by one before the list is cleared, since clearing first would lose the
  // pointers.
  for (INDEX i = 0; i < dc_cdeEffects.Count(); i++) obDeleteObject(static_cast<CObject *>(dc_cdeEffects[i]));
  dc_cdeEffects.Clear();
  obDeleteObject(dc_pdcCustomData);
  dc_pdcCustomData = nullptr;
  dc_pmcModel = nullptr;
}

// If only unknown bits were set, the mask becomes 0: IsForPlatforms then fails for every mask, and
// the holder's Finalize deletes the configuration.
void CDestructionConfig::mdPostRead(void) {
  if ((dc_plaPlatform & ~DC_KNOWN_PLATFORMS) == 0) return;
  dc_plaPlatform &= DC_KNOWN_PLATFORMS;
  // Shared by all configurations: the first repair is reported, later ones are made silently, as
  // the mask is corrected before this test.
  static BOOL bReported = FALSE;
  if (bReported) return;
  bReported = TRUE;
  conWarning("Member %1 of %2 holds a value that cannot be used; it takes %3.\n", "dc_plaPlatform",
             "CDestructionConfig", "the known platforms");
}
