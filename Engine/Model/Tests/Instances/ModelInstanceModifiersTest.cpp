// A model instance makes its shader modifier list on first use and owns it.
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/AnimEvents/Kinds/MacroEvent.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include <gtest/gtest.h>

TEST(ModelInstanceModifiers, ListIsMadeOnceOnFirstUse) {
  CModelInstance mi;
  EXPECT_EQ(mi.mi_psmlModifiers, nullptr);
  CShaderModifierList *psml = mi.ObtainModifierList();
  ASSERT_NE(psml, nullptr);
  EXPECT_EQ(psml->Count(), 0);
  EXPECT_EQ(mi.ObtainModifierList(), psml);
  EXPECT_EQ(mi.mi_psmlModifiers, psml);
}

TEST(ModelInstanceModifiers, AnEventStartsInactiveByDefault) {
  CJorrMacroEvent jme;
  EXPECT_FALSE(jme.Start(nullptr, nullptr, 1, 2));
}
