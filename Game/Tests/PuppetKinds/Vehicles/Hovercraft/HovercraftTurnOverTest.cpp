// A hovercraft turning over: its flags from the placement before the
// puppet's step, its riders thrown out once as it turns onto its back, a
// network client's copy flipped to lie as the server's does; and its
// life: what resetting sets, what reading repairs, its queries and its
// character variant.
#include "Game/Tests/PuppetKinds/Vehicles/Hovercraft/HovercraftWorld.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/Project/ProjectEntityClasses.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Network/NetworkState.h"
#include <cmath>
#include <limits>
#include <string>

namespace {

// A rider that counts its falls out of a ride.
class CHutRider : public CPuppetEntity {
public:
  INDEX hr_ctFalls = 0;
  CDataType *mdGetDataType(void) const override;
  // Counts first and then lets the base class do the real work, so a test can check both the
  // number of falls and that the rider has left the ride.
  void FallOutFromTheRide(void) override {
    hr_ctFalls++;
    CPuppetEntity::FallOutFromTheRide();
  }
};
CDataType *CHutRider::mdGetDataType(void) const { return mdTypeOf<CHutRider>(); }

// A hovercraft whose shooter was made for a weapon.
class CHutArmedHovercraft : public CHovercraftPuppetEntity {
public:
  CDataType *mdGetDataType(void) const override;
  void CreateShooter(void) override {
    // The base class has to create the shooter first, as there is nothing to mark before that. The
    // weapon set here must be gone again once the craft is complete, which
    // ItsShotsArePutDownToNoWeapon checks.
    CHovercraftPuppetEntity::CreateShooter();
    if (CShooterEntity *pshe = dynamic_cast<CShooterEntity *>(en_henShooter.Get())) {
      pshe->en_idDamageInflictorWeapon = IDENT("Cannon");
    }
  }
};
CDataType *CHutArmedHovercraft::mdGetDataType(void) const { return mdTypeOf<CHutArmedHovercraft>(); }

constexpr SDeclRecord _adrHovercraftTurnOverTest[] = {
  mdStruct<CHutRider>("CHutRider").Base("CPuppetEntity"),
  mdStruct<CHutArmedHovercraft>("CHutArmedHovercraft").Base("CHovercraftPuppetEntity"),
};

// Half a turn about z sends the up axis to -y and leaves the z axis alone, so the craft lies on
// its back with its heading unchanged.
const Quaternion HUT_ON_ITS_BACK(0, 0, 1, 0);

class HovercraftTurnOver : public HovercraftWorldFixture {
protected:
  CHovercraftPuppetEntity *ht_pen = nullptr;
  SNetworkState ht_nsSaved;
  Ptr<CModelConfiguration> ht_pmcRider;

  void SetUp(void) override {
    HovercraftWorldFixture::SetUp();
    // The module may be declared already by an earlier test in the same run; then only its blocks
    // are declared again.
    if (modFindModule("HovercraftTurnOverTest") == nullptr) mdDeclareModule("HovercraftTurnOverTest");
    else mdDeclareModuleBlocks("HovercraftTurnOverTest");
    ht_nsSaved = netGetState();
    ht_pmcRider = lcpBoxModel();
    // The seats must be in the parameters before riders register, and their names must match those
    // given to NewRiderOn.
    for (const char *strSeat : {"Driver", "Gunner"}) hwf_phpp->pp_csoSeats.Push().psd_idSeatName = IDENT(strSeat);
    ht_pen = NewHovercraft(NewHovercraftProperties(Vector3f(0, HWF_HOVER_HEIGHT, 0)));
    ASSERT_NE(JointOf(ht_pen), nullptr);
  }
  void TearDown(void) override {
    // Undoes BeClient, so the tests that run afterwards don't find themselves on a client.
    netSetState(ht_nsSaved);
    HovercraftWorldFixture::TearDown();
    // Released only after the base fixture's teardown, since the riders are built from this model.
    ht_pmcRider = nullptr;
  }
  static void BeClient(void) {
    SNetworkState ns;
    ns.ns_bInterface = TRUE;
    ns.ns_bConnectedClient = TRUE;
    netSetState(ns);
  }
  // Puts a living rider in the seat without any boarding: it registers, is set to riding, and then
  // both sides step their riders, first the rider and then the craft. Afterwards the craft lists
  // it in en_eaRiders.
  CHutRider *NewRiderOn(const char *strSeat) {
    CPuppetProperties *ppr = NewWalkerProperties(Vector3f(3, 0, 0));
    ppr->ep_pmcInstanceModel = ht_pmcRider;
    CHutRider *pen = CreateOf<CHutRider>(ppr);
    pen->en_pnfNetFlags |= PNF_ALIVE;
    pen->RegisterOnRide(ht_pen, IDENT(strSeat), 0);
    pen->SetRiding();
    pen->StepRiders();
    ht_pen->StepRiders();
    return pen;
  }
  // Turns the craft where it stands. The flags don't follow until the next OnStep, so tests call
  // that before they read them.
  void Lie(const Quaternion &q) {
    const QuatVect qv = ht_pen->GetPlacement();
    ht_pen->SetPlacement(QuatVect(q, qv.v));
  }
  BOOL LocalUpsideDown(void) const { return (ht_pen->en_plfLocalFlags & PLF_UPSIDEDOWN) != 0; }
  // The flag that is sent over the network. OnStep sets it along with the local one, except on a
  // client, where it keeps what the server said.
  BOOL NetUpsideDown(void) const { return (ht_pen->en_pnfNetFlags & PNF_UPSIDEDOWN) != 0; }
};

TEST_F(HovercraftTurnOver, TurningOntoItsBackThrowsEveryRiderOutOnce) {
  CHutRider *penDriver = NewRiderOn("Driver");
  CHutRider *penGunner = NewRiderOn("Gunner");
  ASSERT_EQ(ht_pen->en_eaRiders.Count(), 2);
  // A first step while upright fixes the starting state, so the fall below comes from the change
  // and not from the first look at the craft.
  ht_pen->OnStep();
  EXPECT_FALSE(LocalUpsideDown());
  EXPECT_EQ(penDriver->hr_ctFalls, 0);

  Lie(HUT_ON_ITS_BACK);
  ht_pen->OnStep();
  EXPECT_TRUE(LocalUpsideDown());
  EXPECT_TRUE(NetUpsideDown());
  for (CHutRider *pen : {penDriver, penGunner}) {
    EXPECT_EQ(pen->hr_ctFalls, 1);
    EXPECT_EQ(pen->en_henRide.Get(), nullptr);
    EXPECT_EQ(pen->en_rsRidingState, RS_NOT_RIDING);
  }
  // Lying on its back is no new turn: a rider who gets on stays.
  CHutRider *penLate = NewRiderOn("Driver");
  ht_pen->OnStep();
  EXPECT_EQ(penLate->hr_ctFalls, 0);
  EXPECT_EQ(penDriver->hr_ctFalls, 1);

  // Upright again, then over once more.
  Lie(Quaternion::Identity());
  ht_pen->OnStep();
  EXPECT_FALSE(LocalUpsideDown());
  EXPECT_FALSE(NetUpsideDown());
  // Turning back upright is a change as well, but it throws nobody out.
  EXPECT_EQ(penLate->hr_ctFalls, 0);
  Lie(HUT_ON_ITS_BACK);
  ht_pen->OnStep();
  EXPECT_EQ(penLate->hr_ctFalls, 1);
  EXPECT_EQ(ht_pen->en_eaRiders.Count(), 0);
}

TEST_F(HovercraftTurnOver, OnAClientOnlyTheLocalFlagFollowsAndNobodyFallsOut) {
  CHutRider *penDriver = NewRiderOn("Driver");
  // Becomes a client only after the rider is seated, so that boarding runs under the usual network
  // state.
  BeClient();
  Lie(HUT_ON_ITS_BACK);
  ht_pen->OnStep();
  EXPECT_TRUE(LocalUpsideDown());
  EXPECT_FALSE(NetUpsideDown());
  EXPECT_EQ(penDriver->hr_ctFalls, 0);
  EXPECT_EQ(penDriver->en_henRide.Get(), ht_pen);
}

// A received state is compared with the local flag, and the craft is turned over only where the
// two differ. The four cases cover each pairing: two that must turn and two that must stay as they
// are.
TEST_F(HovercraftTurnOver, AClientsCopyIsTurnedOverToLieAsTheServersDoes) {
  BeClient();
  const struct {
    const char *strCase;
    Quaternion qHere;
    BOOL bServerUpsideDown;
    FLOAT fUpAfter;  // y of the up axis
  } aCases[] = {
    {"upright here, on its back there", Quaternion::Identity(), TRUE, -1.0f},
    {"on its back here, upright there", HUT_ON_ITS_BACK, FALSE, 1.0f},
    {"both upright", Quaternion::Identity(), FALSE, 1.0f},
    {"both on its back", HUT_ON_ITS_BACK, TRUE, -1.0f},
  };
  for (const auto &c : aCases) {
    Lie(c.qHere);
    ht_pen->OnStep();
    // The z component tells the two attitudes apart: it is 1 on the back and 0 upright. The local
    // flag must be right before the state is applied, hence the OnStep above.
    ASSERT_EQ(LocalUpsideDown(), c.qHere.z != 0.0f) << c.strCase;
    const Vector3f vPosition = ht_pen->GetPlacement().v;
    // A spin other than zero, so that stopping it can be told from leaving it alone.
    ht_pen->en_pbo->bo_vAngVelocity = Vector3f(1, 2, 3);
    if (c.bServerUpsideDown) ht_pen->en_pnfNetFlags |= PNF_UPSIDEDOWN;
    else ht_pen->en_pnfNetFlags &= ~(ULONG)PNF_UPSIDEDOWN;
    ht_pen->ApplyReceivedState(0);
    const QuatVect qv = ht_pen->GetPlacement();
    EXPECT_NEAR(hovUpAxisOf(qv.q).y, c.fUpAfter, 1e-5f) << c.strCase;
    EXPECT_LT(Length(qv.v - vPosition), 1e-4f) << c.strCase;
    EXPECT_EQ(LocalUpsideDown(), c.bServerUpsideDown) << c.strCase;
    // Turned over it stops spinning; left alone it keeps on.
    const BOOL bTurned = (c.qHere.z != 0.0f) != c.bServerUpsideDown;
    // Compares two truths: the spin is zero exactly when the craft was turned over.
    EXPECT_EQ(ht_pen->en_pbo->bo_vAngVelocity == Vector3f(0, 0, 0), bTurned) << c.strCase;
    // Its heading stays: only its banking turns over.
    EXPECT_NEAR(std::fabs(qv.q.Rotate(Vector3f(0, 0, -1)).z), 1.0f, 1e-5f) << c.strCase;
  }
}

TEST_F(HovercraftTurnOver, ResettingForgetsTheLastVelocityAndAllowsAJumpAtOnce) {
  // Each field gets a value that differs from what resetting gives, so a field left out of
  // ResetState would show.
  ht_pen->en_vVelocityLast = Vector3f(1, 2, 3);
  ht_pen->en_tmLastJump = prjGetCurrentTime();
  ht_pen->en_fLastError = 4.0f;
  ht_pen->en_bTouchedFloorOnce = FALSE;
  ht_pen->ResetState();
  EXPECT_EQ(ht_pen->en_vVelocityLast, Vector3f(0, 0, 0));
  // A hundred seconds before time zero, well beyond the default jumping period of 0.5 s, so even
  // at time 0 a jump isn't too soon.
  EXPECT_EQ(ht_pen->en_tmLastJump, Time{-100 * TIM_ONESECOND});
  EXPECT_EQ(ht_pen->en_fLastError, 0.0f);
  EXPECT_TRUE(ht_pen->en_bTouchedFloorOnce);
  // A new one has never jumped.
  CHovercraftPuppetEntity *penNew = memNewTypedObject<CHovercraftPuppetEntity>(mdTypeOf<CHovercraftPuppetEntity>());
  EXPECT_EQ(penNew->en_tmLastJump, Time{0});
  EXPECT_EQ(penNew->en_vVelocityLast, Vector3f(0, 0, 0));
  // Made directly from its type and not through the world, so the test deletes it itself.
  obDeleteObject(penNew);
}

TEST_F(HovercraftTurnOver, ReadValuesThatAreNoNumbersBecomeZero) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  // Repair works on single components: x and z become 0 while the 2 in y stays. Together with the
  // error value that makes three repairs and three warnings.
  ht_pen->en_vVelocityLast = Vector3f(fNaN, 2, std::numeric_limits<FLOAT>::infinity());
  ht_pen->en_fLastError = fNaN;
  CLogLines ll(LL_WARNING);
  ht_pen->mdPostRead();
  EXPECT_EQ(ht_pen->en_vVelocityLast, Vector3f(0, 2, 0));
  EXPECT_EQ(ht_pen->en_fLastError, 0.0f);
  EXPECT_EQ(ll.Take().size(), 3u);
}

TEST_F(HovercraftTurnOver, AnswersItsQueriesFromItsParameters) {
  ht_pen->en_fAccelMultiplier = 2.0f;
  ht_pen->en_fDecelMultiplier = 0.25f;
  hwf_phpp->hpp_fMaxVelForward = 40.0f;
  EXPECT_EQ(ht_pen->GetOwnParamsClassName(), IDENT("CHovercraftPuppetParams"));
  EXPECT_EQ(ht_pen->GetMaxSpeed(), 40.0f);
  // The factors scale the accelerations, 30 * 2 = 60 and 20 * 0.25 = 5, while the maximum speed is
  // the plain parameter, read as it is now.
  EXPECT_EQ(ht_pen->GetMaxAcceleration(), 60.0f);
  EXPECT_EQ(ht_pen->GetMaxDeceleration(), 5.0f);
  EXPECT_TRUE(ht_pen->SlowsDownWhenTurning());
  EXPECT_EQ(ht_pen->GetMaxLocalSpeeds(), Vector3f(0, 0, 0));
  EXPECT_FALSE(ht_pen->IsCharacter());
}

// Drive and steer needs both conditions, a preference for turning and no ability to strafe. If
// either is missing, the wish becomes a desired tempo.
TEST_F(HovercraftTurnOver, AMovementWishDrivesAndSteersOnlyACraftThatTurnsRatherThanStrafes) {
  const struct {
    const char *strCase;
    ULONG ulAbilities;
    BOOL bPrefersTurning;
    EMoveType mt;
  } aCases[] = {
    {"turning", MA_WALK, TRUE, MT_DRIVE_STEER_LOOK},
    {"strafing", MA_WALK | MA_CANSTRAFEH, TRUE, MT_DESIRED_TEMPO_LOOK},
    {"not preferring turns", MA_WALK, FALSE, MT_DESIRED_TEMPO_LOOK},
  };
  for (const auto &c : aCases) {
    hwf_phpp->pp_maMovingAbilities.ma_maMovingAbilities = (MoveAbilities)c.ulAbilities;
    hwf_phpp->pp_opOperatingParams.op_bPreferesTurningControl = c.bPrefersTurning;
    // Cleared for each case, so a move type left by the case before can't pass for this one's
    // result.
    ht_pen->en_mtMoveType = MT_NONE;
    ht_pen->ApplyOperatorMove(Vector3f(0.2f, 0, 0), Vector3f(1, 0, -1), Vector3f(3, 0, -4));
    EXPECT_EQ(ht_pen->en_mtMoveType, c.mt) << c.strCase;
  }
}

TEST_F(HovercraftTurnOver, ItsShotsArePutDownToNoWeapon) {
  // Stands 6 m beside the fixture's own craft; with hulls 2 m wide they don't touch.
  CHutArmedHovercraft *pen = NewHovercraft<CHutArmedHovercraft>(NewHovercraftProperties(Vector3f(6, 1, 0)));
  CShooterEntity *pshe = dynamic_cast<CShooterEntity *>(pen->en_henShooter.Get());
  ASSERT_NE(pshe, nullptr);
  EXPECT_TRUE(pshe->en_idDamageInflictorWeapon.IsEmpty());
}

TEST_F(HovercraftTurnOver, OnlyTheCharacterVariantIsACharacter) {
  CHovercraftCharacterEntity *pen = NewHovercraft<CHovercraftCharacterEntity>(
    NewHovercraftProperties<CHovercraftCharacterProperties>(Vector3f(6, 1, 0)));
  EXPECT_TRUE(pen->IsCharacter());
  ASSERT_NE(JointOf(pen), nullptr);
  for (CDataType *pdt : {mdTypeOf<CHovercraftCharacterEntity>(), mdTypeOf<CHovercraftCharacterProperties>()}) {
    EXPECT_EQ(static_cast<CDataType_Struct *>(pdt)->dtst_idDisplayName, IDENT("Hovercraft character"));
  }
  // Levels place both classes with the properties their names lead to.
  INDEX ctRows = 0;
  const SProjectEntityClassRow *aecr = prjGetEntityClassRows(ctRows);
  INDEX ctHovercraft = 0;
  for (INDEX i = 0; i < ctRows; i++) {
    const std::string strEntity = aecr[i].ecr_strEntity;
    if (strEntity != "CHovercraftPuppetEntity" && strEntity != "CHovercraftCharacterEntity") continue;
    ctHovercraft++;
    EXPECT_NE(mdFindDataTypeByName(strEntity.c_str()), nullptr) << strEntity;
    // The properties type is looked up by the name the row leads to, so a wrong name shows up here
    // as null.
    EXPECT_NE(mdFindDataTypeByName(prjGetEntityClassPropertiesType(aecr[i]).ConstData()), nullptr) << strEntity;
  }
  // Without this count a class missing from the rows would go unnoticed, as the loop would simply
  // skip its checks.
  EXPECT_EQ(ctHovercraft, 2);
}

}  // namespace
// Carries the module name that SetUp passes to mdFindModule and mdDeclareModule; the two must stay
// the same for the test classes to be declared.
MD_DECLARE_BLOCK("HovercraftTurnOverTest", "HovercraftTurnOverTest", _adrHovercraftTurnOverTest);
