// The shader-modifier animation event: only a puppet's handler lets it give
// the puppet's model a clone of its modifier; any other handler gets the
// message at every start.
#include "Game/Puppet/AnimEvents/ShaderModifierAnimEvent.h"
#include "Game/Puppet/PuppetAnimEventHandler.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Graphics/Shader/Modifiers/AnimatorShaderModifiers.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>

namespace {

// A puppet whose model renderable the test gives it.
class CSmaeStandInPuppet : public CPuppetEntity {
public:
  CModelRenderable *sip_pmr = nullptr;
  CModelRenderable *GetModelRenderable(void) override { return sip_pmr; }
};

const char *const _strSmaeMessage = "Shader modifier animation event can be started only on puppet entities.\n";

class ShaderModifierAnimEvent : public ::testing::Test {
protected:
  CShaderModifierAnimEvent *smae_pae = nullptr;
  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    smae_pae = memNewTypedObject<CShaderModifierAnimEvent>(mdTypeOf<CShaderModifierAnimEvent>());
    CTextureAnimatorModifier *psm = memNewTypedObject<CTextureAnimatorModifier>(mdTypeOf<CTextureAnimatorModifier>());
    psm->tam_ctFrames = 9;
    smae_pae->smae_psmModifier = psm;
  }
  void TearDown(void) override { obDeleteObject(smae_pae); }
};

}  // namespace

TEST_F(ShaderModifierAnimEvent, AnyHandlerButAPuppetsLogsAtEveryStartAndChangesNothing) {
  CAnimEventHandler aehPlain;
  CLogLines ll(LL_INFO);
  for (INDEX i = 0; i < 3; i++) EXPECT_FALSE(smae_pae->Start(&aehPlain, nullptr, (ULONG)i, 0));
  EXPECT_FALSE(smae_pae->Start(nullptr, nullptr, 3, 0));
  EXPECT_EQ(ll.Count(LL_INFO, _strSmaeMessage), 4);
  // Without a modifier the event does nothing, not even the message.
  CShaderModifierAnimEvent aeEmpty;
  CLogLines llEmpty(LL_INFO);
  aeEmpty.Start(&aehPlain, nullptr, 0, 0);
  EXPECT_EQ(llEmpty.Count(LL_INFO, _strSmaeMessage), 0);
}

TEST_F(ShaderModifierAnimEvent, OnAPuppetEachStartAppendsAClonedModifierToItsModelInstance) {
  CSmaeStandInPuppet *pen = memNewTypedObject<CSmaeStandInPuppet>(mdTypeOf<CPuppetEntity>());
  CPuppetAnimEventHandler paeh;
  paeh.saeh_henEntity = Handle<CEntity>(pen);
  CLogLines ll(LL_INFO);
  // No model renderable: quietly nothing.
  smae_pae->Start(&paeh, nullptr, 0, 0);
  CModelRenderable mr;
  pen->sip_pmr = &mr;
  CModelInstance &mi = *mr.GetModelInstance();
  EXPECT_EQ(mi.mi_psmlModifiers, nullptr);
  smae_pae->Start(&paeh, nullptr, 2, 0);
  smae_pae->Start(&paeh, nullptr, 3, 0);
  ASSERT_NE(mi.mi_psmlModifiers, nullptr);
  ASSERT_EQ(mi.mi_psmlModifiers->Count(), 2);
  for (INDEX i = 0; i < 2; i++) {
    CTextureAnimatorModifier *psm = dynamic_cast<CTextureAnimatorModifier *>((*mi.mi_psmlModifiers)[i]);
    ASSERT_NE(psm, nullptr);
    EXPECT_NE(psm, smae_pae->smae_psmModifier);
    EXPECT_EQ(psm->tam_ctFrames, 9);
  }
  EXPECT_EQ(ll.Count(LL_INFO, _strSmaeMessage), 0);
  // A puppet that is gone is skipped without a message.
  obDeleteObject(pen);
  smae_pae->Start(&paeh, nullptr, 4, 0);
  EXPECT_EQ(mi.mi_psmlModifiers->Count(), 2);
  EXPECT_EQ(ll.Count(LL_INFO, _strSmaeMessage), 0);
}
