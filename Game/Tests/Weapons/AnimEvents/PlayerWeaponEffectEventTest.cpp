// The one-hand effect event of player weapons: the weapon starts it only
// when it is held in the event's hand.

#include "Game/Weapons/AnimEvents/PlayerWeaponEffectAnimEvent.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/AnimEvents/WeaponAnimEventHandler.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Ends with the line break because logged lines are compared whole.
#define PWE_MESSAGE "Weapon effect animation event for one hand can be started only on weapon entities.\n"

// A weapon that keeps every effect it is asked to start active.
class CPweWeapon : public CBaseWeaponEntity {
public:
  std::vector<ULONG> w_aulStarted;
  BOOL PlayEffectAnimEvent(CJorrEffectAnimEvent *, ULONG ulEventSerial) override {
    // The base class is not called, so no real effect is started; only the serial is kept.
    w_aulStarted.push_back(ulEventSerial);
    return TRUE;
  }
};

// Holds one weapon, a handler that points to it and one event. The tests change the hand, the
// handle or the owner of the event and then start it.
class PlayerWeaponEffectEvent : public CAnimTestFixture {
protected:
  CPweWeapon *pwe_penWeapon = nullptr;
  CWeaponAnimEventHandler *pwe_pwaeh = nullptr;
  CPlayerWeaponEffectForOneHandAnimEvent *pwe_pev = nullptr;

  void SetUp() override {
    CAnimTestFixture::SetUp();
    mdDeclareModuleBlocks("BrovikVimo_Project");
    // Built in memory from memAllocate, which is why TearDown runs the destructor by hand and then
    // frees the memory.
    pwe_penWeapon = new (memAllocate(sizeof(CPweWeapon), nullptr)) CPweWeapon;
    pwe_pwaeh = memNewTypedObject<CWeaponAnimEventHandler>(mdTypeOf<CWeaponAnimEventHandler>());
    pwe_pwaeh->saeh_henEntity = Handle<CEntity>(pwe_penWeapon);
    pwe_pev = memNewTypedObject<CPlayerWeaponEffectForOneHandAnimEvent>(
      mdTypeOf<CPlayerWeaponEffectForOneHandAnimEvent>());
    pwe_pev->seae_idEffect = IDENT("Smoke");
  }
  void TearDown() override {
    // Null once a test has handed the event to an animation's holder, which then deletes it.
    if (pwe_pev != nullptr) obDeleteObject(pwe_pev);
    // The handler goes before the weapon, so its handle never outlives the entity it points to.
    obDeleteObject(pwe_pwaeh);
    pwe_penWeapon->~CPweWeapon();
    memFree(pwe_penWeapon);
    CAnimTestFixture::TearDown();
  }
};

TEST_F(PlayerWeaponEffectEvent, OnlyAWeaponInTheEventsHandStartsIt) {
  struct SCase {
    PlayerHand ph;
    BOOL bRightHandWeapon;
    BOOL bStarted;
  } acase[] = {
    {PH_RIGHT_HAND, TRUE, TRUE},
    {PH_RIGHT_HAND, FALSE, FALSE},
    {PH_LEFT_HAND, FALSE, TRUE},
    {PH_LEFT_HAND, TRUE, FALSE},
    // A value outside the enumeration matches no hand.
    {(PlayerHand)7, TRUE, FALSE},
    {(PlayerHand)7, FALSE, FALSE},
  };
  for (const SCase &c : acase) {
    // All cases share one weapon, so what the previous one recorded must go first.
    pwe_penWeapon->w_aulStarted.clear();
    pwe_pev->pwehae_phPlayerHand = c.ph;
    pwe_penWeapon->en_bRightHandWeapon = c.bRightHandWeapon;
    // 42 is the event's serial. It must reach the weapon unchanged, and in the refused cases the
    // weapon must not be asked at all.
    EXPECT_EQ(pwe_pev->Start(pwe_pwaeh, nullptr, 42, 1), c.bStarted) << c.ph << " " << c.bRightHandWeapon;
    EXPECT_EQ(pwe_penWeapon->w_aulStarted, c.bStarted ? std::vector<ULONG>{42} : std::vector<ULONG>{});
  }
}

TEST_F(PlayerWeaponEffectEvent, ARightHandEffectOnALeftHandWeaponIsNotRecordedActive) {
  Ptr<CAnimSet> pas = mdlNewAnimSet();
  Ptr<CAnimHost> pah = mdlNewAnimHost();
  pah->AddAnimSet(pas);
  CAnimation *pan = atsAddAnimation(pas, "Fire", 0, 9, 10.0f);
  pan->an_paehHolder = memNewTypedObject<CAnimEventHolder>(mdTypeOf<CAnimEventHolder>());
  // Frame 1 at 10 frames per second is 0.1 seconds into the animation.
  pwe_pev->ae_fFrame = 1.0f;
  pan->an_paehHolder->aeh_caeEvents.Add(pwe_pev);
  pwe_pev = nullptr;  // the holder owns it
  for (BOOL bRightHandWeapon : {FALSE, TRUE}) {
    CAnimTestQueue aq;
    aq.atq_pah = pah;
    pwe_penWeapon->en_bRightHandWeapon = bRightHandWeapon;
    // Both passes share the handler, so its last evaluation is set back to 0. Each then covers the
    // span from 0 to 0.5 seconds, in which the event falls.
    pwe_pwaeh->saeh_tmLastEvaluation = Time{0};
    SetNow(0.0);
    CAnimQueue::NewClearState(&aq, 0.0f);
    CAnimQueue::AddAnim(&aq, IDENT("Fire"), 0, 1.0f, 1.0f, 0);
    // Half a second is frame 5 of 9, past the event and before the animation's end.
    SetNow(0.5);
    pwe_pwaeh->EvaluateAnimEvents(&aq);
    // The queue records an event as active only when its start returned true. The weapon here
    // accepts whatever reaches it, so the 0 for the left hand comes from the event's own check of
    // the hand.
    EXPECT_EQ(aq.aq_paqi->aq_aaaeActiveEvents.Count(), bRightHandWeapon ? 1 : 0);
    EXPECT_EQ(pwe_penWeapon->w_aulStarted.size(), bRightHandWeapon ? 1u : 0u);
  }
}

TEST_F(PlayerWeaponEffectEvent, UnderAnyOtherHandlerItLogsAndWithoutAWeaponItDoesNothing) {
  CJorrAnimEventHandler *pjaeh = memNewTypedObject<CJorrAnimEventHandler>(mdTypeOf<CJorrAnimEventHandler>());
  // The handler does hold a weapon, so it is refused for its type alone.
  pjaeh->saeh_henEntity = Handle<CEntity>(pwe_penWeapon);
  CLogLines ll(LL_INFO);
  EXPECT_FALSE(pwe_pev->Start(pjaeh, nullptr, 1, 1));
  EXPECT_FALSE(pwe_pev->Start(nullptr, nullptr, 1, 1));
  // Take also empties the collected lines, so the check for silence below concerns only the last
  // start.
  EXPECT_EQ(ll.Take(), (std::vector<std::string>{PWE_MESSAGE, PWE_MESSAGE}));
  // With the right handler but no entity the event is refused without a message.
  pwe_pwaeh->saeh_henEntity = Handle<CEntity>();
  EXPECT_FALSE(pwe_pev->Start(pwe_pwaeh, nullptr, 1, 1));
  EXPECT_TRUE(ll.Lines().empty());
  EXPECT_TRUE(pwe_penWeapon->w_aulStarted.empty());
  obDeleteObject(pjaeh);
}

TEST_F(PlayerWeaponEffectEvent, ItIsNamedByItsTermAndHand) {
  // The name joins the effect set in SetUp with the hand and is made from the current values, so
  // changing the hand on the same event changes it.
  pwe_pev->pwehae_phPlayerHand = PH_LEFT_HAND;
  EXPECT_STREQ(mdGetValueDisplayName(pwe_pev->mdGetDataType(), pwe_pev).ConstData(), "Smoke (Left hand weapon effect)");
  pwe_pev->pwehae_phPlayerHand = PH_RIGHT_HAND;
  EXPECT_STREQ(mdGetValueDisplayName(pwe_pev->mdGetDataType(), pwe_pev).ConstData(), "Smoke (Right hand weapon effect)");
}

}  // namespace
