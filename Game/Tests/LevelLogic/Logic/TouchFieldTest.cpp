// The touch field in a world that steps its physics: enter and exit events
// of players walking through, what non-players and their projectiles do,
// switching it off and on, a model without a "Default" mechanism, what its
// placed record gives the editor, and what a world's file keeps of it.
#include "Game/Tests/LevelLogic/Logic/TouchFieldTestSupport.h"
#include "Game/Tests/Projectiles/ProjectileTestSupport.h"
#include "Engine/Rendering/Renderables/EditorModelRenderable.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Files/Metadata/MetaWrite.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// Runs a touch field in a stepped world and checks what it sends and what it blocks. Contacts
// reach the field through OnContact, whose answer depends on who is touching, and through OnTouch,
// which notes the toucher in the active one of two lists. The next OnStep compares that list with
// the one before and sends enter and exit events to a shared recorder. Some tests let the world's
// ticks drive this, others call OnTouch and OnStep by hand to control the order within one step.
// The rest cover switching, models, editor data, value repair and the world's file.
const Vector3f tft_vField(8.0f, 1.0f, 2.0f);
// With the centre above, the field spans x 7 to 9, y 0 to 2 and z 1 to 3, so it stands on the
// floor. The walks along z = 2 from x = 4 to 12 start and end well clear of it.
const Vector3f tft_vFieldSize(2.0f, 2.0f, 2.0f);

class TouchField : public TouchFieldFixture {
protected:
  // Made on first use and then shared by all recorded fields of a test, so events of several
  // fields add up in one list unless the test clears it.
  CTrgRecorder *tf_prec = nullptr;
  CPlayerPuppetEntity *tf_ppup = nullptr;

  // A field at tft_vField whose enter event is a start and whose exit
  // event a trigger (both name their causer), both to the recorder.
  CVQ1TouchFieldProperties *NewRecordedFieldProperties(void) {
    // A second call makes new properties but keeps the recorder. Start and trigger differ, so the
    // recorded event alone tells an enter from an exit.
    if (tf_prec == nullptr) tf_prec = NewRecorder();
    CVQ1TouchFieldProperties *ptfp = NewFieldProperties(tft_vField, tft_vFieldSize);
    ptfp->ep_hepEnter = PropertiesOf(tf_prec);
    ptfp->ep_eetEnter = EET_START;
    ptfp->ep_hepExit = PropertiesOf(tf_prec);
    ptfp->ep_eetExit = EET_TRIGGER;
    return ptfp;
  }
  // The local player, standing on the floor.
  CPlayerPuppetEntity *Player(void) {
    if (tf_ppup == nullptr) {
      tf_ppup = AddLocalPlayer();
      // Ten ticks are half a second, for the player to come to rest. Tests read the height
      // afterwards and keep it while moving the player sideways.
      Ticks(10);
    }
    return tf_ppup;
  }
  // Looks in the list that OnTouch is filling, so after a tick it tells whether that tick's
  // physics noted a contact which no step has handled yet.
  static BOOL Touches(CVQ1TouchFieldEntity *pen, CEntity *penOther) {
    const auto &ahen = pen->en_aeaTouchedEntities[pen->en_iActiveTouchedEntitiesArray];
    for (INDEX i = 0; i < ahen.Count(); i++) {
      if (ahen[i].Get() == penOther) return TRUE;
    }
    return FALSE;
  }
  // The first hull of the entity's mechanism.
  static CHull *HullOf(CEntity *pen) {
    // The overload is chosen by the pointer's static type: puppets come here and go through
    // GetMechanism, while fields and projectiles have their own overloads that read en_pmch. A
    // null or other entity ends as a null mechanism and gives a null hull.
    CBaseEntity *pbe = dynamic_cast<CBaseEntity *>(pen);
    return HullOf(pbe != nullptr ? pbe->GetMechanism() : nullptr);
  }
  static CHull *HullOf(CVQ1TouchFieldEntity *pen) { return HullOf(pen->en_pmch); }
  static CHull *HullOf(CBaseProjectileEntity *pen) { return HullOf(pen->en_pmch); }
  static CHull *HullOf(CMechanism *pmch) {
    if (pmch == nullptr || pmch->GetPartCount() == 0) return nullptr;
    // For a part without a body the aspect is the hull itself, as in the box field model.
    // Otherwise the hull is looked for among the aspect's direct children, and deeper levels are
    // not searched.
    CAspect *pas = pmch->GetPartAspect(0);
    if (CHull *phu = dynamic_cast<CHull *>(pas)) return phu;
    for (CAspect *pasChild = pas->as_pasFirstChild; pasChild != nullptr; pasChild = pasChild->as_pasNextSibling) {
      if (CHull *phu = dynamic_cast<CHull *>(pasChild)) return phu;
    }
    return nullptr;
  }
  static SContactNotification ContactWith(CHull *phuOther) {
    // Only the other hull is filled in, which is enough to call OnContact and OnTouch without a
    // physics step.
    SContactNotification cn;
    cn.cn_phuOther = phuOther;
    return cn;
  }
};

TEST_F(TouchField, APlayerWalkingThroughEntersAfterItsFirstContactAndExitsInTheFirstStepWithout) {
  CVQ1TouchFieldEntity *pen = NewField(NewRecordedFieldProperties());
  CPlayerPuppetEntity *ppup = Player();
  EXPECT_EQ(CategoryOf(pen), IDENT("touchfieldplayersonly"));
  const FLOAT fY = ppup->GetPlacement().v.y;
  INDEX iFirstContact = -1, iLastContact = -1, iEnter = -1, iExit = -1;
  // The 8 m walk in 0.25 m steps gives 33 ticks, numbered 0 to 32. The callback runs after each
  // tick, so events and contacts seen there carry the index of the tick that made them.
  Walk(ppup, Vector3f(4, fY, 2), Vector3f(12, fY, 2), 0.25f, [&](INDEX iTick) {
    for (size_t i = 0; i < tf_prec->tr_aiEvents.size(); i++) {
      if (tf_prec->tr_aiEvents[i] == EEID_START && iEnter < 0) iEnter = iTick;
      if (tf_prec->tr_aiEvents[i] == EEID_TRIGGER && iExit < 0) iExit = iTick;
    }
    if (Touches(pen, ppup)) {
      if (iFirstContact < 0) iFirstContact = iTick;
      iLastContact = iTick;
    }
  });
  Ticks(3);
  ASSERT_GE(iFirstContact, 0);
  // A contact is noted during the physics of tick n and the enter is sent by the step of tick n +
  // 1.
  EXPECT_EQ(iEnter, iFirstContact + 1);
  // If the last contact is in tick n, the step of n + 1 still finds it in the list. The step of n
  // + 2 is the first to find the list without the player, and it sends the exit.
  EXPECT_EQ(iExit, iLastContact + 2);
  const ULONG ulPlayer = Handle<SBaseEntity>(ppup).GetValue();
  ASSERT_EQ(tf_prec->tr_aiEvents, (std::vector<INDEX>{EEID_START, EEID_TRIGGER}));
  EXPECT_EQ(tf_prec->tr_aulCausers, (std::vector<ULONG>{ulPlayer, ulPlayer}));
  // Nobody inside: it no longer steps.
  EXPECT_FALSE(pen->en_bOnStepEnabled);
  EXPECT_EQ(pen->en_aeaTouchedEntities[0].Count() + pen->en_aeaTouchedEntities[1].Count(), 0);
}

TEST_F(TouchField, TouchersEnterInTheOrderOfTheirFirstContactsOnceEach) {
  CVQ1TouchFieldEntity *pen = NewField(NewRecordedFieldProperties());
  CPlayerPuppetEntity *ppupA = Player();
  piw_pgie->AddPlayer(1, "Bea");
  CPlayerPuppetEntity *ppupB = piw_pgie->GetPlayerPuppet(1);
  ASSERT_NE(ppupB, nullptr);
  CHull *phuA = HullOf(ppupA);
  CHull *phuB = HullOf(ppupB);
  ASSERT_NE(phuA, nullptr);
  ASSERT_NE(phuB, nullptr);
  // B first, then A, then both again, within one step.
  for (CHull *phu : {phuB, phuA, phuB, phuA}) pen->OnTouch(ContactWith(phu));
  EXPECT_TRUE(pen->en_bOnStepEnabled);
  pen->OnStep();
  const ULONG ulA = Handle<SBaseEntity>(ppupA).GetValue();
  const ULONG ulB = Handle<SBaseEntity>(ppupB).GetValue();
  EXPECT_EQ(tf_prec->tr_aiEvents, (std::vector<INDEX>{EEID_START, EEID_START}));
  EXPECT_EQ(tf_prec->tr_aulCausers, (std::vector<ULONG>{ulB, ulA}));
  // Still touching: nothing; A gone: A exits; then B.
  for (CHull *phu : {phuA, phuB}) pen->OnTouch(ContactWith(phu));
  pen->OnStep();
  EXPECT_EQ(tf_prec->tr_aiEvents.size(), 2u);
  // Only B is touched before this step, so A exits. The next step has no touches at all, so B
  // exits and the field stops stepping.
  pen->OnTouch(ContactWith(phuB));
  pen->OnStep();
  pen->OnStep();
  EXPECT_EQ(tf_prec->tr_aiEvents, (std::vector<INDEX>{EEID_START, EEID_START, EEID_TRIGGER, EEID_TRIGGER}));
  EXPECT_EQ(tf_prec->tr_aulCausers, (std::vector<ULONG>{ulB, ulA, ulA, ulB}));
  EXPECT_FALSE(pen->en_bOnStepEnabled);

  // Left and back within one step: neither event. A toucher gone before
  // the step gets no enter.
  pen->OnTouch(ContactWith(phuA));
  pen->OnStep();
  tf_prec->tr_aiEvents.clear();
  pen->OnTouch(ContactWith(phuA));
  pen->OnStep();
  EXPECT_TRUE(tf_prec->tr_aiEvents.empty());
}

TEST_F(TouchField, TheContactAnswerCountsPlayersAndTheLaunchersOfProjectiles) {
  CPlayerPuppetEntity *ppup = Player();
  CPwtWalkerPuppet *penMonster = NewWalker(NewWalkerProperties(Vector3f(0, 0, 8)));
  Ptr<CBaseProjectileParams> pbp(new (mdTypeOf<CBaseProjectileParams>()) CBaseProjectileParams);
  pbp->bp_pmcModel = prjtNewModel({});
  // Makes a projectile with the given launcher, or with none for null. The launcher and the shared
  // parameters are set before OnCreate, and the fixture frees the properties and deletes the
  // entity at the end.
  auto Rocket = [&](CEntity *penLauncher) {
    CBaseProjectileProperties *pbpp = new (mdTypeOf<CBaseProjectileProperties>()) CBaseProjectileProperties;
    pbpp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(-5, 1, -5)));
    pbpp->bpp_diInflictor.di_henInflictor = penLauncher;
    tft_apep.push_back(pbpp);
    CBaseProjectileEntity *pen = new (mdTypeOf<CBaseProjectileEntity>()) CBaseProjectileEntity;
    wldAddEntity(pen);
    pen->en_pbppProjectileParams = pbp;
    pen->OnCreate(pbpp);
    pen->OnBoot();
    tft_ahen.push_back(Handle<CEntity>(pen));
    return pen;
  };
  CBaseProjectileEntity *penPlayersRocket = Rocket(ppup);
  CBaseProjectileEntity *penMonstersRocket = Rocket(penMonster);
  CBaseProjectileEntity *penStrayRocket = Rocket(nullptr);
  // A hull of no game entity.
  CPrimitiveHull *phuLoose = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phuLoose->SetShape(CPrimitiveDesc(PRT_BOX, 1, 1, 1));
  phuLoose->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(-9, 1, -9)));
  phuLoose->Activate();
  pwf_aphuWalls.push_back(phuLoose);

  struct SCase {
    BOOL bPlayersOnly, bBlock;
    ULONG ulPlayer, ulMonster, ulPlayersRocket, ulMonstersRocket, ulStray, ulLoose;
  };
  // Columns after the two flags are the expected answers. Without either flag all get 6. With
  // players only, the others drop to 4, and with blocking they drop to 0. A player's rocket is the
  // exception: under blocking alone it is answered 6 like its launcher, and under both flags 4,
  // but never 0.
  const SCase acases[] = {
    {FALSE, FALSE, 6, 6, 6, 6, 6, 6},
    {TRUE, FALSE, 6, 4, 4, 4, 4, 4},
    {FALSE, TRUE, 6, 0, 6, 0, 0, 0},
    {TRUE, TRUE, 6, 0, 4, 0, 0, 0},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "players only " << c.bPlayersOnly << " block " << c.bBlock);
    CVQ1TouchFieldProperties *ptfp = NewFieldProperties(tft_vField, tft_vFieldSize);
    ptfp->ep_bPlayersOnly = c.bPlayersOnly;
    ptfp->ep_bBlockNonPlayers = c.bBlock;
    CVQ1TouchFieldEntity *pen = NewField(ptfp);
    const std::pair<CHull *, ULONG> aAnswers[] = {
      {HullOf(ppup), c.ulPlayer},
      {HullOf(penMonster), c.ulMonster},
      {HullOf(penPlayersRocket), c.ulPlayersRocket},
      {HullOf(penMonstersRocket), c.ulMonstersRocket},
      {HullOf(penStrayRocket), c.ulStray},
      {phuLoose, c.ulLoose},
    };
    for (INDEX i = 0; i < (INDEX)std::size(aAnswers); i++) {
      ASSERT_NE(aAnswers[i].first, nullptr) << i;
      // The proposed answer plays no part.
      for (ULONG ulProposed : {0u, 6u}) EXPECT_EQ(pen->OnContact(ContactWith(aAnswers[i].first), ulProposed),
                                                   aAnswers[i].second) << i;
    }
    // Only game entities are noted, and players alone when it counts them.
    for (INDEX i = 0; i < (INDEX)std::size(aAnswers); i++) pen->OnTouch(ContactWith(aAnswers[i].first));
    const auto &ahen = pen->en_aeaTouchedEntities[pen->en_iActiveTouchedEntitiesArray];
    // The five are the player, the monster and the three rockets; the loose hull has no entity to
    // note. A player's rocket is not noted when only players count, though its launcher is a
    // player.
    EXPECT_EQ(ahen.Count(), c.bPlayersOnly ? 1 : 5);
    // The projectile's side: a field lets projectiles through unless it
    // blocks non-players, and then a player's still.
    BOOL bHitNonOwner = FALSE;
    CHull *phuField = HullOf(pen);
    ASSERT_NE(phuField, nullptr);
    EXPECT_TRUE(penPlayersRocket->IsContactWithOwner(phuField, bHitNonOwner));
    // The projectile's view must agree with the field's answer: where the field answers the
    // monster's rocket with 0, the rocket may not treat the field as something to ignore.
    EXPECT_EQ(penMonstersRocket->IsContactWithOwner(phuField, bHitNonOwner), !c.bBlock);
    // Each case makes its field at the same place, so the old one goes before the next is made.
    // The fixture's handle to it does no harm at the end, since entities gone or being deleted are
    // skipped there.
    pen->Delete();
  }
}

TEST_F(TouchField, AMonsterMakesNoEventAndCannotPassWhenNonPlayersAreBlocked) {
  for (BOOL bBlock : {FALSE, TRUE}) {
    SCOPED_TRACE(testing::Message() << "block " << bBlock);
    CVQ1TouchFieldProperties *ptfp = NewRecordedFieldProperties();
    ptfp->ep_bBlockNonPlayers = bBlock;
    CVQ1TouchFieldEntity *pen = NewField(ptfp);
    CPwtWalkerPuppet *penMonster = NewWalker(NewWalkerProperties(Vector3f(4, 0, 2)));
    Ticks(4);
    penMonster->SetGoalPoint(Vector3f(12, 0, 2), FALSE);
    // The goal lies beyond the field on a straight line through its middle. A result of -1 means
    // the monster did not get there within 100 ticks.
    const INDEX ctTicks = TicksToGoal(penMonster, 100);
    EXPECT_TRUE(tf_prec->tr_aiEvents.empty());
    // The fields made here count players only, so the monster is not noted even while it stands
    // inside, and the field has no reason to step.
    EXPECT_FALSE(pen->en_bOnStepEnabled);
    if (bBlock) {
      EXPECT_EQ(ctTicks, -1);
      // The near face is at 8 - 2 / 2 = 7, and the monster's centre must stay in front of it.
      EXPECT_LT(penMonster->GetPlacement().v.x, tft_vField.x - tft_vFieldSize.x / 2.0f);
    } else {
      EXPECT_GT(ctTicks, 0);
    }
    penMonster->Delete();
    pen->Delete();
  }
}

TEST_F(TouchField, APlayersRocketPassesABlockingPlayersOnlyFieldWithoutEventsAndAMonstersIsStopped) {
  CPlayerPuppetEntity *ppup = Player();
  CPwtWalkerPuppet *penMonster = NewWalker(NewWalkerProperties(Vector3f(-6, 0, 12)));
  Ptr<CBaseProjectileParams> pbp(new (mdTypeOf<CBaseProjectileParams>()) CBaseProjectileParams);
  pbp->bp_pmcModel = prjtNewModel({});
  CVQ1TouchFieldProperties *ptfp = NewRecordedFieldProperties();
  // A field that does not block lets the monster's through as well.
  const std::pair<CPuppetEntity *, BOOL> aShots[] = {{ppup, TRUE}, {penMonster, TRUE}, {penMonster, FALSE}};
  for (const auto &[penLauncher, bBlock] : aShots) {
    SCOPED_TRACE(testing::Message() << (penLauncher == ppup ? "player's" : "monster's") << " block " << bBlock);
    ptfp->ep_bBlockNonPlayers = bBlock;
    CBaseProjectileProperties *pbpp = new (mdTypeOf<CBaseProjectileProperties>()) CBaseProjectileProperties;
    pbpp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
    pbpp->bpp_diInflictor.di_henInflictor = penLauncher;
    pbpp->bpp_fLaunchVelocity = 20.0f;
    tft_apep.push_back(pbpp);
    CBaseProjectileEntity *penRocket = new (mdTypeOf<CBaseProjectileEntity>()) CBaseProjectileEntity;
    wldAddEntity(penRocket);
    penRocket->en_pbppProjectileParams = pbp;
    penRocket->OnCreate(pbpp);
    penRocket->OnBoot();
    tft_ahen.push_back(Handle<CEntity>(penRocket));
    ASSERT_NE(penRocket->en_pbo, nullptr);
    // The flight direction is read from the body instead of being assumed from the placement.
    // Dividing by the launch speed must give a unit vector, which also checks that the speed was
    // taken over.
    const Vector3f vDir = penRocket->en_pbo->GetLinearVelocity() / 20.0f;
    ASSERT_NEAR(Length(vDir), 1.0f, 1e-3f);
    // The field 4 m ahead, across the flight.
    ptfp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0) + vDir * 4.0f));
    CVQ1TouchFieldEntity *pen = NewField(ptfp);
    const Handle<CEntity> henRocket(penRocket);
    BOOL bExploded = FALSE;
    // At 20 m/s and 20 ticks a second the rocket moves about 1 m a tick. Twelve ticks are enough
    // to reach the field 4 m away and to get past the 6 m checked below.
    for (INDEX i = 0; i < 12 && !bExploded; i++) {
      Ticks(1);
      // The handle is asked first, because the rocket's pointer may be read only while the entity
      // still exists. A rocket still there but without its renderable counts as exploded too.
      bExploded = henRocket.Get() == nullptr || penRocket->en_pre == nullptr;
    }
    EXPECT_TRUE(tf_prec->tr_aiEvents.empty());
    if (penLauncher == ppup || !bBlock) {
      EXPECT_FALSE(bExploded);
      EXPECT_GT(Dot(penRocket->en_pbo->GetAbsolutePlacement().v - Vector3f(0, 1, 0), vDir), 6.0f);
    } else {
      EXPECT_TRUE(bExploded);
    }
    pen->Delete();
  }
}

TEST_F(TouchField, SwitchedOffItIgnoresAllAndSwitchedOnItTakesItsKindAgain) {
  struct SCase {
    BOOL bPlayersOnly, bBlock;
    const char *strKind;
  };
  const SCase acases[] = {
    {FALSE, FALSE, "touchfield"},
    {TRUE, FALSE, "touchfieldplayersonly"},
    {FALSE, TRUE, "touchfield_blocknonplayers"},
    {TRUE, TRUE, "touchfieldplayersonly_blocknonplayers"},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(c.strKind);
    // A field created inactive must still remember its flags: it starts as "ignoreall" and takes
    // the category of its case at the first activation.
    for (BOOL bActive : {TRUE, FALSE}) {
      CVQ1TouchFieldProperties *ptfp = NewFieldProperties(tft_vField, tft_vFieldSize);
      ptfp->ep_bPlayersOnly = c.bPlayersOnly;
      ptfp->ep_bBlockNonPlayers = c.bBlock;
      ptfp->ep_bActive = bActive;
      CVQ1TouchFieldEntity *pen = NewField(ptfp);
      EXPECT_EQ(CategoryOf(pen), IDENT(bActive ? c.strKind : "ignoreall"));
      SendEntityEvent(nullptr, pen, EET_DEACTIVATE, nullptr);
      EXPECT_EQ(CategoryOf(pen), IDENT("ignoreall"));
      // A trigger event does not toggle the field; only activation brings it back.
      SendEntityEvent(nullptr, pen, EET_TRIGGER, nullptr);
      EXPECT_EQ(CategoryOf(pen), IDENT("ignoreall"));
      SendEntityEvent(nullptr, pen, EET_ACTIVATE, nullptr);
      EXPECT_EQ(CategoryOf(pen), IDENT(c.strKind));
      pen->Delete();
    }
  }

  // A player inside a field switched off exits in the following steps.
  CVQ1TouchFieldEntity *pen = NewField(NewRecordedFieldProperties());
  CPlayerPuppetEntity *ppup = Player();
  ppup->Teleport(QuatVect(ppup->GetPlacement().q, Vector3f(tft_vField.x, ppup->GetPlacement().v.y, tft_vField.z)),
                 FALSE);
  Ticks(3);
  ASSERT_EQ(tf_prec->tr_aiEvents, (std::vector<INDEX>{EEID_START}));
  // With the category switched, no new contact is noted. The steps that follow find the player
  // missing and send the exit as if the player had walked out.
  SendEntityEvent(nullptr, pen, EET_DEACTIVATE, nullptr);
  Ticks(3);
  EXPECT_EQ(tf_prec->tr_aiEvents, (std::vector<INDEX>{EEID_START, EEID_TRIGGER}));
  EXPECT_FALSE(pen->en_bOnStepEnabled);
}

TEST_F(TouchField, AModelWithoutDefaultWarnsWhenItMustSendExitsAndWorksThroughItsModelHull) {
  struct SCase {
    BOOL bExitTarget;
    EventEType eetExit;
    BOOL bDefault;
    BOOL bWarned;
  };
  // The warning needs all three together: an exit target, an exit event other than ignore, and a
  // model without "Default". Each of the later rows takes away one of them.
  const SCase acases[] = {
    {TRUE, EET_TRIGGER, FALSE, TRUE},
    {FALSE, EET_TRIGGER, FALSE, FALSE},   // no exit target
    {TRUE, EET_IGNORE, FALSE, FALSE},  // no exit events
    {TRUE, EET_TRIGGER, TRUE, FALSE},     // made of primitives
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "target " << c.bExitTarget << " exit " << c.eetExit << " default "
                                    << c.bDefault);
    CVQ1TouchFieldProperties *ptfp = NewRecordedFieldProperties();
    if (!c.bDefault) ptfp->ep_pmcModel = tftNewTriangleBoxModel(tft_vFieldSize);
    if (!c.bExitTarget) ptfp->ep_hepExit = Handle<CEntityProperties>();
    ptfp->ep_eetExit = c.eetExit;
    CLogLines ll;
    // Created by hand instead of through NewField, because the log must be listening and the name
    // be set before OnCreate. The ID in the expected text is known only after the entity is in the
    // world.
    CVQ1TouchFieldEntity *pen = new (mdTypeOf<CVQ1TouchFieldEntity>()) CVQ1TouchFieldEntity;
    wldAddEntity(pen);
    ptfp->ep_strName = "Gate";
    ptfp->ep_penEntity = pen;
    pen->OnCreate(ptfp);
    pen->OnUpdateProperties(ptfp);
    tft_ahen.push_back(Handle<CEntity>(pen));
    const CString strWarning = CString::PrintF(
      "VQ1 Touchfield \"Gate\" (ID = %1) should have \"Default\" mechanism made out of primitives since it needs "
      "to send exit events!\n", pen->en_ulEntityID);
    EXPECT_EQ(ll.Count(LL_WARNING, strWarning.ConstData()), c.bWarned ? 1 : 0);
    ASSERT_NE(pen->en_pmch, nullptr);
    ASSERT_EQ(pen->en_pmch->GetPartCount(), 1);
    EXPECT_EQ(dynamic_cast<CModelHull *>(HullOf(pen)) != nullptr, !c.bDefault);
    EXPECT_EQ(CategoryOf(pen), IDENT("touchfieldplayersonly"));
    // The fields without "Default" stay for the part below, which picks one of them by its
    // position in the list.
    if (c.bDefault) pen->Delete();
  }

  // The last one without "Default" that warned: a player walking through
  // its side touches the triangles and enters.
  CVQ1TouchFieldEntity *pen = dynamic_cast<CVQ1TouchFieldEntity *>(tft_ahen[tft_ahen.size() - 4].Get());
  ASSERT_NE(pen, nullptr);
  for (size_t i = tft_ahen.size() - 3; i < tft_ahen.size() - 1; i++) {
    if (CEntity *penOther = tft_ahen[i].Get()) penOther->Delete();
  }
  CPlayerPuppetEntity *ppup = Player();
  const FLOAT fY = ppup->GetPlacement().v.y;
  tf_prec->tr_aiEvents.clear();
  Walk(ppup, Vector3f(4, fY, 2), Vector3f(tft_vField.x, fY, 2), 0.25f);
  Ticks(2);
  ASSERT_FALSE(tf_prec->tr_aiEvents.empty());
  // Only the first event is fixed. The hull is a shell of triangles, so what follows once the
  // player is inside is left open.
  EXPECT_EQ(tf_prec->tr_aiEvents[0], EEID_START);
}

TEST_F(TouchField, ItsRecordGivesTheEditorItsModelBoxAndTheMeshEditor) {
  CVQ1TouchFieldProperties *ptfp = NewFieldProperties(tft_vField, Vector3f(2, 4, 6));
  const Box3f box = ptfp->GetEditorBox();
  // The box is relative to the field's own origin: half of (2, 4, 6) to each side, without the
  // placement at tft_vField.
  EXPECT_EQ(box, Box3f(-1, -2, -3, 1, 2, 3));
  CVQ1TouchFieldEntity *pen = NewField(ptfp);
  EXPECT_EQ(ptfp->GetEntityModelRenderable(), pen->en_pre);
  ASSERT_NE(pen->en_pre, nullptr);
  EXPECT_EQ(pen->en_pre->GetModelConfiguration(), ptfp->ep_pmcModel.Get());
  EXPECT_EQ(pen->GetPlacement().v, tft_vField);
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(HullOf(pen)->GetAbsolutePlacement().v, Vector3f(1, 2, 3));

  // Without a model: the empty box, and a new empty model at creation.
  CVQ1TouchFieldProperties *ptfpEmpty = NewFieldProperties(tft_vField, tft_vFieldSize);
  ptfpEmpty->ep_pmcModel = nullptr;
  const Box3f boxEmpty = ptfpEmpty->GetEditorBox();
  // An empty box has its minimum above its maximum, so joining it with any real box gives that
  // box.
  EXPECT_EQ(boxEmpty, Box3f(3e38f, 3e38f, 3e38f, -3e38f, -3e38f, -3e38f));
  CVQ1TouchFieldEntity *penEmpty = NewField(ptfpEmpty);
  ASSERT_NE(ptfpEmpty->ep_pmcModel.Get(), nullptr);
  EXPECT_EQ(mdlGetMeshCount(ptfpEmpty->ep_pmcModel.Get()), 1);
  EXPECT_EQ(penEmpty->en_pre->GetModelConfiguration(), ptfpEmpty->ep_pmcModel.Get());

  EXPECT_TRUE(ptfp->IsModelHolder_EDT());
  CString strLabel, strCommand;
  CVariantList vl;
  EXPECT_TRUE(ptfp->GetExecutionCommand_EDT(strCommand, vl));
  EXPECT_EQ(strCommand, CString("Command.SwitchToEditor"));
  ASSERT_EQ(vl.vl_avnt.Count(), 1);
  EXPECT_EQ(vl.vl_avnt[0], CVariant::FromString("Mesh editor"));
  // Cleared so that the next check proves the context command fills it anew. The variant list is
  // passed on as it is, and its count of 1 shows that the call replaces the old entry.
  strCommand = CString();
  EXPECT_TRUE(ptfp->GetContextCommands_EDT(0, strLabel, strCommand, vl));
  EXPECT_EQ(strLabel, CString("Switch to mesh editor"));
  EXPECT_EQ(strCommand, CString("Command.SwitchToEditor"));
  ASSERT_EQ(vl.vl_avnt.Count(), 1);
  EXPECT_EQ(vl.vl_avnt[0], CVariant::FromString("Mesh editor"));
  // There is a single context command, at index 0; other indices, negative ones included, are
  // refused.
  for (INDEX i : {1, -1, 7}) EXPECT_FALSE(ptfp->GetContextCommands_EDT(i, strLabel, strCommand, vl));
  EXPECT_FALSE(ptfp->ScriptGetExecutionCommand(nullptr, &vl));
  EXPECT_FALSE(ptfp->ScriptGetContextCommands(0, &strLabel, nullptr, &vl));
}

TEST_F(TouchField, ReadValuesItCannotUseTakeSafeOnes) {
  // The warnings are counted exactly below, so reports left by earlier tests must not play a part.
  // The call at the end does the same for later tests.
  gmForgetValueRepairReports();
  CVQ1TouchFieldProperties *ptfp = NewFieldProperties(tft_vField, tft_vFieldSize);
  ptfp->ep_fExitCheckTime = std::numeric_limits<FLOAT>::quiet_NaN();
  // 13 and -1 lie on either side of the event type's values, so both ends of the range check are
  // tried.
  ptfp->ep_eetEnter = (EventEType)13;
  ptfp->ep_eetExit = (EventEType)-1;
  CLogLines ll;
  ptfp->mdPostRead();
  EXPECT_EQ(ptfp->ep_fExitCheckTime, 0.0f);
  EXPECT_EQ(ptfp->ep_eetEnter, EET_IGNORE);
  EXPECT_EQ(ptfp->ep_eetExit, EET_IGNORE);
  EXPECT_EQ(ll.Count(LL_WARNING, "ep_fExitCheckTime"), 1);
  EXPECT_EQ(ll.Count(LL_WARNING, "ep_eetEnter"), 1);
  CVQ1TouchFieldEntity *pen = NewField(ptfp);
  // The field was made from repaired properties, so its own members are spoiled directly. Two
  // touched lists exist, and an index of 5 must come back as 0 before anything uses it to pick
  // one.
  pen->en_eetEnter = (EventEType)99;
  pen->en_iActiveTouchedEntitiesArray = 5;
  pen->mdPostRead();
  EXPECT_EQ(pen->en_eetEnter, EET_IGNORE);
  EXPECT_EQ(pen->en_iActiveTouchedEntitiesArray, 0);
  gmForgetValueRepairReports();
}

// A loaded level has no placed records to make the field from: its file
// keeps the field's model and mechanism, whose hull the domain lists.
TEST_F(TouchField, AWorldsFileKeepsItsModelAndMechanism) {
  CVQ1TouchFieldEntity *pen = NewField(NewFieldProperties(tft_vField, tft_vFieldSize));
  ASSERT_NE(pen->en_pmch, nullptr);
  ASSERT_NE(pen->en_pre, nullptr);
  // The box model's part has no body, so its aspect is the hull itself.
  CHull *phu = dynamic_cast<CHull *>(pen->en_pmch->GetPartAspect(0));
  ASSERT_NE(phu, nullptr);
  EXPECT_FALSE(phyIsMechanismLeftOutOfFiles(pen->en_pmch));
  CObjectGraphContext *pogc = mdCreateWriteContext();
  // The walk starts from the world alone. The mechanism, renderable and hull are found only if
  // they can be reached from it through what gets written, and FindObject then gives an index of 0
  // or more.
  mdAddObjectGraphRoot(pogc, mdTypeOf<CWorld>(), wldGetCurrentWorld(), 0);
  CExceptionContext ec;
  mdWalkObjectGraph_t(ec, pogc);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_GE(pogc->FindObject(mdTypeOf<CMechanism>(), pen->en_pmch), 0);
  EXPECT_GE(pogc->FindObject(pen->en_pre->mdGetDataType(), pen->en_pre), 0);
  EXPECT_GE(pogc->FindObject(phu->mdGetDataType(), phu), 0);
  mdFreeObjectGraphContext(pogc);
}

}  // namespace
