/*
 * Turns program text into a booted macro entity and reads its variables back as integers. The
 * order matters: the parsed program and the starting variables go into the properties first, since
 * the entity is created from them, and the commanded entity is set after the boot.
 */
#include "Game/Tests/Support/TestMacros.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Macro/Entity/MacroEntity.h"
#include "Macro/Parser/MacroProgramText.h"
#include "Macro/Program/MacroError.h"
#include "Macro/Program/MacroProgram.h"
#include <gtest/gtest.h>

CMacroEntity *tstNewMacro(CEntityClass *pecMacro, const char *strProgram, std::initializer_list<const char *> astrVars,
                          const char *strEntityVar, const CMetaHandle &mhEntity) {
  CMacroProperties *pmpr = static_cast<CMacroProperties *>(pecMacro->CreateProperties());
  CMacroProgram *pmp = memNewTypedObject<CMacroProgram>(mdTypeOf<CMacroProgram>());
  // Cleared first, so the count checked below holds this program's errors only.
  macClearErrors();
  EXPECT_TRUE(macParseProgramText(pmp, strProgram));
  EXPECT_EQ(macGetErrorCount(), 0);
  pmp->mdPostChange();
  pmpr->ep_pmpMacroProgram = pmp;
  for (const char *strVar : astrVars) {
    CEntityPropertyVariable &epv = pmpr->ep_aevEntityVariables.Push();
    epv.epv_idVar = IDENT(strVar);
    epv.epv_vntValue = CVariant::FromIndex(0);
  }
  // The qualified name skips virtual dispatch and runs the base class's version.
  pmpr->CEntityProperties::CreateEntity();
  CMacroEntity *pme = static_cast<CMacroEntity *>(pmpr->ep_penEntity);
  EXPECT_NE(pme, nullptr);
  if (pme == nullptr) return nullptr;
  pme->OnBoot();
  pme->SetVarValue(IDENT(strEntityVar), CVariant::FromHandle(mhEntity));
  return pme;
}

INDEX tstMacroVar(CMacroEntity *pme, const char *strVar) {
  const CVariant vnt = pme->GetVarValue(IDENT(strVar));
  // A variable that really holds -1 reads the same as one without a value.
  return vnt.HasValue() ? GetVariantInt(vnt) : -1;
}
