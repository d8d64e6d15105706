// The secret's life: set-up from its properties, being found, the music,
// replication and the statistics' total.
#include "Game/LevelLogic/Progress/SecretEntity.h"
#include "Game/LevelLogic/LevelLogicSounds.h"
#include "Game/LevelLogic/Progress/ProgressMarker.h"
#include "Game/AI/GenericBehaviors/Formations/Formation.h"
#include "Game/Puppet/Sounds/PuppetSoundSources.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Stats/GameStats.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <numbers>

namespace {
constexpr FLOAT sec_fMarkerSize = 0.5f;
constexpr COLOR sec_colMarker = 0xFFFFBFFFUL;
constexpr COLOR sec_colMarker1 = 0xFFBFBFFFUL;
// A quarter of pi, about 0.785: 45 degrees in radians.
constexpr FLOAT sec_fQuarter = std::numbers::pi_v<FLOAT> / 4.0f;
}  // namespace

CSecretProperties::CSecretProperties() : ep_strMessage("Secret found") {}

// One unit along each axis, twice the edge of the marker boxes.
Box3f CSecretProperties::GetEditorBox(void) { return Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f); }

// The same text as in the properties, so an entity set up without them still has a message.
CSecretEntity::CSecretEntity() : en_strMessage("Secret found") {}

CSecretEntity::~CSecretEntity() { DeleteAspects(); }

void CSecretEntity::DeleteAspects(void) {
  en_hre1 = nullptr;  // a child of en_hre: goes with it
  llDeleteMarkerAspects(en_hre, en_hss);
}

// A set-up may be repeated: the state goes back to SES_NONE, and the old source and boxes are
// replaced.
void CSecretEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  SetState(SES_NONE);
  en_bNeverReceivedUpdate = TRUE;
  CSecretProperties *psp = dynamic_cast<CSecretProperties *>(pep);
  if (psp != nullptr) {
    en_strMessage = psp->ep_strMessage;
    // A negative period becomes 0: -1 is stored as 0, while 3 stays 3.
    en_fMessageStay = std::max(psp->ep_fMessageStay, 0.0f);
    en_bPlayHappyMusic = psp->ep_bPlayHappyMusic;
    en_fHappyMusicPeriod = std::max(psp->ep_fHappyMusicPeriod, 0.0f);
    en_fOrvantaIconAppearingPeriod = std::max(psp->ep_fOrvantaIconAppearingPeriod, 0.0f);
  }
  // Null both without secret properties and without an override; the standard speech is then
  // obtained on the next line.
  CBaseSound *pbsOverride = psp != nullptr ? psp->ep_pbsOverrideSpeechSound.Get() : nullptr;
  en_pbsSpeechSound = pbsOverride != nullptr ? Ptr<CBaseSound>(pbsOverride) : resObtainSound(SECRET_SPEECH_SOUND);
  en_pbsHappyMusic = resObtainSound(SECRET_HAPPY_MUSIC);

  // The source is made before the markers, which a later set-up replaces.
  llRenewMarkerSoundSource(this, en_hss, en_hre.Get());
  en_hre1 = nullptr;
  frmDeleteVisual(en_hre);

  const QuatVect qvAbsolute = pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity();
  const Vector3f vSize(sec_fMarkerSize, sec_fMarkerSize, sec_fMarkerSize);
  // The turns have no offset, so both boxes stay centred on the secret's position, one turned by
  // +45 degrees about two axes and the other by -45. GetPlacement reads the first box and so
  // returns its turned rotation; StateFulfilled uses only the position.
  const QuatVect qvTurn(mthAnglesToQuaternion(Vector3f(sec_fQuarter, sec_fQuarter, 0.0f)), Vector3f(0, 0, 0));
  const QuatVect qvTurn1(mthAnglesToQuaternion(Vector3f(-sec_fQuarter, -sec_fQuarter, 0.0f)), Vector3f(0, 0, 0));
  CEditorPrimitiveRenderable *pre = frmNewVisualBox(this, nullptr, qvAbsolute * qvTurn, PRT_BOX, vSize, sec_colMarker);
  en_hre = pre;
  // Made as a child of the first box, so deleting en_hre removes both.
  en_hre1 = frmNewVisualBox(this, pre, qvAbsolute * qvTurn1, PRT_BOX, vSize, sec_colMarker1);
}

void CSecretEntity::OnDelete(void) {
  // The world information's list keeps plain pointers: a deleted secret
  // leaves it.
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->en_cenSecrets.RemoveKeepOrder(this);
  DeleteAspects();
  SBaseEntity::OnDelete();
}

void CSecretEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = llMarkerPlacement(en_hre, "Secret entity returns invalid placement\n");
}

// Only the copy is meant for clients; they compare it with their own state to notice that the
// secret has been found.
void CSecretEntity::PrepareNetSync(void) {
  SBaseEntity::PrepareNetSync();
  en_sesNetState = en_sesState;
}

void CSecretEntity::ApplyReceivedState(INDEX iArgument) {
  SBaseEntity::ApplyReceivedState(iArgument);
  // Secrets found before this client came play nothing for it.
  llReceiveReplicatedState(*this, en_sesState, en_sesNetState, SES_NONE, SES_FULFILLED, en_bNeverReceivedUpdate);
}

void CSecretEntity::OnShutDown(void) {
  SBaseEntity::OnShutDown();
  pupStopSoundSource(en_hss);
}

// The multiplier is ignored: with 3 the total still grows by 1.
void CSecretEntity::ContributeToGameTotalStats(CGameStats &gs, INDEX iMultiplier, BOOL) {
  (void)iMultiplier;
  gs.gs_lsCurrent.ls_ctSecretsTotal.Add(1);
}

void CSecretEntity::SetState(SecretEntityState ses) {
  en_sesState = ses;
  if (ses == SES_FULFILLED) ScheduleThink(0.00001f, &mdMethodThunk<&CSecretEntity::StateFulfilled>);
}

void CSecretEntity::MarkFulfilled(const Handle<CPlayerPuppetEntity> &henPlayer) {
  // Keeps a second call from counting the secret again, replacing the finder or restarting the
  // music.
  if (en_sesState == SES_FULFILLED) return;
  en_henFinder = henPlayer;
  CGameInfoEntity *pgie = wldGetGameInfo();
  // Only the machine with authority counts the secret, so it is not counted once per machine. The
  // state below is set either way.
  if (netHasAuthority() && pgie != nullptr) pgie->CountSecret();
  // Comes after the finder is stored, because the step it schedules reads en_henFinder.
  SetState(SES_FULFILLED);
}

void CSecretEntity::StateFulfilled(void) {
  // Done before the returns below, so the secret is recorded even when no player is found or no
  // music plays.
  if (CGameInfoEntity *pgie = wldGetGameInfo()) pgie->MarkUnableToResurrect(Handle<CEntity>(this));
  if (en_henFinder.Get() == nullptr) {
    // 3e38 is close to the largest FLOAT, so distance in practice excludes nobody.
    en_henFinder = GetClosestPlayerPuppet(GetPlacement().v, 3e38f, TRUE);
    // With nobody to play for, the step ends without music or notification and is not scheduled
    // again.
    if (en_henFinder.Get() == nullptr) return;
  }
  CBaseSound *pbsMusic = en_pbsHappyMusic.Get();
  // The notification is scheduled after this return, so a secret with its music turned off sends
  // none.
  if (!en_bPlayHappyMusic || pbsMusic == nullptr) return;
  llPlaySecretFoundSound(en_hss.Get(), pbsMusic);
  ScheduleThink(en_fHappyMusicPeriod, &mdMethodThunk<&CSecretEntity::SendSecretFulfilledNotification>);
}

// Showing the message, the speech and the icon is left to whoever wants it.
void CSecretEntity::SendSecretFulfilledNotification(void) {}

void CSecretEntity::OnOrvantaIconAppeared(void) {}

void CSecretEntity::SpeechFinished(void) {}
