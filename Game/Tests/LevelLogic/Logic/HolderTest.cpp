// The message holder, the voice holder and the music changer: what a
// trigger gives the player who caused it (or the closest one), switching
// them off and on, the voice holder's count of uses, and the music kind a
// changer sets and starts.
#include "Game/Tests/LevelLogic/Logic/HolderTestSupport.h"
#include "Game/LevelLogic/Logic/Holders/VQ1MessageHolderEntity.h"
#include "Game/LevelLogic/Logic/Holders/VQ1MusicChangerEntity.h"
#include "Game/LevelLogic/Logic/Holders/VQ1VoiceHolderEntity.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Network/NetFunctionCaller.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// Tests here swap the network interface, mark a received call and cause value repairs, all of it
// state that outlives a test, so TearDown puts it back before the base fixture goes.
class LogicHolder : public LogicHolderFixture {
protected:
  void TearDown(void) override {
    // A test may hand in a CGitNetwork from its own stack. That object is gone by the time
    // TearDown runs, so the pointer must not stay set.
    netSetNetworkInterface(nullptr);
    netGetFunctionCaller().nfc_bExecutingReceivedCall = FALSE;
    netGetFunctionCaller().nfc_iSenderClient = -1;
    gmForgetValueRepairReports();
    LogicHolderFixture::TearDown();
  }
  // The category has to stay NMC_HINT, because the message test looks the message up in the
  // inventory under that category.
  static Ptr<COrvantaMessageData> NewMessage(void) {
    Ptr<COrvantaMessageData> pnmd(new (mdTypeOf<COrvantaMessageData>()) COrvantaMessageData);
    pnmd->nmd_nmcCategory = NMC_HINT;
    pnmd->nmd_ptrText = new (mdTypeOf<CTextResource>()) CTextResource;
    pnmd->nmd_ptrText->tr_str = "Title\nBody";
    return pnmd;
  }
  // Each holder is placed at (2, 0, 0), which the placement check relies on. A null sound is
  // allowed, and a count of -1 means no limit.
  CVQ1VoiceHolderEntity *NewVoiceHolder(const Ptr<CBaseSound> &pbs, INDEX ctMaxTrigs) {
    CVQ1VoiceHolderProperties *pvhp = NewProperties<CVQ1VoiceHolderProperties>(Vector3f(2, 0, 0));
    pvhp->ep_pbsSound = pbs;
    pvhp->ep_ctMaxTrigs = ctMaxTrigs;
    return NewPlaced<CVQ1VoiceHolderEntity>(pvhp);
  }
  // Whether the player heard the sound since the last call; forgets it.
  static BOOL HeardAndForget(CPlayerPuppetEntity *ppup, CBaseSound *pbs) {
    CSoundSource *pss = ppup->en_hssPlayerQuotes.Get();
    // Heard means that the quotes channel holds this very sound and that an end time was set. The
    // answer is taken before the stop and the reset below, which clear the traces so that the next
    // call speaks only for later triggers.
    const BOOL bHeard = pss != nullptr && pss->ss_pscChannel->sc_pbsPlaying.Get() == pbs &&
                        ppup->en_tmVoiceMessageEnd.value != 0;
    if (pss != nullptr) pss->ss_pscChannel->Stop();
    ppup->en_tmVoiceMessageEnd = Time{0};
    return bHeard;
  }
  CWorldInfoEntity *WorldInfo(void) { return plf_pwie; }
};

}  // namespace

// Walks one holder through a fixed list of events and checks after each whether the message
// arrived. The holder's state carries over from step to step, so the order of the list matters.
TEST_F(LogicHolder, AMessageHolderGivesItsMessageWithFlagOneOnEveryTriggerWhileActive) {
  CPlayerPuppetEntity *ppup = AddLocalPlayer();
  ASSERT_NE(ppup, nullptr);
  CVQ1MessagesHudElement *phe = ppup->en_pheVQ1MessagesHudElement;
  ASSERT_NE(phe, nullptr);
  CVQ1MessageHolderProperties *pmhp = NewProperties<CVQ1MessageHolderProperties>(Vector3f(20, 0, 0));
  const Ptr<COrvantaMessageData> pnmd = NewMessage();
  pmhp->ep_pomdMessage = pnmd;
  CVQ1MessageHolderEntity *pen = NewPlaced<CVQ1MessageHolderEntity>(pmhp);
  EXPECT_EQ(pen->en_fDistance, 2.0f);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);
  auto Given = [&](void) {
    const BOOL bGiven = ppup->en_piPlayerInventory.HasOrvantaMessage(pnmd.Get(), NMC_HINT);
    // Flag 1: announced, not opened afterwards.
    if (bGiven) {
      EXPECT_NE(phe->he_tmAnalyzeEnd.value, 0);
      EXPECT_EQ(phe->he_pnmdOpenAfterAnalyzing.Get(), nullptr);
    }
    // Without this reset the message from step 0 would still be found in the later steps that
    // expect none.
    ppup->en_piPlayerInventory.pi_nmh.Reset();
    phe->he_tmAnalyzeEnd = Time{0};
    return bGiven;
  };
  // The causer is not a player: the closest player gets it.
  CHldDamageRecorder *penOther = NewDamageRecorder(Vector3f(0, 0, 0));
  // After EET_DEACTIVATE a trigger gives nothing and EET_START does not switch the holder back on.
  // EET_ACTIVATE does, but gives nothing by itself; only the trigger after it does.
  const struct {
    EventEType eet;
    BOOL bGiven;
  } aSteps[] = {
    {EET_TRIGGER, TRUE}, {EET_TRIGGER, TRUE}, {EET_DEACTIVATE, FALSE}, {EET_TRIGGER, FALSE},
    {EET_START, FALSE},  {EET_ACTIVATE, FALSE}, {EET_TRIGGER, TRUE},
  };
  for (const auto &s : aSteps) {
    // Even steps are caused by the player and odd ones by the recorder, so step 1 is the one that
    // shows the closest player being served. The index comes from the address of s, which is why
    // the loop must take s by reference.
    Send(pen, s.eet, (&s - aSteps) % 2 == 0 ? static_cast<CEntity *>(ppup) : penOther);
    EXPECT_EQ(Given(), s.bGiven) << (&s - aSteps);
  }
  EXPECT_TRUE(pen->en_bActive);
}

// No player is added, so the message holder's two triggers, with a causer that is no player and
// with none, only have to return. The voice holder's count still goes from 2 to 1 to 0.
TEST_F(LogicHolder, WithoutAPlayerNothingIsGivenAndTheVoiceHolderStillCountsTheUse) {
  CVQ1MessageHolderProperties *pmhp = NewProperties<CVQ1MessageHolderProperties>();
  pmhp->ep_pomdMessage = NewMessage();
  CVQ1MessageHolderEntity *penMessage = NewPlaced<CVQ1MessageHolderEntity>(pmhp);
  CHldDamageRecorder *penCauser = NewDamageRecorder(Vector3f(0, 0, 0));
  Send(penMessage, EET_TRIGGER, penCauser);
  Send(penMessage, EET_TRIGGER);
  const Ptr<CStaticSound> pbs = sndtestStaticSound(1.0f);
  CVQ1VoiceHolderEntity *penVoice = NewVoiceHolder(pbs.Get(), 2);
  Send(penVoice, EET_TRIGGER, penCauser);
  EXPECT_EQ(penVoice->en_ctMaxTrigs, 1);
  Send(penVoice, EET_TRIGGER);
  EXPECT_EQ(penVoice->en_ctMaxTrigs, 0);
}

TEST_F(LogicHolder, AVoiceHolderPlaysForTheSoundsLengthAndASecondAsOftenAsItsCountAllows) {
  CPlayerPuppetEntity *ppup = AddLocalPlayer();
  ASSERT_NE(ppup, nullptr);
  ASSERT_NE(ppup->en_hssPlayerQuotes.Get(), nullptr);
  const Ptr<CStaticSound> pbs = sndtestStaticSound(2.0f);
  // Once by default: used up, it ignores everything, activation included.
  CVQ1VoiceHolderEntity *penOnce = NewVoiceHolder(pbs.Get(), 1);
  Send(penOnce, EET_TRIGGER, ppup);
  // The sound lasts 2 s and one second is added, so the end lies 3 s after the current time.
  EXPECT_NEAR(timToSeconds(ppup->en_tmVoiceMessageEnd - prjGetCurrentTime()), 3.0, 1e-6);
  EXPECT_EQ(ppup->en_hssPlayerQuotes.Get()->ss_pscChannel->sc_ulFlags, (ULONG)SCF_VOICEOVER);
  EXPECT_EQ(ppup->en_strVoiceMessageSubtitle, CString());
  EXPECT_TRUE(HeardAndForget(ppup, pbs.Get()));
  EXPECT_EQ(penOnce->en_ctMaxTrigs, 0);
  Send(penOnce, EET_DEACTIVATE, ppup);
  Send(penOnce, EET_TRIGGER, ppup);
  EXPECT_FALSE(HeardAndForget(ppup, pbs.Get()));
  // Still active although EET_DEACTIVATE was sent: with its count at 0 the holder ignored that
  // event too.
  EXPECT_TRUE(penOnce->en_bActive);
  // Unlimited: every trigger plays, and no count is kept.
  CVQ1VoiceHolderEntity *penAlways = NewVoiceHolder(pbs.Get(), -1);
  for (INDEX i = 0; i < 3; i++) {
    Send(penAlways, EET_TRIGGER);
    EXPECT_TRUE(HeardAndForget(ppup, pbs.Get())) << i;
  }
  EXPECT_EQ(penAlways->en_ctMaxTrigs, -1);
  // Switched off it neither plays nor counts; switched on it plays again.
  CVQ1VoiceHolderEntity *penTwice = NewVoiceHolder(pbs.Get(), 2);
  Send(penTwice, EET_DEACTIVATE);
  Send(penTwice, EET_TRIGGER, ppup);
  EXPECT_FALSE(HeardAndForget(ppup, pbs.Get()));
  EXPECT_EQ(penTwice->en_ctMaxTrigs, 2);
  Send(penTwice, EET_ACTIVATE);
  Send(penTwice, EET_TRIGGER, ppup);
  EXPECT_TRUE(HeardAndForget(ppup, pbs.Get()));
  EXPECT_EQ(penTwice->en_ctMaxTrigs, 1);
  // Without a sound there is nothing to play, but the use counts.
  CVQ1VoiceHolderEntity *penSilent = NewVoiceHolder(nullptr, 1);
  Send(penSilent, EET_TRIGGER, ppup);
  // The last HeardAndForget left the end time at zero, so zero here shows that the silent holder
  // did not set it.
  EXPECT_EQ(ppup->en_tmVoiceMessageEnd.value, 0);
  EXPECT_EQ(penSilent->en_ctMaxTrigs, 0);
  // The marker stands a quarter metre up from the placement.
  EXPECT_EQ(penOnce->GetPlacement().v, Vector3f(2, 0.25f, 0));
  // The box runs from 0 to 0.5 in height, so its centre lies at 0.25, the same height by which the
  // placed marker was raised.
  EXPECT_EQ(NewProperties<CVQ1VoiceHolderProperties>()->GetEditorBox(), Box3f(-0.25f, 0, -0.25f, 0.25f, 0.5f, 0.25f));
}

// Runs PlayVoiceMessage first with net as the server, then as client 3, and there once called
// locally and once as a received call.
TEST_F(LogicHolder, TheServerSendsAVoiceMessageOnAndAClientPlaysOnlyTheCallItReceives) {
  CPlayerPuppetEntity *ppup = AddLocalPlayer();
  ASSERT_NE(ppup, nullptr);
  const Ptr<CStaticSound> pbs = sndtestStaticSound(1.0f);
  CGitNetwork net;
  netSetNetworkInterface(&net);
  ppup->PlayVoiceMessage(pbs.Get(), "Line", 2.0f);
  EXPECT_EQ(net.gn_astrSent, std::vector<std::string>{"PlayVoiceMessage"});
  EXPECT_EQ(ppup->en_strVoiceMessageSubtitle, CString("Line"));
  EXPECT_TRUE(HeardAndForget(ppup, pbs.Get()));
  // On client 3 its own player is the one of slot 3.
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get());
  ASSERT_NE(pbr, nullptr);
  // The fixture does not restore the player slot or the network state; the end of this test does.
  // An ASSERT added in between could return early and leave them changed for later tests.
  const INDEX iPlayerSaved = pbr->en_iPlayer;
  net.gn_bClient = TRUE;
  const SNetworkState nsSaved = netGetState();
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bConnectedClient = TRUE;
  ns.ns_iLocalClient = 3;
  netSetState(ns);
  pbr->en_iPlayer = 3;
  ppup->PlayVoiceMessage(pbs.Get(), "", 2.0f);
  // Besides showing that the local call played nothing, this zeroes the end time, so what is
  // checked next comes from the received call.
  EXPECT_FALSE(HeardAndForget(ppup, pbs.Get()));
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  ppup->PlayVoiceMessage(pbs.Get(), "", std::numeric_limits<FLOAT>::quiet_NaN());
  // A length that is no number lasts for none.
  EXPECT_EQ(ppup->en_tmVoiceMessageEnd, prjGetCurrentTime());
  // The channel is read directly because HeardAndForget also wants an end time other than zero,
  // which a current time of zero would not give.
  EXPECT_EQ(ppup->en_hssPlayerQuotes.Get()->ss_pscChannel->sc_pbsPlaying.Get(), pbs.Get());
  pbr->en_iPlayer = iPlayerSaved;
  netSetState(nsSaved);
}

TEST_F(LogicHolder, AMusicChangerSetsItsKindsMusicAndVolumeAndStartsItOnlyWithForceStart) {
  CWorldInfoEntity *pwie = WorldInfo();
  ASSERT_NE(pwie, nullptr);
  const Ptr<CStaticSound> pbs = sndtestStaticSound(5.0f);
  const struct {
    VQ1MusicType mt;
    BOOL bForce, bMusic;
    DynamicMusicType dmt;  // DMT_NO_MUSIC: nothing changes
  } aCases[] = {
    {MT_HEAVY, TRUE, TRUE, DMT_WAR},       {MT_HEAVY, FALSE, TRUE, DMT_WAR},
    {MT_LIGHT, FALSE, TRUE, DMT_RELAXING}, {MT_MEDIUM, FALSE, TRUE, DMT_FIGHT},
    {MT_EVENT, FALSE, TRUE, DMT_EVENT},    {MT_CONTINUOUS, FALSE, TRUE, DMT_CONTINUOUS},
    // Without music only the volume changes.
    {MT_HEAVY, FALSE, FALSE, DMT_WAR},     {(VQ1MusicType)5, TRUE, TRUE, DMT_NO_MUSIC},
    {(VQ1MusicType)-1, TRUE, TRUE, DMT_NO_MUSIC},
  };
  for (const auto &c : aCases) {
    const INDEX iCase = (INDEX)(&c - aCases);
    // All cases share one world info, so each starts again from no music, volume 1 and nothing
    // playing.
    for (CDynamicMusic &dm : pwie->en_admDynamicMusics) {
      dm.dm_pbsMusic = nullptr;
      dm.dm_fVolumeMultiplier = 1.0f;
    }
    pwie->en_dmtCurrentMusic = DMT_NO_MUSIC;
    CVQ1MusicChangerProperties *pmcp = NewProperties<CVQ1MusicChangerProperties>();
    EXPECT_EQ(pmcp->ep_mtType, MT_EVENT);
    pmcp->ep_pbsMusic = c.bMusic ? pbs.Get() : nullptr;
    pmcp->ep_fVolume = 0.25f;
    pmcp->ep_mtType = c.mt;
    pmcp->ep_bForceStart = c.bForce;
    CVQ1MusicChangerEntity *pen = NewPlaced<CVQ1MusicChangerEntity>(pmcp);
    Send(pen, EET_ACTIVATE);
    // Activation alone must not start the music, even where bForce is set.
    EXPECT_EQ(pwie->en_dmtCurrentMusic, DMT_NO_MUSIC) << iCase;
    Send(pen, EET_TRIGGER);
    // For MT_HEAVY with music, only slot DMT_WAR holds the sound and 0.25, and the others keep
    // null and 1. The cases with DMT_NO_MUSIC rely on that value matching no slot index, so every
    // slot must be unchanged.
    for (INDEX i = 0; i < WORLD_MUSIC_COUNT; i++) {
      const BOOL bKind = i == c.dmt;
      EXPECT_EQ(pwie->en_admDynamicMusics[i].dm_pbsMusic.Get(), bKind && c.bMusic ? pbs.Get() : nullptr) << iCase;
      EXPECT_EQ(pwie->en_admDynamicMusics[i].dm_fVolumeMultiplier, bKind ? 0.25f : 1.0f) << iCase;
    }
    EXPECT_EQ(pwie->en_dmtCurrentMusic, c.bForce && c.dmt != DMT_NO_MUSIC ? c.dmt : DMT_NO_MUSIC) << iCase;
    pen->Delete();
  }
  EXPECT_STREQ(vq1MusicKindName(MT_HEAVY), "War");
}

// Calls mdPostRead directly in place of reading a file. Not-a-number and infinity are both
// replaced, each by its own field's default: 2 for the distance, 1 for the volume.
TEST_F(LogicHolder, HolderFloatsReadThatAreNoNumbersTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CVQ1MessageHolderProperties *pmhp = NewProperties<CVQ1MessageHolderProperties>();
  pmhp->ep_fDistance = fNaN;
  pmhp->mdPostRead();
  EXPECT_EQ(pmhp->ep_fDistance, 2.0f);
  CVQ1MusicChangerProperties *pmcp = NewProperties<CVQ1MusicChangerProperties>();
  pmcp->ep_fVolume = std::numeric_limits<FLOAT>::infinity();
  pmcp->mdPostRead();
  EXPECT_EQ(pmcp->ep_fVolume, 1.0f);
}
