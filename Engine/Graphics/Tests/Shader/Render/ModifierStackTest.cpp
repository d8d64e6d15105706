// Modifiers change what a shader sees, never the stored arguments; the first
// override of a name wins; drawing nested inside a shader does not see the
// outer overrides.
#include "Engine/Graphics/Shader/Render/ModifierStack.h"
#include "Engine/Graphics/Shader/Render/RenderShader.h"
#include "Engine/Graphics/Tests/Shader/Render/RenderTestKit.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>

TEST(ModifierStack, WithoutModifiersTheShaderGetsTheSurfaceArgumentsThemselves) {
  CRtkScene rs;
  Ptr<CRtkShader> psh = rtkNewShader(FALSE);
  CRtkArgs sa;
  EXPECT_EQ(shaRenderShader(psh, &sa), 1);
  ASSERT_EQ(psh->rs_arcCalls.size(), 1u);
  // Comparing addresses is the stricter check: a scratch copy would show the same default base
  // colour 0xFF808080, so only the pointer proves that no copy was made.
  EXPECT_EQ(psh->rs_arcCalls[0].rc_psa, &sa);
  EXPECT_EQ(shaGetModifierLayerCount(), 0);
  EXPECT_EQ(shaGetCurrentModifierLayer(), -1);
}

TEST(ModifierStack, BaseColorModifierChangesWhatTheShaderSeesButNotTheStoredArguments) {
  CRtkScene rs;
  Ptr<CRtkShader> psh = rtkNewShader(FALSE);
  CRtkArgs sa;
  // The modifier goes into the arguments' own list, so the draw picks it up without a push by the
  // test. The list deletes it, which is why it comes from rtkNewModifier.
  sa.sa_smlModifiers.Add(rtkNewModifier("base color", 0xFF112233UL));
  EXPECT_EQ(shaRenderShader(psh, &sa), 1);
  ASSERT_EQ(psh->rs_arcCalls.size(), 1u);
  EXPECT_NE(psh->rs_arcCalls[0].rc_psa, &sa);  // scratch arguments
  // Render copied this colour into its record during the draw. Reading it through rc_psa now would
  // be too late, since scratch arguments are reset after the draw.
  EXPECT_EQ(psh->rs_arcCalls[0].rc_colBase, 0xFF112233UL);
  EXPECT_EQ(sa.rta_colBase.value, 0xFF808080UL);
  // The scratch arguments went back to the class defaults.
  const CRtkArgs *psaSpare = static_cast<const CRtkArgs *>(psh->GetPrototype()->sap_psaSpare);
  EXPECT_EQ(psaSpare->rta_colBase.value, 0xFF808080UL);
  EXPECT_EQ(shaGetModifierLayerCount(), 0);
}

TEST(ModifierStack, FirstOfTwoOverridesInOneLayerWinsAndOuterLayersReachInnerSurfaces) {
  CRtkScene rs;
  Ptr<CRtkShader> psh = rtkNewShader(FALSE);
  CShaderModifierList smlEntity;
  smlEntity.Add(rtkNewModifier("base color", 0xFF0000FFUL));
  // Both modifiers name the same member, blue first and red second, so the recorded colour tells
  // which one won.
  smlEntity.Add(rtkNewModifier("base color", 0xFFFF0000UL));
  CRtkArgs sa;
  // The list is passed by address and must stay alive until the matching pop.
  shaPushModifiers(&smlEntity);
  shaRenderShader(psh, &sa);
  shaPopModifiers();
  ASSERT_EQ(psh->rs_arcCalls.size(), 1u);
  EXPECT_EQ(psh->rs_arcCalls[0].rc_colBase, 0xFF0000FFUL);
  // The entity's layer came first, so its override wins over the surface's.
  sa.sa_smlModifiers.Add(rtkNewModifier("base color", 0xFF00FF00UL));
  shaPushModifiers(&smlEntity);
  shaRenderShader(psh, &sa);
  shaPopModifiers();
  // Index 1 is the second draw; the shader keeps the record of the first. Green here would mean
  // that the surface's own modifier had beaten the pushed layer.
  EXPECT_EQ(psh->rs_arcCalls[1].rc_colBase, 0xFF0000FFUL);
}

TEST(ModifierStack, ModifierPushedInsideRenderDoesNotSeeTheOuterOverrides) {
  CRtkScene rs;
  Ptr<CRtkShader> pshOuter = rtkNewShader(FALSE);
  Ptr<CRtkShader> pshInner = rtkNewShader(FALSE);
  CRtkArgs saOuter, saInner;
  saOuter.sa_smlModifiers.Add(rtkNewModifier("base color", 0xFF445566UL));
  CShaderModifierList smlInner;
  // Because this override matches nothing, the inner shader can show only its own default or a
  // colour leaked from the outer draw.
  smlInner.Add(rtkNewModifier("gloss color", 0xFF000000UL));  // names no member
  // CRtkShader::Render calls this after recording the outer call, so the inner draw happens while
  // the outer overrides are still in force. The captured locals are held by reference and outlive
  // the outer draw.
  pshOuter->rs_fnInside = [&]() {
    shaPushModifiers(&smlInner);
    shaRenderShader(pshInner, &saInner);
    shaPopModifiers();
  };
  shaRenderShader(pshOuter, &saOuter);
  ASSERT_EQ(pshInner->rs_arcCalls.size(), 1u);
  // The class default shows that nothing leaked; 0xFF445566 would be the outer surface's override.
  EXPECT_EQ(pshInner->rs_arcCalls[0].rc_colBase, 0xFF808080UL);
  EXPECT_EQ(pshOuter->rs_arcCalls[0].rc_colBase, 0xFF445566UL);
  EXPECT_EQ(shaGetModifierLayerCount(), 0);
}

TEST(ModifierStack, ForeignArgumentsDrawWithTheShaderDefaults) {
  CRtkScene rs;
  Ptr<CRtkShader> psh = rtkNewShader(FALSE);
  // rtkNewShader(FALSE) gives the shader a prototype for CRtkArgs, so these arguments are of a
  // class it does not take.
  CRtkForeignArgs saForeign;
  saForeign.sa_smlModifiers.Add(rtkNewModifier("base color", 0xFF123456UL));
  shaRenderShader(psh, &saForeign);
  ASSERT_EQ(psh->rs_arcCalls.size(), 1u);
  EXPECT_EQ(psh->rs_arcCalls[0].rc_psa, psh->GetDefaultArgs());
  // The modifier on the foreign arguments has no effect either, or 0xFF123456 would show here.
  EXPECT_EQ(psh->rs_arcCalls[0].rc_colBase, 0xFF808080UL);
}

TEST(ModifierStack, SourceNameRenamesTheRecordAndKeepsItsValue) {
  CRtkScene rs;
  Ptr<CRtkShader> psh = rtkNewShader(FALSE);
  CRtkArgs sa;
  // No member is called "tint", so this red reaches the shader only if the next modifier renames
  // it.
  sa.sa_smlModifiers.Add(rtkNewModifier("tint", 0xFFFF0000UL));
  CRtkModifier *prmRename = rtkNewModifier("base color", 0xFF0000FFUL);
  prmRename->rm_idSource = IDENT("tint");
  sa.sa_smlModifiers.Add(prmRename);
  shaRenderShader(psh, &sa);
  ASSERT_EQ(psh->rs_arcCalls.size(), 1u);
  // Red comes from the "tint" record; the blue held by the renaming modifier is ignored.
  EXPECT_EQ(psh->rs_arcCalls[0].rc_colBase, 0xFFFF0000UL);
  shaPopModifiers();  // an empty stack stays empty
  EXPECT_EQ(shaGetModifierLayerCount(), 0);
}

TEST(ModifierStack, OverridesStillReachTheShaderAfterTheEngineTypesAreDeclaredAgain) {
  {
    CRtkScene rs;  // an override binds the kit's members to the engine's types
    Ptr<CRtkShader> psh = rtkNewShader(FALSE);
    CRtkArgs sa;
    sa.sa_smlModifiers.Add(rtkNewModifier("base color", 0xFF112233UL));
    shaRenderShader(psh, &sa);
    ASSERT_EQ(psh->rs_arcCalls.size(), 1u);
    EXPECT_EQ(psh->rs_arcCalls[0].rc_colBase, 0xFF112233UL);
  }
  // This must come after the first scene has bound the kit's members and before the next scene is
  // built, whose constructor declares the kit again and binds them to the new types.
  mdDeclareModuleBlocks("Engine");
  CRtkScene rs;
  Ptr<CRtkShader> psh = rtkNewShader(FALSE);
  CRtkArgs sa;
  // A colour other than the first block's keeps a leftover value from passing as a working
  // override.
  sa.sa_smlModifiers.Add(rtkNewModifier("base color", 0xFF654321UL));
  shaRenderShader(psh, &sa);
  ASSERT_EQ(psh->rs_arcCalls.size(), 1u);
  EXPECT_EQ(psh->rs_arcCalls[0].rc_colBase, 0xFF654321UL);
  EXPECT_EQ(shaGetModifierLayerCount(), 0);
}
