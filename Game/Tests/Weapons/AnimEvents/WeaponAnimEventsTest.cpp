// The weapon kinds of animation events and the weapon's handler: children
// of the weapon's model shown and hidden by their flag, effects handed to
// the weapon, and the message under any handler but a weapon's.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/AnimEvents/PlayerWeaponAttachmentAnimEvents.h"
#include "Engine/Model/AnimEvents/Kinds/EffectAnimEvent.h"
#include "Game/Weapons/AnimEvents/WeaponAnimEventHandler.h"
#include "Game/Puppet/PuppetAnimEventHandler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A weapon that records the effect events it is asked to start and end.
class CRecordingWeapon : public CBaseWeaponEntity {
public:
  // Serials are kept in call order, so a test can check both which event arrived and how many
  // times.
  std::vector<ULONG> rw_aulStarted;
  std::vector<ULONG> rw_aulTerminated;
  // The answer is TRUE for whatever event comes, so a TRUE from the handler shows that it passes
  // the weapon's own answer back.
  BOOL PlayEffectAnimEvent(CJorrEffectAnimEvent *, ULONG ulSerial) override {
    rw_aulStarted.push_back(ulSerial);
    return TRUE;
  }
  void TerminateEffectAnimEvent(ULONG ulSerial) override { rw_aulTerminated.push_back(ulSerial); }
};

class WeaponAnimEvents : public ::testing::Test {
protected:
  // The reference is held for the whole test because wa_pmccMagazine is a raw pointer to a child
  // of this configuration.
  Ptr<CModelConfiguration> wa_pmc;
  CModelConfigChild *wa_pmccMagazine = nullptr;
  CModelInstance *wa_pmi = nullptr;
  CRecordingWeapon *wa_penWeapon = nullptr;
  CWeaponAnimEventHandler wa_waeh;

  // The reflected types are declared before anything else is built, since each object below is
  // created from its mdTypeOf entry. The chain the tests rely on is then linked from the bottom
  // up: configuration, model instance, weapon, handler.
  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    wa_pmc = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
    wa_pmc->mc_pmcchChildrenHolder = new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder;
    wa_pmccMagazine = wa_pmc->mc_pmcchChildrenHolder->AddChild(IDENT("Magazine"));
    wa_pmi = mdlCreateModelInstance();
    wa_pmi->SetConfiguration(wa_pmc.Get());
    // CRecordingWeapon exists in this test alone, so it is created under the reflected type of its
    // base class while its overrides still receive the calls.
    wa_penWeapon = memNewTypedObject<CRecordingWeapon>(mdTypeOf<CBaseWeaponEntity>());
    wa_penWeapon->en_hmiWeapon = wa_pmi;
    wa_waeh.saeh_henEntity = Handle<CEntity>(wa_penWeapon);
  }
  // The weapon goes first because it still refers to the model instance. Both are held by raw
  // pointers here and have to be deleted by hand.
  void TearDown(void) override {
    obDeleteObject(wa_penWeapon);
    mdlDeleteModelInstance(wa_pmi);
  }
};

}  // namespace

TEST_F(WeaponAnimEvents, ShowAndHideChangeOnlyTheHiddenFlagOfTheWeaponModelsChild) {
  CShowPlayerWeaponAttachmentAnimEvent aeShow;
  aeShow.spwaae_idAttachment = IDENT("Magazine");
  CHidePlayerWeaponAttachmentAnimEvent aeHide;
  aeHide.hpwaae_idAttachment = IDENT("Magazine");
  // A bit apart from MCF_HIDDEN, present in each row, so code that overwrote the whole flag word
  // and did not touch just the one bit would fail.
  const ULONG ulOther = 0x40;
  const struct {
    CAnimEvent *pae;
    ULONG ulBefore;
    ULONG ulAfter;
  } acases[] = {
    {&aeShow, MCF_HIDDEN | ulOther, ulOther},
    {&aeShow, ulOther, ulOther},
    {&aeHide, ulOther, MCF_HIDDEN | ulOther},
    // Already hidden: nothing changes.
    {&aeHide, MCF_HIDDEN | ulOther, MCF_HIDDEN | ulOther},
  };
  CLogLines ll;
  for (const auto &c : acases) {
    wa_pmccMagazine->mcc_ulFlags = c.ulBefore;
    // Start answers FALSE even when it changes the flag, so a caller cannot tell from the result
    // whether the attachment was switched.
    EXPECT_FALSE(c.pae->Start(&wa_waeh, nullptr, 0, 0));
    EXPECT_EQ(wa_pmccMagazine->mcc_ulFlags, c.ulAfter);
  }
  EXPECT_TRUE(ll.Lines().empty());
  // A child the model lacks, and a weapon without a model: nothing changes.
  wa_pmccMagazine->mcc_ulFlags = MCF_HIDDEN;
  // Both tries below are shows on a hidden child, because a wrongly applied show would clear the
  // bit and be noticed, while a hide would leave the same value.
  aeShow.spwaae_idAttachment = IDENT("Scope");
  aeShow.Start(&wa_waeh, nullptr, 0, 0);
  aeShow.spwaae_idAttachment = IDENT("Magazine");
  // The name is back to one the model has, which leaves the missing model as the only reason for
  // nothing to happen.
  wa_penWeapon->en_hmiWeapon = nullptr;
  aeShow.Start(&wa_waeh, nullptr, 0, 0);
  EXPECT_EQ(wa_pmccMagazine->mcc_ulFlags, MCF_HIDDEN);
}

TEST_F(WeaponAnimEvents, UnderAnyHandlerButAWeaponsTheAttachmentKindsLogAndChangeNothing) {
  CShowPlayerWeaponAttachmentAnimEvent aeShow;
  aeShow.spwaae_idAttachment = IDENT("Magazine");
  CHidePlayerWeaponAttachmentAnimEvent aeHide;
  aeHide.hpwaae_idAttachment = IDENT("Magazine");
  // Both handlers refer to a real weapon with a real model, so what makes the events refuse is the
  // type of the handler and not a missing entity.
  CPuppetAnimEventHandler paeh;
  paeh.saeh_henEntity = Handle<CEntity>(wa_penWeapon);
  CJorrAnimEventHandler saeh;
  saeh.saeh_henEntity = Handle<CEntity>(wa_penWeapon);
  wa_pmccMagazine->mcc_ulFlags = MCF_HIDDEN;
  // The loop variable hides the puppet handler of the same name only inside the body. In the list,
  // &paeh still means the handler declared above.
  for (CAnimEventHandler *paeh : std::vector<CAnimEventHandler *>{nullptr, &paeh, &saeh}) {
    // A new collector for each handler lets the comparison below demand exactly two lines, one for
    // each event, every time round.
    CLogLines ll;
    EXPECT_FALSE(aeShow.Start(paeh, nullptr, 0, 0));
    EXPECT_FALSE(aeHide.Start(paeh, nullptr, 0, 0));
    EXPECT_EQ(ll.Lines(),
              std::vector<std::string>({"Show player weapon attachment animation event can be started only on weapon entities.\n",
                                        "Hide player weapon attachment animation event can be started only on weapon entities.\n"}));
  }
  EXPECT_EQ(wa_pmccMagazine->mcc_ulFlags, MCF_HIDDEN);
}

TEST_F(WeaponAnimEvents, AttachmentKindsAreNamedByTheirAttachment) {
  CShowPlayerWeaponAttachmentAnimEvent aeShow;
  aeShow.spwaae_idAttachment = IDENT("Magazine");
  CHidePlayerWeaponAttachmentAnimEvent aeHide;
  // The two events get different attachments, so a name taken from the wrong event or from fixed
  // text would show up.
  aeHide.hpwaae_idAttachment = IDENT("Shell");
  EXPECT_STREQ(aeShow.mdGetName().ConstData(), "Show attachment (Magazine) on player weapon");
  EXPECT_STREQ(aeHide.mdGetName().ConstData(), "Hide attachment (Shell) on player weapon");
  // The reflection names them the same way.
  EXPECT_STREQ(mdGetValueDisplayName(mdTypeOf<CShowPlayerWeaponAttachmentAnimEvent>(), &aeShow).ConstData(),
               "Show attachment (Magazine) on player weapon");
  EXPECT_STREQ(mdGetValueDisplayName(mdTypeOf<CHidePlayerWeaponAttachmentAnimEvent>(), &aeHide).ConstData(),
               "Hide attachment (Shell) on player weapon");
  EXPECT_TRUE(aeShow.GetDescription().IsEmpty());
}

TEST_F(WeaponAnimEvents, TheWeaponsHandlerHandsEffectEventsToTheWeapon) {
  CJorrEffectAnimEvent ae;
  // The serial 4 is the key that ties the start to its end: the weapon must see the same number in
  // both calls.
  EXPECT_TRUE(wa_waeh.StartEffectEvent(&ae, 4));
  wa_waeh.TerminateEffectEvent(4);
  EXPECT_EQ(wa_penWeapon->rw_aulStarted, std::vector<ULONG>({4}));
  EXPECT_EQ(wa_penWeapon->rw_aulTerminated, std::vector<ULONG>({4}));
  // Without its weapon it starts nothing.
  CWeaponAnimEventHandler waehNone;
  // This handler has no entity set. Starting answers FALSE, and terminating must also be harmless,
  // as the next line calls it with nothing started.
  EXPECT_FALSE(waehNone.StartEffectEvent(&ae, 5));
  waehNone.TerminateEffectEvent(5);
  // Still one entry, the 4 from above: serial 5 did not find its way to the fixture's weapon.
  EXPECT_EQ(wa_penWeapon->rw_aulStarted.size(), 1u);
  // The base weapon spawns on its own model and keeps nothing active.
  CBaseWeaponEntity *penPlain = memNewTypedObject<CBaseWeaponEntity>(mdTypeOf<CBaseWeaponEntity>());
  // The plain weapon borrows the fixture's model instance and does not own it.
  penPlain->en_hmiWeapon = wa_pmi;
  CWeaponAnimEventHandler waehPlain;
  waehPlain.saeh_henEntity = Handle<CEntity>(penPlain);
  EXPECT_FALSE(waehPlain.StartEffectEvent(&ae, 6));
  // TearDown knows only wa_penWeapon, so this weapon is deleted here, before the model it shares
  // is deleted there.
  obDeleteObject(penPlain);
}
