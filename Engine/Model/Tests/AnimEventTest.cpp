#include "Engine/Model/AnimEvents/AnimEvent.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <gtest/gtest.h>

TEST(AnimEvent, MacroEventDescribesTheEventItThrows) {
  rttDeclareCore("Engine");
  CJorrMacroEvent *pjme = memNewTypedObject<CJorrMacroEvent>(mdTypeOf<CJorrMacroEvent>());
  pjme->jme_idEvent = IDENT("DoorOpened");
  EXPECT_STREQ(pjme->GetDescription().ConstData(), "Throw macro event: \"DoorOpened\"");
  pjme->jme_idEvent = IDENT();
  EXPECT_STREQ(pjme->GetDescription().ConstData(), "Throw macro event: \"\"");
  obDeleteObject(pjme);
}
