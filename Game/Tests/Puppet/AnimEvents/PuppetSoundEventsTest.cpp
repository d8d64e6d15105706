// The puppet's handler plays sound events on the puppet's sources: the one
// a puppet sound event names, any available one for a plain sound event;
// only a looping sound stays active until its event ends.
#include "Game/Puppet/PuppetAnimEventHandler.h"
#include "Game/Puppet/PuppetEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Model/AnimEvents/Kinds/SoundAnimEvents.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Sound/BaseSound.h"
#include "Engine/Sound/SoundFlags.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

class CPseSound : public CBaseSound {
public:
  CDataType *mdGetDataType(void) const override { return nullptr; }
};

// A puppet that tells which source it was asked for and has no sound
// scheme, or one whose every term is the test's sound.
class CPsePuppet : public CPuppetEntity {
public:
  std::vector<PuppetSoundSourceType> pp_apsstAsked;
  std::vector<IDENT> pp_aidTerms;
  CBaseSound *pp_pbs = nullptr;
  ULONG pp_ulFlags = 0;
  CSoundSource *GetSoundSource(PuppetSoundSourceType psst) override {
    pp_apsstAsked.push_back(psst);
    return nullptr;
  }
  CBaseSound *GetSchemeSound(const IDENT &idTerm, ULONG &ulSndFlags) override {
    pp_aidTerms.push_back(idTerm);
    ulSndFlags = pp_ulFlags;
    return pp_pbs;
  }
};

class PuppetSoundEvents : public ::testing::Test {
protected:
  CPsePuppet *ps_pen = nullptr;
  CPuppetAnimEventHandler ps_paeh;
  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    ps_pen = memNewTypedObject<CPsePuppet>(mdTypeOf<CPuppetEntity>());
    ps_paeh.saeh_henEntity = Handle<CEntity>(ps_pen);
  }
  void TearDown(void) override { obDeleteObject(ps_pen); }
};

}  // namespace

TEST_F(PuppetSoundEvents, APuppetSoundEventPlaysOnTheSourceItNames) {
  CPuppetSoundAnimEvent aeMove;
  aeMove.psae_psstSoundSourceType = PSST_MOVE;
  aeMove.ssae_idSound = IDENT("Footstep");
  CPuppetSoundAnimEvent aeMouth;
  CJorrSoundAnimEvent aePlain;
  EXPECT_FALSE(aeMove.Start(&ps_paeh, nullptr, 1, 0));
  EXPECT_FALSE(aeMouth.Start(&ps_paeh, nullptr, 2, 0));
  EXPECT_FALSE(aePlain.Start(&ps_paeh, nullptr, 3, 0));
  EXPECT_EQ(ps_pen->pp_apsstAsked, std::vector<PuppetSoundSourceType>({PSST_MOVE, PSST_MOUTH, PSST_AVAILABLE}));
  EXPECT_EQ(ps_pen->pp_aidTerms.front(), IDENT("Footstep"));
}

TEST_F(PuppetSoundEvents, WithoutASourceOrAPuppetNothingStaysActive) {
  CPseSound *pbs = new (memAllocate(sizeof(CPseSound), nullptr)) CPseSound;
  ps_pen->pp_pbs = pbs;
  ps_pen->pp_ulFlags = SCF_LOOPING;
  CPuppetSoundAnimEvent ae;
  // A looping sound but no source to play it on.
  EXPECT_FALSE(ae.Start(&ps_paeh, nullptr, 1, 0));
  ae.Terminate(&ps_paeh, 1);
  CPuppetAnimEventHandler paehNone;
  EXPECT_FALSE(ae.Start(&paehNone, nullptr, 2, 0));
  ae.Terminate(&paehNone, 2);
  EXPECT_EQ(ps_pen->pp_apsstAsked.size(), 1u);
  ps_pen->pp_pbs = nullptr;
  pbs->~CPseSound();
  memFree(pbs);
}
