// An operated puppet's drive and look: which way the operator's wishes go,
// what a client's drive call may change, and the look target seen from the
// puppet.

#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Network/NetFunctionCaller.h"
#include <cmath>
#include <limits>

namespace {

// Checks where an operated puppet's drive and look end up, using a subclass that counts two routes
// and still runs the base code behind them. ApplyOperatorMove picks between sending the drive and
// setting a tempo, and SetDriveSteerRatioAndLookDir takes a drive in. Whether that drive counts as
// a client's depends on the global net function caller, which the tests set by hand and TearDown
// resets. The puppet is reused within a test, so the loops reset its state before each case.
class CDrivePuppet : public CPuppetEntity {
public:
  BOOL dp_bThirdPerson = FALSE;
  INDEX dp_ctSends = 0;
  INDEX dp_ctTempos = 0;
  BOOL UsesThirdPersonView(void) override { return dp_bThirdPerson; }
  // Counted and then passed on, so the look still changes and can be checked along with the route.
  void SendDriveSteerAndLook(const Vector3f &vDriveSteer, const Vector3f &vLook) override {
    dp_ctSends++;
    CPuppetEntity::SendDriveSteerAndLook(vDriveSteer, vLook);
  }
  void SetDesiredTempoAndLookDir(const Vector3f &vTempo, const Vector3f &vLook) override {
    dp_ctTempos++;
    CPuppetEntity::SetDesiredTempoAndLookDir(vTempo, vLook);
  }
};

class PuppetOperatorDrive : public GameTypesFixture {
protected:
  CFixedTimeGame *od_pgame = nullptr;
  CProjectInstance *od_ppiSaved = nullptr;
  CDrivePuppet *od_pen = nullptr;
  CDrivePuppet *od_penTarget = nullptr;
  CPlayerBrainEntity *od_pbr = nullptr;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    od_ppiSaved = prjGetProjectInstance();
    od_pgame = new CFixedTimeGame;
    prjSetProjectInstance(od_pgame);
    od_pen = memNewTypedObject<CDrivePuppet>(mdTypeOf<CPuppetEntity>());
    od_penTarget = memNewTypedObject<CDrivePuppet>(mdTypeOf<CPuppetEntity>());
    od_pbr = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
    // The number a received call's sender is compared with: a drive from client 2 is the
    // operator's own, one from client 3 is not.
    od_pbr->en_iPlayer = 2;
    od_pbr->en_henPuppet = od_pen;
    od_pen->en_henOperator = od_pbr;
  }
  void TearDown(void) override {
    // The caller outlives the test. If the flag stayed set, a direct call in a later test would be
    // taken for one received from a client.
    netGetFunctionCaller().nfc_bExecutingReceivedCall = FALSE;
    netGetFunctionCaller().nfc_iSenderClient = -1;
    obDeleteObject(od_pen);
    obDeleteObject(od_penTarget);
    obDeleteObject(od_pbr);
    prjSetProjectInstance(od_ppiSaved);
    delete od_pgame;
  }
};

TEST_F(PuppetOperatorDrive, TurningControlSendsTheDriveOnlyFromAThirdPersonView) {
  const struct {
    BOOL bThirdPerson;
    BOOL bParams;
    BOOL bPrefersTurning;
    INDEX ctSends;
  } aCases[] = {
    {TRUE, TRUE, TRUE, 1}, {FALSE, TRUE, TRUE, 0}, {TRUE, TRUE, FALSE, 0}, {TRUE, FALSE, TRUE, 0},
  };
  for (const auto &c : aCases) {
    od_pen->dp_bThirdPerson = c.bThirdPerson;
    // Dropped first, so that a case without parameters does not inherit those of the case before.
    od_pen->en_pppPuppetParams = nullptr;
    if (c.bParams) {
      od_pen->en_pppPuppetParams = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
      od_pen->en_pppPuppetParams->pp_opOperatingParams.op_bPreferesTurningControl = c.bPrefersTurning;
    }
    od_pen->dp_ctSends = 0;
    od_pen->dp_ctTempos = 0;
    // Drive and tempo are the same vector here, so the counters, not the values, show which route
    // was taken.
    od_pen->ApplyOperatorMove(Vector3f(0.5f, 0, 0), Vector3f(0, 0, -1), Vector3f(0, 0, -1));
    EXPECT_EQ(od_pen->dp_ctSends, c.ctSends) << c.bThirdPerson << c.bParams << c.bPrefersTurning;
    // Exactly one route runs for each move: no send means one tempo, and one send means none. The
    // look must arrive by either.
    EXPECT_EQ(od_pen->dp_ctTempos, 1 - c.ctSends);
    EXPECT_EQ(od_pen->GetDesiredLookDirEul().x, 0.5f);
  }
}

TEST_F(PuppetOperatorDrive, OnTheServerSendingTheDriveOnlyTurnsTheLook) {
  // Kept for comparison, since the drive of (1, 0, 1) sent below must change neither the tempo nor
  // the move type.
  const Vector3f vTempoBefore = od_pen->en_vDesiredTempoAbs;
  const EMoveType mtBefore = od_pen->en_mtMoveType;
  od_pen->SendDriveSteerAndLook(Vector3f(1, 0, 1), Vector3f(0.25f, 0.1f, 0));
  EXPECT_EQ(od_pen->GetDesiredLookDirEul().x, 0.25f);
  EXPECT_EQ(od_pen->en_vDesiredTempoAbs, vTempoBefore);
  EXPECT_EQ(od_pen->en_mtMoveType, mtBefore);
}

TEST_F(PuppetOperatorDrive, AReceivedDriveIsTakenOnlyFromTheOperatorsClientWithinBounds) {
  // Neither value can be clamped to something useful, so one of them in the drive or the look
  // makes the puppet refuse the whole call.
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const struct {
    const char *strCase;
    INDEX iSender;
    BOOL bOperated;
    // A client's drive is clamped per axis, not by length: (7, -3, 1e30) becomes (1, -1, 1).
    // Finite values are never refused for their size.
    Vector3f vDrive;
    Vector3f vLook;
    BOOL bTaken;
    Vector3f vTempo;
  } aCases[] = {
    {"own", 2, TRUE, Vector3f(0.5f, 0, -1), Vector3f(1, 0, 0), TRUE, Vector3f(0.5f, 0, -1)},
    {"clamped", 2, TRUE, Vector3f(7, -3, 1e30f), Vector3f(1, 0, 0), TRUE, Vector3f(1, -1, 1)},
    {"other client", 3, TRUE, Vector3f(0.5f, 0, 0), Vector3f(1, 0, 0), FALSE, Vector3f(0, 0, 0)},
    {"not operated", 2, FALSE, Vector3f(0.5f, 0, 0), Vector3f(1, 0, 0), FALSE, Vector3f(0, 0, 0)},
    {"infinite drive", 2, TRUE, Vector3f(fInf, 0, 0), Vector3f(1, 0, 0), FALSE, Vector3f(0, 0, 0)},
    {"undefined look", 2, TRUE, Vector3f(0, 0, 0), Vector3f(0, fNaN, 0), FALSE, Vector3f(0, 0, 0)},
  };
  for (const auto &c : aCases) {
    od_pen->en_henOperator = c.bOperated ? od_pbr : nullptr;
    // Tempo, move type and look are all cleared, so a refused drive has to leave zeros and MT_NONE
    // and cannot pass on an earlier case's result.
    od_pen->en_vDesiredTempoAbs = Vector3f(0, 0, 0);
    od_pen->en_mtMoveType = MT_NONE;
    od_pen->SetDesiredLookDirEul(Vector3f(0, 0, 0));
    // Makes the direct call below look like one that arrived from the client in nfc_iSenderClient.
    netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
    netGetFunctionCaller().nfc_iSenderClient = c.iSender;
    od_pen->SetDriveSteerRatioAndLookDir(c.vDrive, c.vLook);
    EXPECT_EQ(od_pen->en_mtMoveType, c.bTaken ? MT_DRIVE_STEER_LOOK : MT_NONE) << c.strCase;
    EXPECT_EQ(od_pen->en_vDesiredTempoAbs, c.vTempo) << c.strCase;
    // The case with the undefined look also passes x = 0, so there the move type is what proves
    // the refusal.
    EXPECT_EQ(od_pen->GetDesiredLookDirEul().x, c.bTaken ? 1.0f : 0.0f) << c.strCase;
  }
}

TEST_F(PuppetOperatorDrive, ThisMachinesOwnDriveIsTakenAsGivenButNeverANonNumber) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const struct {
    const char *strCase;
    BOOL bOperated;
    Vector3f vDrive;
    BOOL bTaken;
  } aCases[] = {
    {"within", TRUE, Vector3f(0.5f, 0, -1), TRUE},
    {"beyond full", TRUE, Vector3f(7, -3, 2), TRUE},
    {"not operated", FALSE, Vector3f(-2, 0, 0.25f), TRUE},
    {"undefined drive", TRUE, Vector3f(fNaN, 0, 0), FALSE},
  };
  for (const auto &c : aCases) {
    od_pen->en_henOperator = c.bOperated ? od_pbr : nullptr;
    od_pen->en_vDesiredTempoAbs = Vector3f(0, 0, 0);
    od_pen->en_mtMoveType = MT_NONE;
    // The receiving flag is off, so the call counts as local: no operator is needed and (7, -3, 2)
    // is stored without clamping.
    od_pen->SetDriveSteerRatioAndLookDir(c.vDrive, Vector3f(0.5f, 0, 0));
    EXPECT_EQ(od_pen->en_mtMoveType, c.bTaken ? MT_DRIVE_STEER_LOOK : MT_NONE) << c.strCase;
    // A refused drive leaves the zero tempo. Comparing with the given drive would fail there
    // anyway, as NaN equals nothing, itself included.
    EXPECT_EQ(od_pen->en_vDesiredTempoAbs, c.bTaken ? c.vDrive : Vector3f(0, 0, 0)) << c.strCase;
  }
}

TEST_F(PuppetOperatorDrive, AcquiringAFoeMarksItAndRearmsTheWound) {
  const struct {
    BOOL bParams;
    SLONG slBefore;
    SLONG slAfter;
  } aCases[] = {{TRUE, 3, 40}, {TRUE, -1, -1}, {FALSE, 3, 3}};
  for (const auto &c : aCases) {
    od_pen->en_pppPuppetParams = nullptr;
    if (c.bParams) {
      od_pen->en_pppPuppetParams = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
      od_pen->en_pppPuppetParams->pp_phpHealth.php_slWoundedDamage = 40;
    }
    // Cleared each round, because a flag left by the round before would satisfy the check below.
    // It has to be set even without parameters.
    od_pen->en_pnfNetFlags &= ~PNF_HAS_FOE;
    // A count of 3 is refilled to the parameters' 40, a negative one stays as it is, and without
    // parameters there is nothing to refill from.
    od_pen->en_slDamageUntilWound = c.slBefore;
    od_pen->OnFoeAcquired();
    EXPECT_TRUE(od_pen->en_pnfNetFlags & PNF_HAS_FOE);
    EXPECT_EQ(od_pen->en_slDamageUntilWound, c.slAfter) << c.slBefore;
  }
}

TEST_F(PuppetOperatorDrive, BaseAimParamsAndModelAngles) {
  // Both start out FALSE, so the TRUE checked below must come from the call.
  BOOL bFirst = FALSE;
  BOOL bSecond = FALSE;
  EXPECT_EQ(od_pen->GetWeaponAimParams(0.3f, bFirst, bSecond), 5.0f);
  EXPECT_TRUE(bFirst && bSecond);
  EXPECT_EQ(od_pen->GetModelAngles(), Vector3f(0, 0, 0));
  EXPECT_EQ(od_pen->GetPlacementCopy().v, od_pen->GetPlacement().v);
}

}  // namespace
