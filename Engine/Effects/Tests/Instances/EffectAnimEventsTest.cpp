// Effects started by animation events are remembered, with the serial of
// their event, in a list of script objects that owns them.

#include "Engine/Effects/Instances/EffectAnimEvents.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <gtest/gtest.h>

TEST(EffectAnimEvents, AnEffectToEndLaterIsAppendedWithItsSerialAndAHandle) {
  rttDeclareCore("Engine");
  if (modFindModule("ScriptLua") == nullptr) mdDeclareModule("ScriptLua");
  CScriptObjectContainer cso;
  const Handle<CParticleEffectEntity> hpfxen = Handle<CParticleEffectEntity>::FromValue(0x1234);
  CEffectAnimEventToTerminate::Add(hpfxen, cso, 7);
  CEffectAnimEventToTerminate::Add(Handle<CParticleEffectEntity>(), cso, 8);
  ASSERT_EQ(cso.Count(), 2);
  CEffectAnimEventToTerminate *peaett = static_cast<CEffectAnimEventToTerminate *>(cso[0]);
  EXPECT_TRUE(mdIsDerivedFrom(peaett->mdGetDataType(), mdTypeOf<CScriptObject>()));
  EXPECT_EQ(peaett->eaett_hpfxen, hpfxen);
  EXPECT_EQ(peaett->eaett_ulEvent, 7u);
  EXPECT_EQ(static_cast<CEffectAnimEventToTerminate *>(cso[1])->eaett_ulEvent, 8u);
  // Each record already has its handle, which resolves to it.
  const ULONG ulHandle = hndFindHandle(peaett);
  EXPECT_NE(ulHandle, 0u);
  EXPECT_EQ(hndObjectFromHandle(ulHandle), peaett);
  // A new record refers to no effect.
  CEffectAnimEventToTerminate eaett;
  EXPECT_TRUE(eaett.eaett_hpfxen.IsNull());
}
