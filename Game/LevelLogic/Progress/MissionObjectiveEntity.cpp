// The objective's life: set-up from its properties, being given, done or
// failed, the rendering order, the outcome's music and replication.
#include "Game/LevelLogic/Progress/MissionObjectiveEntity.h"
#include "Game/LevelLogic/LevelLogicSounds.h"
#include "Game/LevelLogic/Progress/ProgressMarker.h"
#include "Game/AI/GenericBehaviors/Formations/Formation.h"
#include "Game/Puppet/Sounds/PuppetSoundSources.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
// Edge of the marker box, the same one unit as the box GetEditorBox returns.
constexpr FLOAT mo_fMarkerSize = 1.0f;
constexpr COLOR mo_colMarker = 0xFFFF7F3FUL;
}  // namespace

Box3f CMissionObjectiveProperties::GetEditorBox(void) { return Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f); }

// Covers an entity destroyed without OnDelete, which makes the same call and leaves both handles
// cleared.
CMissionObjectiveEntity::~CMissionObjectiveEntity() { llDeleteMarkerAspects(en_hre, en_hss); }

void CMissionObjectiveEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // MOS_NONE has no step in SetState, so this only stores the state and schedules no think.
  SetState(MOS_NONE);
  // While this is set, the first update received is stored without SetState, so a client plays
  // nothing for an outcome reached earlier.
  en_bNeverReceivedUpdate = TRUE;
  // For null or another kind of record the cast gives null, and the fields keep the values they
  // had: the header's defaults at a first set-up.
  if (CMissionObjectiveProperties *pmop = dynamic_cast<CMissionObjectiveProperties *>(pep)) {
    en_strObjAdded = pmop->ep_strObjAdded;
    en_strObjAddedToSay = pmop->ep_strObjAddedToSay;
    en_bVisibleOnScanner = pmop->ep_bVisibleOnScanner;
    en_fObjAddedStay = pmop->ep_fObjAddedStay;
    en_pbsObjAdded = pmop->ep_pbsObjAdded;
    en_strObjAccomplishedToSay = pmop->ep_strObjAccomplishedToSay;
    en_fObjAccomplishedStay = pmop->ep_fObjAccomplishedStay;
    // Through Get: a replaced sound is followed to its replacement.
    en_pbsObjAccomplished = pmop->ep_pbsObjAccomplishedOverride.Get();
    en_strObjFailedToSay = pmop->ep_strObjFailedToSay;
    en_fObjFailedStay = pmop->ep_fObjFailedStay;
    en_pbsObjFailed = pmop->ep_pbsObjFailedOverride.Get();
    en_bPlayHappyMusic = pmop->ep_bPlayHappyMusic;
    en_fHappyMusicPeriod = pmop->ep_fHappyMusicPeriod;
    en_bPlaySadMusic = pmop->ep_bPlaySadMusic;
    en_fSadMusicPeriod = pmop->ep_fSadMusicPeriod;
    en_fOrvantaIconAppearingPeriod = pmop->ep_fOrvantaIconAppearingPeriod;
    en_bNotifyObjAccomplished = pmop->ep_bNotifyObjAccomplished;
    en_bNotifyObjFailed = pmop->ep_bNotifyObjFailed;
  }
  en_pbsHappyMusic = nullptr;
  en_pbsSadMusic = nullptr;

  // Must be set before MakeMarker, which puts the box at this placement. Without properties the
  // objective stands at the identity.
  en_qvPlaced = pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity();
  MakeMarker();
  en_iRenderingIndex = -1;
}

void CMissionObjectiveEntity::MakeMarker(void) {
  // The source is made before the marker, which a later set-up replaces.
  llRenewMarkerSoundSource(this, en_hss, en_hre.Get());
  // By now the new source has been detached from the old box, so deleting the box with its
  // children leaves the source alive.
  frmDeleteVisual(en_hre);
  const Vector3f vSize(mo_fMarkerSize, mo_fMarkerSize, mo_fMarkerSize);
  en_hre = frmNewVisualBox(this, nullptr, en_qvPlaced, PRT_BOX, vSize, mo_colMarker);
}

// The marker's handle lasts for the run only, so it is null after loading. The test keeps a box
// and source that OnCreate has already made from being replaced.
void CMissionObjectiveEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  if (en_hre.Get() == nullptr) MakeMarker();
}

void CMissionObjectiveEntity::OnDelete(void) {
  // The world information's list keeps plain pointers: a deleted objective
  // leaves it.
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->en_cenMissionObjectives.RemoveKeepOrder(this);
  llDeleteMarkerAspects(en_hre, en_hss);
  SBaseEntity::OnDelete();
}

void CMissionObjectiveEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = llMarkerPlacement(en_hre, "Mission objective entity returns invalid placement\n");
}

// Clients compare this copy with their own state in ApplyReceivedState. Writing straight into the
// state would hide the change, and SetState would have nothing to react to.
void CMissionObjectiveEntity::PrepareNetSync(void) {
  SBaseEntity::PrepareNetSync();
  en_mosNetMissionObjectiveState = en_mosMissionObjectiveState;
}

// For example, a first update of MOS_ACCOMPLISHED (2) is stored silently; a later MOS_FAILED (3)
// differs and runs SetState, which schedules StateFailed. A value of 7 is ignored and does not
// count as the first update.
void CMissionObjectiveEntity::ApplyReceivedState(INDEX iArgument) {
  SBaseEntity::ApplyReceivedState(iArgument);
  llReceiveReplicatedState(*this, en_mosMissionObjectiveState, en_mosNetMissionObjectiveState, MOS_NONE, MOS_FAILED,
                           en_bNeverReceivedUpdate);
}

// The source is only stopped here; deleting it is left to OnDelete or the destructor.
void CMissionObjectiveEntity::OnShutDown(void) {
  SBaseEntity::OnShutDown();
  pupStopSoundSource(en_hss);
}

// The state changes at once, but its step runs from a think and not inside the caller. There is no
// test for an unchanged state: setting MOS_ACCOMPLISHED twice schedules its step twice.
void CMissionObjectiveEntity::SetState(MissionObjectiveState mos) {
  en_mosMissionObjectiveState = mos;
  switch (mos) {
    case MOS_ACTIVATED: ScheduleThink(0.00001f, &mdMethodThunk<&CMissionObjectiveEntity::StateActivate>); break;
    case MOS_ACCOMPLISHED:
      ScheduleThink(0.00001f, &mdMethodThunk<&CMissionObjectiveEntity::StateAccomplished>);
      break;
    case MOS_FAILED: ScheduleThink(0.00001f, &mdMethodThunk<&CMissionObjectiveEntity::StateFailed>); break;
    // MOS_NONE has no step. A think scheduled earlier is not cancelled here.
    default: break;
  }
}

// Without the world information the index stays as it was, which is -1 for an objective never
// given.
void CMissionObjectiveEntity::TakeNextRenderingIndex(void) {
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) en_iRenderingIndex = pwie->GetNextObjectiveRenderingIndex();
}

// The present state is not tested: giving an accomplished objective again returns it to
// MOS_ACTIVATED and takes a fresh index.
void CMissionObjectiveEntity::Activate(void) {
  TakeNextRenderingIndex();
  SetState(MOS_ACTIVATED);
}

void CMissionObjectiveEntity::MarkDone(void) {
  // The test must come before SetState, which overwrites the state. An objective already given
  // keeps the index it took in Activate.
  if (en_mosMissionObjectiveState == MOS_NONE) TakeNextRenderingIndex();
  SetState(MOS_ACCOMPLISHED);
}

void CMissionObjectiveEntity::MarkFailed(void) {
  // As in MarkDone, only an objective never given takes an index, so one that fails after being
  // accomplished keeps its place in the order.
  if (en_mosMissionObjectiveState == MOS_NONE) TakeNextRenderingIndex();
  SetState(MOS_FAILED);
}

void CMissionObjectiveEntity::StateActivate(void) {
  // SetState schedules this same method again, so the wait repeats until the game information
  // exists.
  if (wldGetGameInfo() == nullptr) SetState(MOS_ACTIVATED);
}

void CMissionObjectiveEntity::PlayOutcome(BOOL bAccomplished) {
  const CTransString &strToSay = bAccomplished ? en_strObjAccomplishedToSay : en_strObjFailedToSay;
  const BOOL bNotify = bAccomplished ? en_bNotifyObjAccomplished : en_bNotifyObjFailed;
  const BOOL bMusic = bAccomplished ? en_bPlayHappyMusic : en_bPlaySadMusic;
  CBaseSound *pbsMusic = bAccomplished ? en_pbsHappyMusic.Get() : en_pbsSadMusic.Get();
  // All four conditions must hold, or neither the music nor the notification follows. With default
  // properties the notify flags are FALSE, so even an objective with a text to say returns here.
  if (strToSay.ts_strValue.IsEmpty() || !bNotify || !bMusic || pbsMusic == nullptr) return;
  // pbsMusic serves only the test above; the call receives both pieces together with the flag.
  llPlayObjectiveSound(en_hss.Get(), en_pbsHappyMusic.Get(), en_pbsSadMusic.Get(), bAccomplished);
  if (bAccomplished) {
    ScheduleThink(en_fHappyMusicPeriod, &mdMethodThunk<&CMissionObjectiveEntity::SendAccomplishedNotification>);
  } else {
    ScheduleThink(en_fSadMusicPeriod, &mdMethodThunk<&CMissionObjectiveEntity::SendFailedNotification>);
  }
}

// Reached through the think that SetState schedules, both after MarkDone and after a client
// receives a changed state.
void CMissionObjectiveEntity::StateAccomplished(void) { PlayOutcome(TRUE); }

void CMissionObjectiveEntity::StateFailed(void) { PlayOutcome(FALSE); }

// Showing the texts and the icons is the HUD's; these steps have nothing
// left to do.
void CMissionObjectiveEntity::OnOrvantaIconAppearedAfterActivation(void) {}
void CMissionObjectiveEntity::OnOrvantaIconAppearedAfterAccomplished(void) {}
void CMissionObjectiveEntity::OnOrvantaIconAppearedAfterFailed(void) {}
void CMissionObjectiveEntity::SendAccomplishedNotification(void) {}
void CMissionObjectiveEntity::SendFailedNotification(void) {}
void CMissionObjectiveEntity::SpeechFinished(void) {}
