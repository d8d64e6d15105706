// The muzzle flash animation event: it acts only under a weapon's handler
// whose entity is a weapon, drawing the flash's stretch between its bounds;
// under any other handler it only logs.
#include "Game/Weapons/AnimEvents/RenderMuzzleFlashAnimEvent.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/AnimEvents/WeaponAnimEventHandler.h"
#include "Game/Puppet/PuppetAnimEventHandler.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Input/Tests/FakeGame.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Logged lines are compared whole, so the text must match the event's message exactly, line end
// included.
#define MFE_MESSAGE "Render muzzle flash animation event can be started only on weapon entities.\n"

// A weapon entity that records the flashes it is asked to show.
class CMfeWeapon : public CBaseWeaponEntity {
public:
  std::vector<std::pair<IDENT, FLOAT>> w_aFlashes;
  void ShowMuzzleFlash(const IDENT &idAttachment, FLOAT fStretch) override {
    // Noted before the base class acts, so a request is recorded even when the base shows no
    // flash.
    w_aFlashes.emplace_back(idAttachment, fStretch);
    CBaseWeaponEntity::ShowMuzzleFlash(idAttachment, fStretch);
  }
};
// A player's puppet entity.
class CMfePlayer : public fgm::CFakePuppet {};
// Stands for an entity that is no weapon; it has no reflection type.
class CMfePlainEntity : public CEntity {
public:
  CDataType *mdGetDataType(void) const override { return nullptr; }
};

// Builds the object in memory from memAllocate, so it must go through MfeDelete and not a plain
// delete.
template<class T> T *MfeNew(void) { return new (memAllocate(sizeof(T), nullptr)) T; }
// Undoes MfeNew in reverse order: the destructor is run by hand, then the memory is freed.
template<class T> void MfeDelete(T *pen) {
  pen->~T();
  memFree(pen);
}

class MuzzleFlashEvent : public testing::Test {
protected:
  // Copied when the fixture is constructed and put back in TearDown, so the random numbers drawn
  // here do not change what later tests draw.
  SRandomState mf_rs = mth_rsRandom;
  void SetUp() override {
    rttDeclareCore("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
  }
  void TearDown() override { mth_rsRandom = mf_rs; }
};

TEST_F(MuzzleFlashEvent, OnAnythingButAWeaponItDoesNothingAndLogsUnderOtherHandlers) {
  CRenderMuzzleFlashAnimEvent ev;
  ev.rmfae_idAttachment = IDENT::FromString("Barrel");
  CMfePlainEntity *penPlain = MfeNew<CMfePlainEntity>();
  CWeaponAnimEventHandler waehPlain;
  waehPlain.saeh_henEntity = static_cast<CEntity *>(penPlain);
  CWeaponAnimEventHandler waehNone;
  CPuppetAnimEventHandler paeh;
  CJorrAnimEventHandler saeh;
  CMfeWeapon *penWeapon = MfeNew<CMfeWeapon>();
  // These two handlers hold a real weapon, so only the handler's type can be the cause of the
  // refusal.
  paeh.saeh_henEntity = static_cast<CEntity *>(penWeapon);
  saeh.saeh_henEntity = static_cast<CEntity *>(penWeapon);
  // The handler is judged before its entity: none at all, a puppet's and the general one log the
  // message, while a weapon's handler without an entity or with a plain one stays silent.
  struct {
    CAnimEventHandler *paeh;
    BOOL bMessage;
  } acases[] = {{nullptr, TRUE}, {&paeh, TRUE}, {&saeh, TRUE}, {&waehNone, FALSE}, {&waehPlain, FALSE}};
  for (const auto &c : acases) {
    // Made anew for each case, so it holds that case's lines only.
    CLogLines ll;
    // An unchanged generator state shows that a refused start draws no random number.
    const SRandomState rsBefore = mth_rsRandom;
    EXPECT_FALSE(ev.Start(c.paeh, nullptr, 0, 0));
    EXPECT_EQ(ll.Lines(), c.bMessage ? std::vector<std::string>({MFE_MESSAGE}) : std::vector<std::string>());
    EXPECT_EQ(rsBefore.rs_ulA, mth_rsRandom.rs_ulA);
  }
  EXPECT_TRUE(penWeapon->w_aFlashes.empty());
  MfeDelete(penWeapon);
  MfeDelete(penPlain);
}

TEST_F(MuzzleFlashEvent, WeaponShowsItsFlashWithAStretchBetweenTheBounds) {
  CRenderMuzzleFlashAnimEvent ev;
  ev.rmfae_idAttachment = IDENT::FromString("Barrel");
  ev.rmfae_fMinStretch = 2.0f;
  ev.rmfae_fMaxStretch = 3.0f;
  CMfeWeapon *penWeapon = MfeNew<CMfeWeapon>();
  CWeaponAnimEventHandler waeh;
  waeh.saeh_henEntity = static_cast<CEntity *>(penWeapon);
  CLogLines ll;
  // Start returns false even when the flash is shown, so its result does not tell success from
  // refusal; the weapon's records do. Twenty starts give the random stretch several chances to
  // leave its bounds.
  for (INDEX i = 0; i < 20; i++) EXPECT_FALSE(ev.Start(&waeh, nullptr, 0, 0));
  EXPECT_TRUE(ll.Lines().empty());
  // Checked before the loop, which would pass without testing anything if no flash had been
  // recorded.
  ASSERT_EQ(penWeapon->w_aFlashes.size(), 20u);
  for (const auto &fl : penWeapon->w_aFlashes) {
    EXPECT_EQ(fl.first, IDENT::FromString("Barrel"));
    // Both bounds are allowed values.
    EXPECT_GE(fl.second, 2.0f);
    EXPECT_LE(fl.second, 3.0f);
  }
  // A weapon no player holds shows no flash.
  EXPECT_TRUE(penWeapon->en_idMuzzleFlash.IsEmpty());
  MfeDelete(penWeapon);
}

// Held by a player, the weapon's model gets one flash child at the
// attachment, scaled by the stretch, until the flash is over.
TEST_F(MuzzleFlashEvent, PlayersWeaponShowsOneFlashAtATime) {
  Ptr<CModelConfiguration> pmc = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
  pmc->mc_pmcchChildrenHolder = new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder;
  CModelConfigChild *pmccBarrel = pmc->mc_pmcchChildrenHolder->AddChild(IDENT::FromString("Barrel"));
  // The configured child's own stretch; the flash is scaled on top of it.
  pmccBarrel->mcc_miChild.SetStretch(Vector3f(2, 2, 2));
  CModelInstance *pmi = mdlCreateModelInstance();
  pmi->SetConfiguration(pmc.Get());
  CMfePlayer *penPlayer = MfeNew<CMfePlayer>();
  CMfeWeapon *penWeapon = MfeNew<CMfeWeapon>();
  // The owner must be a player's puppet, since a weapon no player holds shows no flash.
  penWeapon->en_henOwner = static_cast<CEntity *>(penPlayer);
  penWeapon->en_hmiWeapon = pmi;
  const IDENT idBarrel = IDENT::FromString("Barrel");
  penWeapon->ShowMuzzleFlash(IDENT::FromString("Nozzle"), 1.0f);  // no such attachment: no child
  EXPECT_EQ(pmi->GetAttachedChildCount(), 0);
  // Emptied so that the attempt above cannot leave a flash marked as running, which would keep the
  // next one from starting.
  penWeapon->en_idMuzzleFlash = IDENT();
  penWeapon->ShowMuzzleFlash(idBarrel, 1.5f);
  EXPECT_EQ(penWeapon->en_idMuzzleFlash, idBarrel);
  ASSERT_EQ(pmi->GetAttachedChildCount(), 1);
  CModelConfigChild *pmccFlash = pmi->FindAttachedChild(idBarrel);
  ASSERT_NE(pmccFlash, nullptr);
  // The child's stretch of 2 times the flash's 1.5 gives 3 on each axis.
  EXPECT_EQ(pmccFlash->mcc_miChild.GetStretch(), Vector3f(3, 3, 3));
  // The first flash is still running, so asking again adds no second child.
  penWeapon->ShowMuzzleFlash(idBarrel, 1.5f);
  EXPECT_EQ(pmi->GetAttachedChildCount(), 1);
  MfeDelete(penWeapon);
  MfeDelete(penPlayer);
  // The weapon only refers to the instance by a handle, so the instance is deleted separately,
  // once the weapon is gone.
  mdlDeleteModelInstance(pmi);
}

TEST_F(MuzzleFlashEvent, DefaultsStretchOneAndDescribesNothing) {
  CRenderMuzzleFlashAnimEvent ev;
  ev.rmfae_idAttachment = IDENT::FromString("Barrel");
  EXPECT_TRUE(ev.GetDescription().IsEmpty());
  // With both bounds at 1 an event that sets neither shows its flash unscaled.
  EXPECT_EQ(ev.rmfae_fMinStretch, 1.0f);
  EXPECT_EQ(ev.rmfae_fMaxStretch, 1.0f);
  // Pins the declared format number of the class, so a change to it is noticed here.
  EXPECT_EQ(mdTypeOf<CRenderMuzzleFlashAnimEvent>()->dt_slFormat, 2);
}

}  // namespace
