/*
 * Checks that a macro event's description quotes the ident of the event it throws, also for a
 * default ident; the core types are declared before the event is made.
 */
#include "Engine/Model/AnimEvents/Kinds/MacroEvent.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <gtest/gtest.h>

TEST(AnimEvent, MacroEventDescribesTheEventItThrows) {
  rttDeclareCore("Engine");
  CJorrMacroEvent *pjme = memNewTypedObject<CJorrMacroEvent>(mdTypeOf<CJorrMacroEvent>());
  pjme->sme_idEvent = IDENT("DoorOpened");
  EXPECT_STREQ(pjme->GetDescription().ConstData(), "Throw macro event: \"DoorOpened\"");
  pjme->sme_idEvent = IDENT();
  EXPECT_STREQ(pjme->GetDescription().ConstData(), "Throw macro event: \"\"");
  obDeleteObject(pjme);
}
