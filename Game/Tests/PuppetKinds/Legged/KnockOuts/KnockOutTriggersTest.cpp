// What asks a legged puppet for a knock-out: kicks, accumulated damage and
// scripts, and the requests it refuses.
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Network/NetFunctionCaller.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>

namespace {

// Sends a legged puppet kicks, damage, scripted knock-outs and direct requests, and reads whether
// en_bAutoStartKnockOut was raised. Nothing here runs the knock-out itself, so the flag stays up
// and each case clears it first. State, accumulated damage and the time of the last knock-out are
// written by hand, and the clock moves only when a test moves it. The last test leaves knock-outs
// aside and checks who may make a client play the wound sound.
class KnockOutTriggers : public GameTypesFixture {
protected:
  CFixedTimeGame *kt_pgame = nullptr;
  CProjectInstance *kt_ppiSaved = nullptr;
  CLeggedPuppetEntity *kt_pen = nullptr;
  CLeggedPuppetParams *kt_plpp = nullptr;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    kt_ppiSaved = prjGetProjectInstance();
    kt_pgame = new CFixedTimeGame;
    prjSetProjectInstance(kt_pgame);
    // Well past zero, so a time reset to 0 can be told from one set to now.
    kt_pgame->ftg_tmNow = Time{100 * TIM_ONESECOND};
    kt_pen = memNewTypedObject<CLeggedPuppetEntity>(mdTypeOf<CLeggedPuppetEntity>());
    kt_plpp = new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams;
    // The cases sit right at these two limits, 50 for a kick and 30 for damage, and both have to
    // be exceeded.
    kt_plpp->lpp_kopKnockOutParams.kop_slKOKickImpulse = 50;
    kt_plpp->lpp_kopKnockOutParams.kop_slKODamage = 30;
    kt_pen->en_pppPuppetParams = kt_plpp;
  }
  void TearDown(void) override {
    obDeleteObject(kt_pen);
    // Puts the global project instance back before the game it pointed to is deleted.
    prjSetProjectInstance(kt_ppiSaved);
    delete kt_pgame;
    GameTypesFixture::TearDown();
  }
  void Later(FLOAT fSeconds) { kt_pgame->ftg_tmNow = kt_pgame->ftg_tmNow + simSecondsToTime(fSeconds); }
};

TEST_F(KnockOutTriggers, HardKicksKnockOutAndEveryKickLiftsTheBody) {
  // The length of the impulse counts, not its direction: (30, 0, 40) has length 50 and only
  // reaches the limit, while 60 straight down exceeds it. With kop_bCanBeInKO off, even 60 asks
  // for nothing.
  const struct {
    Vector3f vImpulse;
    BOOL bCanBeInKO, bKnockOut;
  } aCases[] = {
    {Vector3f(0, 0, 0), TRUE, FALSE},     {Vector3f(30, 0, 40), TRUE, FALSE}, {Vector3f(0, 51, 0), TRUE, TRUE},
    {Vector3f(0, -60, 0), TRUE, TRUE},    {Vector3f(0, 60, 0), FALSE, FALSE},
  };
  for (const auto &c : aCases) {
    kt_pen->en_bAutoStartKnockOut = FALSE;
    kt_pen->en_bKickedThisFrame = FALSE;
    kt_plpp->lpp_kopKnockOutParams.kop_bCanBeInKO = c.bCanBeInKO;
    kt_pen->OnKicked(c.vImpulse);
    // Set by every kick, even one of zero length or one on a puppet that can't be knocked out.
    EXPECT_TRUE(kt_pen->en_bKickedThisFrame);
    EXPECT_EQ(kt_pen->en_bAutoStartKnockOut, c.bKnockOut) << c.vImpulse.x << "," << c.vImpulse.y << "," << c.vImpulse.z;
  }
}

TEST_F(KnockOutTriggers, DamageAboveTheLimitKnocksOut) {
  const struct {
    SLONG slAccu;
    BOOL bKnockOut;
  } aCases[] = {{29, FALSE}, {30, FALSE}, {31, TRUE}, {1000000, TRUE}};
  for (const auto &c : aCases) {
    kt_pen->en_bAutoStartKnockOut = FALSE;
    kt_pen->en_slAccuDamage = c.slAccu;
    // The accumulated sum decides, not the damage of this call. The 1 passed here isn't added to
    // it, or the case of 30 would reach 31 and knock out.
    kt_pen->OnDamageReceived(Handle<CEntity>(), 1);
    EXPECT_EQ(kt_pen->en_bAutoStartKnockOut, c.bKnockOut) << c.slAccu;
  }
  // Already lying, more damage asks for nothing.
  kt_pen->en_bAutoStartKnockOut = FALSE;
  kt_pen->en_psState = LPS_KNOCK_OUT;
  // The sum is still 1000000 from the last case, so only the state can hold the request back.
  kt_pen->OnDamageReceived(Handle<CEntity>(), 1);
  EXPECT_FALSE(kt_pen->en_bAutoStartKnockOut);
}

TEST_F(KnockOutTriggers, RequestsAreRefusedWhileFrozenKnockedOutOrTooSoon) {
  // A dead puppet in LPS_KNOCK_OUT may still ask, but one already in LPS_LETHAL_KNOCK_OUT may not.
  // After a knock-out, 0.2 s is too soon and exactly 0.25 s is enough.
  const struct {
    const char *strCase;
    PuppetState ps;
    BOOL bAlive;
    FLOAT fSinceLast;
    BOOL bAccepted;
  } aCases[] = {
    {"standing", PS_DEFAULT, TRUE, 10.0f, TRUE},
    {"frozen", PS_FROZEN, TRUE, 10.0f, FALSE},
    {"knocked out", LPS_KNOCK_OUT, TRUE, 10.0f, FALSE},
    {"dead in a living knock-out", LPS_KNOCK_OUT, FALSE, 10.0f, TRUE},
    {"dead and lying", LPS_LETHAL_KNOCK_OUT, FALSE, 10.0f, FALSE},
    {"just up again", PS_DEFAULT, TRUE, 0.2f, FALSE},
    {"a quarter second after", PS_DEFAULT, TRUE, 0.25f, TRUE},
  };
  for (const auto &c : aCases) {
    kt_pen->en_bAutoStartKnockOut = FALSE;
    kt_pen->en_psState = c.ps;
    kt_pen->en_pnfNetFlags = c.bAlive ? (ULONG)PNF_ALIVE : 0UL;
    // The last knock-out is set to now and the clock then moved on, so the gap is the case's own
    // whatever time earlier cases used up.
    kt_pen->en_tmLastKO = prjGetCurrentTime();
    Later(c.fSinceLast);
    kt_pen->RequestKnockOut();
    EXPECT_EQ(kt_pen->en_bAutoStartKnockOut, c.bAccepted) << c.strCase;
  }
}

TEST_F(KnockOutTriggers, ScriptsKnockOutWhateverNumbersTheyGive) {
  const FLOAT afNumbers[][3] = {{0, 0, 0}, {1e9f, -90, 720}, {-5, NAN, INFINITY}};
  for (INDEX iAbs = 0; iAbs < 2; iAbs++) {
    for (const auto &af : afNumbers) {
      kt_pen->en_bAutoStartKnockOut = FALSE;
      // Cleared so the check below proves that this call wrote the time; the clock stands still
      // between the cases.
      kt_pen->en_tmLastDamage = Time{0};
      if (iAbs) kt_pen->KnockOutAbs(af[0], af[1], af[2]);
      else kt_pen->KnockOutRel(af[0], af[1], af[2]);
      EXPECT_TRUE(kt_pen->en_bAutoStartKnockOut);
      EXPECT_EQ(kt_pen->en_tmLastDamage, prjGetCurrentTime());
    }
  }
}

// A legged puppet that counts how often it looks for its wound sound.
class CWoundedPuppet : public CLeggedPuppetEntity {
public:
  // The count stands for playing: the null returned below gives no sound, but the lookup shows
  // that PlayWoundSound got past its check of the caller.
  INDEX wp_ctSoundLookups = 0;
  CModelConfiguration *GetSoundScheme(void) override {
    wp_ctSoundLookups++;
    return nullptr;
  }
};

TEST_F(KnockOutTriggers, AClientPlaysTheWoundSoundOnlyWhenTheServerSendsIt) {
  // The network state and the function caller are shared beyond this test, so both are put back at
  // the end.
  const SNetworkState nsSaved = netGetState();
  CNetFunctionCaller &nfc = netGetFunctionCaller();
  const struct {
    const char *strCase;
    BOOL bAuthority, bReceived;
    INDEX iSender;
    // A sender of -1 is the server and 2 is another client. The first case also has -1, but no
    // received call is running, so it must stay silent.
    INDEX ctPlayed;
  } aCases[] = {
    {"a client calling it itself", FALSE, FALSE, -1, 0},
    {"a client hearing it from the server", FALSE, TRUE, -1, 1},
    {"a client hearing it from another client", FALSE, TRUE, 2, 0},
  };
  CWoundedPuppet *pen = memNewTypedObject<CWoundedPuppet>(mdTypeOf<CLeggedPuppetEntity>());
  for (const auto &c : aCases) {
    SNetworkState ns;
    ns.ns_bInterface = TRUE;
    ns.ns_bConnectedClient = !c.bAuthority;
    ns.ns_bAuthority = c.bAuthority;
    netSetState(ns);
    nfc.nfc_bExecutingReceivedCall = c.bReceived;
    nfc.nfc_iSenderClient = c.iSender;
    pen->wp_ctSoundLookups = 0;
    pen->PlayWoundSound();
    EXPECT_EQ(pen->wp_ctSoundLookups, c.ctPlayed) << c.strCase;
  }
  nfc.nfc_bExecutingReceivedCall = FALSE;
  nfc.nfc_iSenderClient = -1;
  netSetState(nsSaved);
  // This puppet is the test's own; the fixture's TearDown deletes only kt_pen.
  obDeleteObject(pen);
}

}  // namespace
