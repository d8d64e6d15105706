// The player's two hands: the double colt made of two colts, changes that
// wait for the held weapon (put down, busy) or happen at once, the hands
// during a ride, the fire buttons, and the weapons a dying deathmatch
// player drops.
#include "Game/Tests/Player/Weapons/PlayerWeaponsSupport.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include <cmath>

namespace {

// Puts weapons in the player's hands and checks how changes, view queries and fire buttons reach
// them. Tests give weapons with Carry and let SelectWeaponIndex draw them, or place a
// CNotingWeapon whose busy flag they set and whose noted calls they read. A change that is not
// immediate has two phases: the wish is stored and the held weapon goes to WS_PUTTING_DOWN, then
// the wished weapon appears once the old one is removed, by Step or by a direct OnWeaponRemoved.
// Loops share one player across their cases, so they empty the hands with DeleteHandWeapons before
// the next case.
class PlayerWeaponHands : public PlayerWeaponsFixture {};

// Asks its owner back from inside both of the owner's view queries.
class CAskingBackWeapon : public CBaseWeaponEntity {
public:
  // Asks with flags 1, the very query that leads here, so player and weapon would call each other
  // without end if the player did not notice the nested question.
  void GetFirePlacement(QuatVect &qvPlacement) override {
    qvPlacement = GetOwnerPuppet()->GetOriginPlacement(1);
    qvPlacement.v.z -= 1.0f;
  }
  // Builds on the owner's answer and not on the placement passed in. The result is half a unit
  // above the bare eyes only if the nested query leaves the adjustment out.
  void AdjustOwnerViewPlacement(QuatVect &qvView) override {
    qvView.v.y = GetOwnerPuppet()->GetOriginPlacement(0).v.y + 0.5f;
  }
};

// A live player's right-hand weapon gives where shots leave (flags 1) and
// adjusts the eyes (flags 0); a weapon in the left hand alone does neither.
TEST_F(PlayerWeaponHands, TheRightHandWeaponGivesTheFirePlacementAndAdjustsTheView) {
  // Needed for the fire placement: a player without this flag answers flags 1 with its eyes and
  // does not ask the weapon.
  pw_ppup->en_pnfNetFlags |= PNF_ALIVE;
  // Taken with empty hands, so no weapon has adjusted it; the later offsets are measured from
  // here.
  const QuatVect qvBare = pw_ppup->GetOriginPlacement(0);
  PutNotingWeapon(PH_LEFT_HAND, WI_COLT);
  EXPECT_NEAR(pw_ppup->GetOriginPlacement(0).v.y, qvBare.v.y, 1e-5f);
  EXPECT_NEAR(pw_ppup->GetOriginPlacement(1).v.z, qvBare.v.z, 1e-5f);
  CNotingWeapon *penRight = PutNotingWeapon(PH_RIGHT_HAND, WI_COLT);
  EXPECT_NEAR(pw_ppup->GetOriginPlacement(0).v.y, qvBare.v.y + 0.5f, 1e-5f);
  QuatVect qvWeapon;
  penRight->GetFirePlacement(qvWeapon);
  const QuatVect qvFire = pw_ppup->GetOriginPlacement(1);
  // The weapon was asked directly first, so a distance near zero shows that the player hands on
  // the weapon's own answer.
  EXPECT_NEAR(Length(qvFire.v - qvWeapon.v), 0.0f, 1e-5f);
  // The weapon's fire placement starts from the adjusted eyes.
  EXPECT_NEAR(qvFire.v.y, qvBare.v.y + 0.5f, 1e-5f);
  EXPECT_NEAR(qvFire.v.z, qvBare.v.z - 1.0f, 1e-5f);
}

TEST_F(PlayerWeaponHands, ADeadPlayerShootsFromItsAdjustedEyes) {
  PutNotingWeapon(PH_RIGHT_HAND, WI_COLT);
  pw_ppup->en_pnfNetFlags &= ~PNF_ALIVE;
  // The noting weapon moves the fire placement 1 along z from the eyes. Equal answers for flags 0
  // and 1 therefore show that it was not asked for one.
  const QuatVect qvEyes = pw_ppup->GetOriginPlacement(0);
  EXPECT_NEAR(Length(pw_ppup->GetOriginPlacement(1).v - qvEyes.v), 0.0f, 1e-5f);
}

TEST_F(PlayerWeaponHands, AWeaponAskingItsOwnerBackDoesNotRecurse) {
  pw_ppup->en_pnfNetFlags |= PNF_ALIVE;
  const QuatVect qvBare = pw_ppup->GetOriginPlacement(0);
  // The test class is created under the type data of its base class, while its own overrides still
  // answer the calls.
  CAskingBackWeapon *pen = memNewTypedObject<CAskingBackWeapon>(mdTypeOf<CBaseWeaponEntity>());
  wldAddEntity(pen);
  // Both links are set by hand: the owner, so that the weapon can ask the player back, and the
  // hand, so that the player asks the weapon at all.
  pen->en_henOwner = Handle<CEntity>(pw_ppup);
  pw_ppup->en_henCurrentRightHandWeapon = Handle<CEntity>(pen);
  // Inside the adjustment the owner answers its bare eyes; inside the fire
  // placement, its adjusted eyes.
  EXPECT_NEAR(pw_ppup->GetOriginPlacement(0).v.y, qvBare.v.y + 0.5f, 1e-5f);
  // The player asks the weapon, which asks back with flags 1 and gets the adjusted eyes, y + 0.5,
  // then takes 1 off z. The result carries both offsets, each applied once.
  const QuatVect qvFire = pw_ppup->GetOriginPlacement(1);
  EXPECT_NEAR(qvFire.v.y, qvBare.v.y + 0.5f, 1e-5f);
  EXPECT_NEAR(qvFire.v.z, qvBare.v.z - 1.0f, 1e-5f);
  // The marks for a running query must be cleared afterwards; one left set would make a later
  // query take itself for a nested one and pass the weapon by.
  EXPECT_FALSE(pw_ppup->en_bAskingFirePlacement);
  EXPECT_FALSE(pw_ppup->en_bAdjustingView);
}

TEST_F(PlayerWeaponHands, TheDoubleColtTakesTheDrawnColtInPlaceThenBringsUpTheLeftOne) {
  Carry({WI_KNIFE, WI_COLT, WI_DOUBLE_COLT});
  pw_ppup->SelectWeaponIndex(WI_COLT, FALSE, TRUE);
  CBaseWeaponEntity *penColt = Hand(PH_RIGHT_HAND);
  ASSERT_NE(penColt, nullptr);

  // From one colt to two nothing has to go down: the entity in the right hand stays and only its
  // index changes, which is why the pointer is compared as well as the index.
  pw_ppup->SelectWeaponIndex(WI_DOUBLE_COLT, TRUE, FALSE);
  EXPECT_EQ(Hand(PH_RIGHT_HAND), penColt);
  EXPECT_EQ(penColt->en_wiWeaponIndex, WI_DOUBLE_COLT);
  EXPECT_NE(penColt->en_wsState, WS_PUTTING_DOWN);
  CBaseWeaponEntity *penLeft = Hand(PH_LEFT_HAND);
  ASSERT_NE(penLeft, nullptr);
  EXPECT_EQ(penLeft->en_wiWeaponIndex, WI_DOUBLE_COLT);
  EXPECT_FALSE(penLeft->en_bRightHandWeapon);

  // Back to one colt: the right one changes in place, the left goes down.
  pw_ppup->SelectWeaponIndex(WI_COLT, TRUE, FALSE);
  EXPECT_EQ(Hand(PH_RIGHT_HAND), penColt);
  EXPECT_EQ(penColt->en_wiWeaponIndex, WI_COLT);
  // The two hands finish at different times. The right one is a single colt at once, while the
  // left one holds its weapon until the next step removes it.
  EXPECT_EQ(penLeft->en_wsState, WS_PUTTING_DOWN);
  Step();
  EXPECT_EQ(Hand(PH_LEFT_HAND), nullptr);
  EXPECT_EQ(pw_ppup->GetWeaponInRightHand(), WI_COLT);
}

TEST_F(PlayerWeaponHands, TheLeftColtFollowsOnceTheRightOneIsUp) {
  Carry({WI_COLT, WI_DOUBLE_COLT, WI_TOMMY_GUN});
  pw_ppup->SelectWeaponIndex(WI_TOMMY_GUN, FALSE, TRUE);
  // A tommy gun cannot turn into a colt in place, so it has to go down first. The left hand is
  // free already, yet it only gets its wish and stays empty until the right colt is up.
  pw_ppup->SelectWeaponIndex(WI_DOUBLE_COLT, TRUE, FALSE);
  EXPECT_EQ(Hand(PH_RIGHT_HAND)->en_wsState, WS_PUTTING_DOWN);
  EXPECT_EQ(Hand(PH_LEFT_HAND), nullptr);
  EXPECT_EQ(pw_ppup->en_wiDesiredLeftHandWeapon, WI_DOUBLE_COLT);
  Step();
  EXPECT_EQ(pw_ppup->GetWeaponIndexInHand(PH_RIGHT_HAND), WI_DOUBLE_COLT);
  EXPECT_EQ(pw_ppup->GetWeaponIndexInHand(PH_LEFT_HAND), WI_DOUBLE_COLT);
  // Two colts and nothing else: the tommy gun entity is gone and not merely out of the hand.
  EXPECT_EQ(EntitiesOf<CBaseWeaponEntity>().size(), 2u);
}

TEST_F(PlayerWeaponHands, AnImmediateChangeReplacesTheWeaponAtOnce) {
  Carry({WI_KNIFE, WI_COLT, WI_DOUBLE_COLT, WI_TOMMY_GUN});
  pw_ppup->SelectWeaponIndex(WI_DOUBLE_COLT, FALSE, TRUE);
  // Handles and not pointers, because the weapons are deleted below and a handle to a deleted
  // entity gives null, where a pointer would dangle.
  const Handle<CEntity> henRight(Hand(PH_RIGHT_HAND)), henLeft(Hand(PH_LEFT_HAND));
  ASSERT_NE(henLeft.Get(), nullptr);
  // The immediate change skips WS_PUTTING_DOWN: both colts are gone and the new weapon is in the
  // hand without a step in between.
  pw_ppup->SelectWeaponIndex(WI_TOMMY_GUN, FALSE, TRUE);
  EXPECT_EQ(henRight.Get(), nullptr);
  EXPECT_EQ(henLeft.Get(), nullptr);
  EXPECT_EQ(pw_ppup->GetWeaponInRightHand(), WI_TOMMY_GUN);
  EXPECT_EQ(Hand(PH_LEFT_HAND), nullptr);
  EXPECT_EQ(EntitiesOf<CBaseWeaponEntity>().size(), 1u);
}

TEST_F(PlayerWeaponHands, ABusyWeaponHoldsTheChangeBackUntilTheWeaponCheck) {
  Carry({WI_KNIFE, WI_COLT});
  CNotingWeapon *penColt = PutNotingWeapon(PH_RIGHT_HAND, WI_COLT);
  // A busy weapon may not be put down. The selection still records the wish, and that is all that
  // remains of it until somebody checks again.
  penColt->nw_bBusy = TRUE;
  pw_ppup->SelectWeaponIndex(WI_KNIFE, FALSE, FALSE);
  EXPECT_EQ(pw_ppup->en_wiDesiredRightHandWeapon, WI_KNIFE);
  EXPECT_EQ(Hand(PH_RIGHT_HAND), penColt);
  EXPECT_EQ(penColt->en_wsState, WS_IDLE);

  penColt->nw_bBusy = FALSE;
  // Compares wish and hand again without a new selection, and now that the weapon is free it
  // starts putting it down.
  pw_ppup->CheckWeapons();
  EXPECT_EQ(penColt->en_wsState, WS_PUTTING_DOWN);
  // A further choice while it goes down only changes the wish.
  pw_ppup->PlaceWeaponInHand(WI_COLT, FALSE, PH_RIGHT_HAND, FALSE);
  EXPECT_EQ(pw_ppup->en_wiDesiredRightHandWeapon, WI_COLT);
  // Stands in for the step that would finish the putting down. The wish is a colt again, but the
  // old one was already on its way out, so a new entity takes its place.
  pw_ppup->OnWeaponRemoved(penColt);
  EXPECT_EQ(pw_ppup->GetWeaponInRightHand(), WI_COLT);
  EXPECT_NE(Hand(PH_RIGHT_HAND), penColt);
  // The hand holds the new colt by now, so the old one is deleted on its own.
  penColt->Delete();
}

TEST_F(PlayerWeaponHands, AWeaponNotCarriedIsNeitherPlacedNorMade) {
  Carry({WI_KNIFE});
  pw_ppup->PlaceWeaponInHand(WI_SNIPER, TRUE, PH_RIGHT_HAND, FALSE);
  pw_ppup->SetCurrentWeapon(WI_SNIPER, PH_RIGHT_HAND, TRUE);
  // The knife is carried, but 7 is neither of the two hands, so this is refused for the hand and
  // not for the weapon.
  pw_ppup->SetCurrentWeapon(WI_KNIFE, (PlayerHand)7, TRUE);
  EXPECT_EQ(pw_ppup->en_wiDesiredRightHandWeapon, WI_NONE);
  EXPECT_TRUE(EntitiesOf<CBaseWeaponEntity>().empty());
  // The same call with a real hand works, so the refusals above come from their arguments.
  pw_ppup->SetCurrentWeapon(WI_KNIFE, PH_LEFT_HAND, TRUE);
  EXPECT_EQ(pw_ppup->GetWeaponIndexInHand(PH_LEFT_HAND), WI_KNIFE);
  // Again into the same hand: the first one does not stay behind.
  pw_ppup->SetCurrentWeapon(WI_KNIFE, PH_LEFT_HAND, TRUE);
  EXPECT_EQ(EntitiesOf<CBaseWeaponEntity>().size(), 1u);
}

TEST_F(PlayerWeaponHands, AClientMakesNoWeaponTheServerMakesTheColtOfTheDoubleColt) {
  Carry({WI_KNIFE, WI_COLT, WI_DOUBLE_COLT});
  CGitNetwork gn;
  gn.gn_bClient = TRUE;
  // The interface is global and points at a local object, so it is set for the one call and taken
  // back before anything else runs.
  netSetNetworkInterface(&gn);
  pw_ppup->PutWeaponIntoHand(WI_KNIFE, PH_RIGHT_HAND, TRUE);
  netSetNetworkInterface(nullptr);
  EXPECT_TRUE(EntitiesOf<CBaseWeaponEntity>().empty());
  // With authority again, asking for WI_NONE must still make no entity.
  pw_ppup->PutWeaponIntoHand(WI_NONE, PH_RIGHT_HAND, TRUE);
  EXPECT_TRUE(EntitiesOf<CBaseWeaponEntity>().empty());

  // Fills only the hand it names, unlike SelectWeaponIndex, which brings up both colts; the right
  // hand is checked to be empty below.
  pw_ppup->PutWeaponIntoHand(WI_DOUBLE_COLT, PH_LEFT_HAND, TRUE);
  CBaseWeaponEntity *penLeft = Hand(PH_LEFT_HAND);
  ASSERT_NE(penLeft, nullptr);
  EXPECT_EQ(penLeft->en_wiWeaponIndex, WI_DOUBLE_COLT);
  EXPECT_FALSE(penLeft->en_bRightHandWeapon);
  EXPECT_EQ(penLeft->en_henOwner.Get(), pw_ppup);
  EXPECT_EQ(Hand(PH_RIGHT_HAND), nullptr);
}

TEST_F(PlayerWeaponHands, ARideTakesBothWeaponsAwayAndGivesTheLastOneBack) {
  Carry({WI_COLT, WI_DOUBLE_COLT});
  pw_ppup->SelectWeaponIndex(WI_DOUBLE_COLT, FALSE, TRUE);
  // Storing clears both wishes, so the weapon to bring back cannot be read from them; it is the
  // last selected one.
  pw_ppup->StoreToolsBeforeRiding();
  EXPECT_EQ(pw_ppup->en_wiDesiredRightHandWeapon, WI_NONE);
  EXPECT_EQ(pw_ppup->en_wiDesiredLeftHandWeapon, WI_NONE);
  EXPECT_EQ(Hand(PH_RIGHT_HAND)->en_wsState, WS_PUTTING_DOWN);
  EXPECT_EQ(Hand(PH_LEFT_HAND)->en_wsState, WS_PUTTING_DOWN);
  Step();
  EXPECT_TRUE(EntitiesOf<CBaseWeaponEntity>().empty());

  // No step is needed here: the hands are already empty, so the weapons come up at once.
  pw_ppup->RestoreToolsAfterRiding();
  EXPECT_EQ(pw_ppup->GetWeaponIndexInHand(PH_RIGHT_HAND), WI_DOUBLE_COLT);
  EXPECT_EQ(pw_ppup->GetWeaponIndexInHand(PH_LEFT_HAND), WI_DOUBLE_COLT);
}

TEST_F(PlayerWeaponHands, FireButtonsReachTheWeaponsOfTheirHands) {
  // With one weapon, or the same one twice, the first button is fire and the second is alt, which
  // only the right hand hears. With two different weapons each button is the fire of one hand:
  // button 0 of the left, button 1 of the right. Releasing button 1 with tommy gun and colt
  // therefore notes "fire released" on the right and nothing on the left.
  const struct {
    const char *strCase;
    WeaponIndex wiRight, wiLeft;
    INDEX iButton;
    BOOL bPressed;
    std::vector<std::string> astrRight, astrLeft;
  } aCases[] = {
    {"second button pressed", WI_SNIPER, WI_NONE, 1, TRUE, {"alt pressed"}, {}},
    {"first button pressed: the weapons read it themselves", WI_COLT, WI_NONE, 0, TRUE, {}, {}},
    {"first released, one weapon", WI_COLT, WI_NONE, 0, FALSE, {"fire released"}, {}},
    {"first released, the same in both hands", WI_DOUBLE_COLT, WI_DOUBLE_COLT, 0, FALSE, {"fire released"},
     {"fire released"}},
    {"first released, different weapons", WI_TOMMY_GUN, WI_COLT, 0, FALSE, {}, {"fire released"}},
    {"second released, different weapons", WI_TOMMY_GUN, WI_COLT, 1, FALSE, {"fire released"}, {}},
    {"second released, one weapon", WI_SNIPER, WI_NONE, 1, FALSE, {"alt released"}, {}},
    {"second released, the same in both hands", WI_DOUBLE_COLT, WI_DOUBLE_COLT, 1, FALSE, {"alt released"}, {}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CNotingWeapon *penRight = PutNotingWeapon(PH_RIGHT_HAND, c.wiRight);
    CNotingWeapon *penLeft = c.wiLeft != WI_NONE ? PutNotingWeapon(PH_LEFT_HAND, c.wiLeft) : nullptr;
    if (c.bPressed) {
      pw_ppup->FireButtonPressed(c.iButton, FALSE);
    } else {
      pw_ppup->FireButtonReleased(c.iButton);
    }
    EXPECT_EQ(penRight->nw_astrCalls, c.astrRight);
    if (penLeft != nullptr) { EXPECT_EQ(penLeft->nw_astrCalls, c.astrLeft); }
    // An empty left hand does not count as different, so the answer is true only for the rows with
    // tommy gun and colt.
    EXPECT_EQ(pw_ppup->HandsHoldDifferentWeapons(penRight), penLeft != nullptr && c.wiLeft != c.wiRight);
    // False for the left weapon even when the two differ, and for null when there is none: only
    // the right-hand weapon changes its button.
    EXPECT_FALSE(pw_ppup->HandsHoldDifferentWeapons(penLeft));
    pw_ppup->DeleteHandWeapons();
  }
}

TEST_F(PlayerWeaponHands, TwoWeaponsOfOneKindReleaseTheLeftThenTheRight) {
  std::vector<std::string> astrReleases;
  // Both weapons write to one list, which makes their order visible. The right one is placed
  // first, so "left" before "right" cannot come from the order of placing.
  for (const PlayerHand ph : {PH_RIGHT_HAND, PH_LEFT_HAND}) {
    PutNotingWeapon(ph, WI_DOUBLE_COLT)->nw_pastrReleases = &astrReleases;
  }
  pw_ppup->FireButtonReleased(0);
  EXPECT_EQ(astrReleases, (std::vector<std::string>{"left", "right"}));
  pw_ppup->DeleteHandWeapons();
}

TEST_F(PlayerWeaponHands, BothWeaponsGoIdleAfterAWorldChange) {
  CNotingWeapon *penRight = PutNotingWeapon(PH_RIGHT_HAND, WI_DOUBLE_COLT);
  CNotingWeapon *penLeft = PutNotingWeapon(PH_LEFT_HAND, WI_DOUBLE_COLT);
  // Comparing whole lists shows that both weapons are told exactly once and hear nothing else.
  pw_ppup->PostWorldChange();
  EXPECT_EQ(penRight->nw_astrCalls, std::vector<std::string>{"go idle"});
  EXPECT_EQ(penLeft->nw_astrCalls, std::vector<std::string>{"go idle"});
  pw_ppup->DeleteHandWeapons();
}

// Fire held for a weapon: the first button, but the second one for the
// right-hand weapon of two different ones.
TEST_F(PlayerWeaponHands, EachWeaponHearsTheButtonOfItsHand) {
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(pw_ppup->en_henBrain.Get());
  ASSERT_NE(pbr, nullptr);
  const Handle<CEntity> henOperatorWas = pw_ppup->en_henOperator;
  // The held buttons are read from the operator, so the brain takes that place here and the former
  // operator is put back at the end.
  pw_ppup->en_henOperator = Handle<CEntity>(pbr);
  // The buttons are a bit mask: 1 is the first button and 2 the second. Tommy gun and colt with
  // mask 1 give left held and right not; mask 2 turns that round.
  const struct {
    WeaponIndex wiRight, wiLeft;
    UBYTE ubButtons;
    BOOL bRightHeld, bLeftHeld;
  } aCases[] = {
    {WI_COLT, WI_NONE, 1, TRUE, FALSE},
    {WI_COLT, WI_NONE, 2, FALSE, FALSE},
    {WI_DOUBLE_COLT, WI_DOUBLE_COLT, 1, TRUE, TRUE},
    {WI_DOUBLE_COLT, WI_DOUBLE_COLT, 2, FALSE, FALSE},
    {WI_TOMMY_GUN, WI_COLT, 1, FALSE, TRUE},
    {WI_TOMMY_GUN, WI_COLT, 2, TRUE, FALSE},
  };
  for (const auto &c : aCases) {
    CNotingWeapon *penRight = PutNotingWeapon(PH_RIGHT_HAND, c.wiRight);
    CNotingWeapon *penLeft = c.wiLeft != WI_NONE ? PutNotingWeapon(PH_LEFT_HAND, c.wiLeft) : nullptr;
    pbr->en_ubFireButtonStates = c.ubButtons;
    EXPECT_EQ(pw_ppup->IsFireButtonOfWeaponHandPressed(penRight), c.bRightHeld) << c.wiRight << " " << (int)c.ubButtons;
    if (penLeft != nullptr) {
      EXPECT_EQ(pw_ppup->IsFireButtonOfWeaponHandPressed(penLeft), c.bLeftHeld) << c.wiLeft << " " << (int)c.ubButtons;
    }
    pw_ppup->DeleteHandWeapons();
  }
  pbr->en_ubFireButtonStates = 0;
  pw_ppup->en_henOperator = henOperatorWas;
}

TEST_F(PlayerWeaponHands, NoWeaponHearsTheButtonsWhileTheHandsAreBusyOtherwise) {
  CNotingWeapon *penRight = PutNotingWeapon(PH_RIGHT_HAND, WI_SNIPER);
  // Any entity will do, as long as the player counts as carrying something.
  pw_ppup->en_henCarrying = Handle<CEntity>(gi_pgie);
  // With free hands the sniper would note "alt pressed" for this button, so an empty list shows
  // that the press was held back.
  pw_ppup->FireButtonPressed(1, FALSE);
  pw_ppup->en_henCarrying = nullptr;
  EXPECT_TRUE(penRight->nw_astrCalls.empty());
  // Sends both releases without any press before them, fire first and alt second.
  pw_ppup->ReleaseBothFireButtons();
  EXPECT_EQ(penRight->nw_astrCalls, (std::vector<std::string>{"fire released", "alt released"}));
  pw_ppup->DeleteHandWeapons();
  // Empty hands release nothing, and nothing breaks.
  pw_ppup->ReleaseBothFireButtons();
}

TEST_F(PlayerWeaponHands, ADeathmatchDeathDropsTheWeaponsThatUseAmmunition) {
  // The knife uses no ammunition, so it makes no item and stays in the hand. The double colt is
  // two entities but leaves a single item, and both hands end up empty.
  const struct {
    const char *strCase;
    WeaponIndex wiSelected;
    WeaponIndex wiItem;  // the double colt falls as a colt
    size_t ctItems;
    size_t ctWeaponsLeft;
    INDEX ctItemAmmo;
  } aCases[] = {
    {"the knife", WI_KNIFE, WI_NONE, 0, 1, 0},
    {"the double colt", WI_DOUBLE_COLT, WI_COLT, 1, 0, 0},
    {"the tommy gun", WI_TOMMY_GUN, WI_TOMMY_GUN, 1, 0, 30},
  };
  // Turned in two axes, so that a launch along a fixed world direction would not pass.
  const Vector3f vLookAngles(0.7f, 0.3f, 0.0f);
  const Vector3f vDirection = mthAnglesToDirection(vLookAngles) + Vector3f(0, 0.5f, 0);
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    Carry({WI_KNIFE, WI_COLT, WI_DOUBLE_COLT, WI_TOMMY_GUN});
    // Set after Carry, which gives stocks of its own. The dropped tommy gun takes all 30 with it.
    SetAmmo(AI_BULLETS, 30);
    pw_ppup->en_vDesiredLookDirEul = vLookAngles;
    pw_ppup->SelectWeaponIndex(c.wiSelected, FALSE, TRUE);

    pw_ppup->DropWeaponsAtDeath();
    const std::vector<CWeaponItemEntity *> apwie = EntitiesOf<CWeaponItemEntity>();
    ASSERT_EQ(apwie.size(), c.ctItems);
    EXPECT_EQ(EntitiesOf<CBaseWeaponEntity>().size(), c.ctWeaponsLeft);
    for (CWeaponItemEntity *pwie : apwie) {
      EXPECT_TRUE(pwie->en_bDropped);
      EXPECT_EQ(pwie->en_wiWeaponIndex, c.wiItem);
      EXPECT_TRUE(pwie->en_bDynamicallyCreated);
      EXPECT_EQ(pwie->en_ctAmmo, c.ctItemAmmo);
      EXPECT_FLOAT_EQ(pwie->en_fStayTime, 10.0f);
      // The launch is the look direction plus half the up vector, scaled
      // by a factor from 7 to 14.
      const Vector3f &v = pwie->en_vLaunchVelocity;
      // The factor is recovered from the two lengths. The difference further down is near zero
      // only if the launch also points the same way.
      const FLOAT fFactor = Length(v) / Length(vDirection);
      EXPECT_GE(fFactor, 7.0f);
      EXPECT_LT(fFactor, 14.0f);
      EXPECT_LT(Length(v - vDirection * fFactor), 1e-3f);
    }
    // The items go away when their stay time is over.
    StepTo(Now() + ectDelay(10.1f));
    // The items are only marked for deletion when their time is over, so the deletion is carried
    // out here before they are counted.
    ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
    EXPECT_TRUE(EntitiesOf<CWeaponItemEntity>().empty());
    pw_ppup->DeleteHandWeapons();
  }
}

}  // namespace

namespace {

TEST_F(PlayerWeaponHands, ADroppedItemWithoutAUsableStayTimeGoesAtTheNextStep) {
  const QuatVect qv = QuatVect::Identity();
  // An index that names no weapon gives null and no item, whether it is WI_NONE or a number such
  // as 15.
  EXPECT_EQ(wpnCreateDroppedWeaponItem(WI_NONE, qv, Vector3f(0, 0, 0), 0, 10.0f), nullptr);
  EXPECT_EQ(wpnCreateDroppedWeaponItem((WeaponIndex)15, qv, Vector3f(0, 0, 0), 0, 10.0f), nullptr);
  // NaN is in the list because it fails every ordered comparison, so a bare test for "below zero"
  // would let it through. All three values must end up as a stay time of 0.
  for (const FLOAT fStay : {std::nanf(""), -3.0f, 0.0f}) {
    SCOPED_TRACE(fStay);
    CWeaponItemEntity *pwie = wpnCreateDroppedWeaponItem(WI_COLT, qv, Vector3f(0, 0, 0), 0, fStay);
    ASSERT_NE(pwie, nullptr);
    EXPECT_EQ(pwie->en_fStayTime, 0.0f);
    Step();
    EXPECT_TRUE(EntitiesOf<CWeaponItemEntity>().empty());
  }
}

}  // namespace
