// Secrets: found once (counted, recorded, celebrated), the music switch,
// replication to clients, the repaired values and the placement.

#include "Game/Tests/LevelLogic/Progress/ProgressSupport.h"
#include "Game/Rules/GameInfo/StoredChapterStatus.h"
#include "Game/Stats/ContributeIterator.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/Passes/EntityIterator.h"
#include "Game/Support/ValueRepairs.h"
#include <cmath>
#include <vector>

namespace {

// Provides what a found secret needs to show its effects: music to play, a living player as the
// finder and a chapter save to be recorded in. Properties made through NewProperties belong to
// this fixture, which deletes them before the world is taken down.
class Secret : public ProgressFixture {
protected:
  Ptr<CStaticSound> se_pbsMusic = sndtestStaticSound(1.0f);
  CPlayerPuppetEntity *se_ppup = nullptr;
  std::vector<CSecretProperties *> se_apsp;

  void SetUp(void) override {
    ProgressFixture::SetUp();
    se_ppup = NewLivingPlayer(0, "Finder", Vector3f(0, 0, 0));
    // A chapter save, for the record of entities that must not come back.
    CStoredLevelStatus *psls = new (mdTypeOf<CStoredLevelStatus>()) CStoredLevelStatus;
    gi_pgie->SetStoredLevelStatus(psls);
    // The local object is deleted at once, so tests read the record through GetStoredLevelStatus
    // and never through this pointer.
    obDeleteObject(psls);
  }
  CPlayerPuppetEntity *NewLivingPlayer(INDEX iSlot, const char *strName, const Vector3f &vPosition) {
    CPlayerPuppetEntity *ppup = NewPlayer(iSlot, strName, vPosition);
    // This flag tells a living player from one made by NewPlayer alone, which the search for a
    // finder passes over.
    ppup->en_pnfNetFlags |= PNF_ALIVE;
    return ppup;
  }
  void TearDown(void) override {
    for (CSecretProperties *psp : se_apsp) obDeleteObject(psp);
    ProgressFixture::TearDown();
  }
  CSecretProperties &NewProperties(void) {
    // The vector holds pointers, so a returned reference stays valid when a later call makes the
    // vector grow.
    se_apsp.push_back(new (mdTypeOf<CSecretProperties>()) CSecretProperties);
    return *se_apsp.back();
  }
  // A found secret's record in the chapter save: 0 or 1.
  INDEX Recorded(CSecretEntity *pen) {
    return gi_pgie->GetStoredLevelStatus()->sls_scsCurrentChapter.scs_ceidUnableToResurrect.Contains(
      Handle<CEntity>(pen));
  }
  // A secret with an ID (so that it can be recorded) and music to play.
  CSecretEntity *NewPlayingSecret(CSecretProperties *psp = nullptr, ULONG ulID = 100) {
    // The ID and the music are set after OnCreate has run. A second secret in the same test passes
    // another ID, such as 101, so that their records stay apart.
    CSecretEntity *pen = NewSecret(psp);
    pen->en_ulEntityID = ulID;
    pen->en_pbsHappyMusic = se_pbsMusic.Get();
    return pen;
  }
  FFunctionThunk Pending(CSecretEntity *pen) { return PendingCall(pen, mdTypeOf<CSecretEntity>()); }
  // Reaches through the secret's sound source, so ask for the channel only before OnDelete, which
  // removes that source.
  static const CSoundChannel &Channel(CSecretEntity *pen) { return *pen->en_hss.Get()->ss_pscChannel; }
};

TEST_F(Secret, FoundTwiceItIsCountedRecordedAndCelebratedOnce) {
  CSecretProperties &sp = NewProperties();
  sp.ep_fHappyMusicPeriod = 2.0f;
  CSecretEntity *pen = NewPlayingSecret(&sp);
  pen->MarkFulfilled(Handle<CPlayerPuppetEntity>(se_ppup));
  EXPECT_EQ(pen->en_sesState, SES_FULFILLED);
  EXPECT_EQ(pen->en_henFinder.Get(), se_ppup);
  EXPECT_EQ(Stats().gs_lsCurrent.ls_ctSecrets.Get(), 1);
  EXPECT_EQ(Pending(pen), &mdMethodThunk<&CSecretEntity::StateFulfilled>);
  // MarkFulfilled sets the state, the finder and the count at once but leaves the record and the
  // music to the pending StateFulfilled, so those are checked after a short wait.
  Wait(0.01f);
  EXPECT_EQ(Recorded(pen), 1);
  EXPECT_EQ(Channel(pen).sc_pbsPlaying.Get(), se_pbsMusic.Get());
  EXPECT_EQ(Channel(pen).sc_ulFlags, (ULONG)SCF_MUSIC);
  Time tmNotify{0};
  EXPECT_EQ(PendingCall(pen, mdTypeOf<CSecretEntity>(), &tmNotify),
            &mdMethodThunk<&CSecretEntity::SendSecretFulfilledNotification>);
  // The notification is due one music period, 2 s, after StateFulfilled ran. That was at most 0.01
  // s ago, so about 1.99 s remain and 1.9 s leaves a margin.
  EXPECT_GT(tmNotify, Now() + ectDelay(1.9f));

  // The repeated call names no finder, so if it had any effect it would show as a lost
  // en_henFinder or a count of 2.
  pen->MarkFulfilled(Handle<CPlayerPuppetEntity>());
  EXPECT_EQ(pen->en_henFinder.Get(), se_ppup);
  EXPECT_EQ(Stats().gs_lsCurrent.ls_ctSecrets.Get(), 1);
  EXPECT_EQ(gi_pgie->GetStoredLevelStatus()->sls_scsCurrentChapter.scs_ceidUnableToResurrect.ec_aulEntityID.Count(),
            1);
}

TEST_F(Secret, WithoutHappyMusicItIsCountedAndRecordedAndNothingPlaysOrWaits) {
  CSecretProperties &sp = NewProperties();
  sp.ep_bPlayHappyMusic = FALSE;
  CSecretEntity *pen = NewPlayingSecret(&sp);
  pen->MarkFulfilled(Handle<CPlayerPuppetEntity>(se_ppup));
  Wait(0.01f);
  EXPECT_EQ(Stats().gs_lsCurrent.ls_ctSecrets.Get(), 1);
  EXPECT_EQ(Recorded(pen), 1);
  EXPECT_EQ(Channel(pen).sc_pbsPlaying.Get(), nullptr);
  // With music the notification would still be pending here; without it nothing follows
  // StateFulfilled.
  EXPECT_EQ(Pending(pen), nullptr);
}

TEST_F(Secret, AGoneFinderIsReplacedByTheClosestLivingPlayerAndWithoutPlayersOnlyTheRecordStays) {
  CPlayerPuppetEntity *ppupNear = NewLivingPlayer(1, "Near", Vector3f(1, 0, 0));
  // The dead are not asked.
  NewPlayer(2, "Dead", Vector3f(0.5f, 0, 0));
  // Distances from the origin make a wrong pick visible: the dead player is nearest at 0.5, the
  // living one at 1 has to win, and the usual finder is moved from 0 out to 50.
  Place(se_ppup, Vector3f(50, 0, 0));
  CSecretEntity *pen = NewPlayingSecret();
  pen->MarkFulfilled(Handle<CPlayerPuppetEntity>());
  Wait(0.01f);
  EXPECT_EQ(pen->en_henFinder.Get(), ppupNear);
  EXPECT_EQ(Channel(pen).sc_pbsPlaying.Get(), se_pbsMusic.Get());

  // All three slots are emptied, so the second secret has nobody to fall back on. It still becomes
  // fulfilled and recorded, but plays nothing and schedules no notification.
  for (INDEX iSlot : {0, 1, 2}) gi_pgie->PlayerRemove(iSlot);
  CSecretEntity *penAlone = NewPlayingSecret(nullptr, 101);
  penAlone->MarkFulfilled(Handle<CPlayerPuppetEntity>());
  Wait(0.01f);
  EXPECT_EQ(penAlone->en_sesState, SES_FULFILLED);
  EXPECT_EQ(Recorded(penAlone), 1);
  EXPECT_EQ(Channel(penAlone).sc_pbsPlaying.Get(), nullptr);
  EXPECT_EQ(Pending(penAlone), nullptr);
}

TEST_F(Secret, AClientTakesTheFirstUpdateQuietlyAndRunsLaterChanges) {
  SetRole(TRUE);
  CSecretEntity *penFound = NewPlayingSecret();
  penFound->en_sesNetState = SES_FULFILLED;
  // The network copy is written by hand in place of a server's update. The first update only takes
  // over the state and does not schedule StateFulfilled, so a client that joins late neither
  // celebrates nor records a secret found earlier.
  penFound->ApplyReceivedState(0);
  EXPECT_EQ(penFound->en_sesState, SES_FULFILLED);
  EXPECT_FALSE(penFound->en_bNeverReceivedUpdate);
  EXPECT_EQ(Pending(penFound), nullptr);
  Wait(0.01f);
  EXPECT_EQ(Channel(penFound).sc_pbsPlaying.Get(), nullptr);
  EXPECT_EQ(Recorded(penFound), 0);

  CSecretEntity *pen = NewPlayingSecret(nullptr, 101);
  // This first update, with nothing found yet, uses up the quiet one. The later change to
  // SES_FULFILLED therefore goes through StateFulfilled, with record and music.
  pen->ApplyReceivedState(0);
  // A state the server cannot send changes nothing.
  pen->en_sesNetState = (SecretEntityState)7;
  pen->ApplyReceivedState(0);
  EXPECT_EQ(pen->en_sesState, SES_NONE);
  EXPECT_EQ(Pending(pen), nullptr);
  pen->en_sesNetState = SES_FULFILLED;
  pen->ApplyReceivedState(0);
  EXPECT_EQ(pen->en_sesState, SES_FULFILLED);
  Wait(0.01f);
  EXPECT_EQ(Recorded(pen), 1);
  EXPECT_EQ(Channel(pen).sc_pbsPlaying.Get(), se_pbsMusic.Get());
  // Only the authority counts.
  EXPECT_EQ(Stats().gs_lsCurrent.ls_ctSecrets.Get(), 0);

  // The sender copies the state before an update.
  pen->en_sesNetState = SES_NONE;
  // The copy was just set to a value that differs from en_sesState, so only PrepareNetSync can
  // make the two agree again.
  pen->PrepareNetSync();
  EXPECT_EQ(pen->en_sesNetState, SES_FULFILLED);
}

TEST_F(Secret, NegativeAndBrokenValuesBecomeUsableOnes) {
  CSecretProperties &sp = NewProperties();
  sp.ep_fMessageStay = -1.0f;
  sp.ep_fHappyMusicPeriod = -2.0f;
  sp.ep_fOrvantaIconAppearingPeriod = -3.0f;
  CSecretEntity *pen = NewSecret(&sp);
  // Creation raises negative times to 0 and does not put the default in their place: a message
  // stay of -1 gives 0, while the NAN further down gives 3.
  EXPECT_EQ(pen->en_fMessageStay, 0.0f);
  EXPECT_EQ(pen->en_fHappyMusicPeriod, 0.0f);
  EXPECT_EQ(pen->en_fOrvantaIconAppearingPeriod, 0.0f);
  EXPECT_STREQ(pen->en_strMessage.ts_strValue, "Secret found");
  EXPECT_EQ(pen->en_sesState, SES_NONE);
  EXPECT_TRUE(pen->en_bNeverReceivedUpdate);

  // As read from a file: not finite takes the default, a state outside the
  // two is no state, a replicated copy outside them is dropped.
  gmForgetValueRepairReports();
  CLogLines ll(LL_WARNING);
  sp.ep_fMessageStay = NAN;
  sp.ep_fHappyMusicPeriod = INFINITY;
  sp.mdPostRead();
  EXPECT_EQ(sp.ep_fMessageStay, 3.0f);
  EXPECT_EQ(sp.ep_fHappyMusicPeriod, 0.0f);
  pen->en_fHappyMusicPeriod = -5.0f;
  // The two bad states lie on either side of the valid range, 9 above it and -4 below, so a check
  // of one bound only would not pass.
  pen->en_sesState = (SecretEntityState)9;
  pen->en_sesNetState = (SecretEntityState)-4;
  pen->mdPostRead();
  EXPECT_EQ(pen->en_fHappyMusicPeriod, 0.0f);
  EXPECT_EQ(pen->en_sesState, SES_NONE);
  EXPECT_EQ(pen->en_sesNetState, SES_NONE);
  EXPECT_TRUE(ll.HasSubstring("en_sesNetState"));
  gmForgetValueRepairReports();
}

TEST_F(Secret, ItsMarkersPlaceItAndWithoutThemItAnswersTheIdentity) {
  CSecretProperties &sp = NewProperties();
  sp.SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  CSecretEntity *pen = NewSecret(&sp);
  CEditorPrimitiveRenderable *pre = pen->en_hre.Get();
  ASSERT_NE(pre, nullptr);
  ASSERT_NE(pen->en_hre1.Get(), nullptr);
  // The second marker hangs from the first, so placing the first one carries both.
  EXPECT_EQ(pen->en_hre1.Get()->as_pasParent, pre);
  EXPECT_EQ(pre->re_colColor, 0xFFFFBFFFUL);
  EXPECT_EQ(pen->en_hre1.Get()->re_colColor, 0xFFBFBFFFUL);
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);
  // The box is in the secret's own space: it reaches 0.5 each way from the centre and is not
  // shifted by the placement at (1, 2, 3).
  EXPECT_EQ(sp.GetEditorBox(), Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));

  // A copy of the handle is kept because it does not depend on what OnDelete does to the member:
  // when the copy gives null, the sound source itself is gone.
  const Handle<CSoundSource> hss = pen->en_hss;
  pen->OnDelete();
  EXPECT_EQ(hss.Get(), nullptr);
  CLogLines ll(LL_INFO);
  // The placement is read from the markers, which OnDelete has removed, so the call logs a message
  // and falls back to the identity. The log capture has to exist before this call.
  const QuatVect qv = pen->GetPlacement();
  EXPECT_TRUE(ll.Has("Secret entity returns invalid placement\n"));
  EXPECT_EQ(qv.v, Vector3f(0, 0, 0));
  EXPECT_EQ(qv.q, Quaternion::Identity());
}

TEST_F(Secret, EverySecretAddsOneToTheLevelsTotal) {
  NewSecret();
  NewSecret();
  // The total is gathered from the secrets in the world at this call, so both are made before it.
  gi_pgie->StartLevelStatistics();
  EXPECT_EQ(Stats().gs_lsCurrent.ls_ctSecretsTotal.Get(), 2);
}

}  // namespace
