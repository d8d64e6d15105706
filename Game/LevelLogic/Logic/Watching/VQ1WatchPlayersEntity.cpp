// The watcher's polling: the nearest visible player, the mode change and
// the one event it sends.
#include "Game/LevelLogic/Logic/Watching/VQ1WatchPlayersEntity.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Network/NetworkState.h"

namespace {
// Soon after, not within the current step.
constexpr FLOAT vwp_fFirstPoll = 0.00001f;
}  // namespace

// OnDelete removes the marker as well; doing it here covers an entity that is destroyed without
// passing through OnDelete.
CVQ1WatchPlayersEntity::~CVQ1WatchPlayersEntity() { lgcDeleteMarker(en_pre); }

void CVQ1WatchPlayersEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  if (CVQ1WatchPlayersProperties *pwp = dynamic_cast<CVQ1WatchPlayersProperties *>(pep)) {
    // Periods below VQ1WATCH_MIN_WAIT are raised to it: 0.02 becomes 0.1, while 0.5 stays. A NaN
    // fails the comparison and so becomes the minimum too.
    en_fWaitTime = pwp->ep_fWaitTime >= VQ1WATCH_MIN_WAIT ? pwp->ep_fWaitTime : VQ1WATCH_MIN_WAIT;
    en_fDistance = pwp->ep_fDistance;
    en_bRangeWatcher = pwp->ep_bRangeWatcher;
    en_eetEventClose = pwp->ep_eetEventClose;
    en_eetEventFar = pwp->ep_eetEventFar;
    en_bActive = pwp->ep_bActive;
  }
  // A repeated OnCreate replaces the marker instead of leaving the earlier one behind.
  lgcDeleteMarker(en_pre);
  en_pre = lgcNewGreyBoxMarker(this, pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
}

void CVQ1WatchPlayersEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CVQ1WatchPlayersProperties *pwp = dynamic_cast<CVQ1WatchPlayersProperties *>(pep);
  if (pwp == nullptr) return;
  // Turns a handle to placed properties into the entity made from them. The result is null when
  // the handle is empty, when there is no entity yet or when it is no SBaseEntity.
  auto Resolve = [](const Handle<SBaseProperties> &hep) -> SBaseEntity * {
    SBaseProperties *pepOther = hep.Get();
    return pepOther != nullptr ? dynamic_cast<SBaseEntity *>(pepOther->GetEntity()) : nullptr;
  };
  en_henOwner = Resolve(pwp->ep_hepOwner);
  en_henFar = Resolve(pwp->ep_hepFar);
  CEntityProperties *pepParent = pwp->ep_pepParent;
  CEntity *penParent = pepParent != nullptr ? pepParent->GetEntity() : nullptr;
  CEditorPrimitiveRenderable *pre = en_pre.Get();
  // Hanging the marker from the parent's aspect makes a range watcher measure from a point that
  // moves with the parent, since GetPlacement reads the marker's absolute placement.
  if (penParent != nullptr && penParent != this && pre != nullptr) {
    if (CAspect *pasMain = penParent->GetAspect(IDENT())) pre->SetParent(pasMain);
  }
}

void CVQ1WatchPlayersEntity::OnDelete(void) {
  lgcDeleteMarker(en_pre);
  SBaseEntity::OnDelete();
}

void CVQ1WatchPlayersEntity::SetPlacement(const QuatVect &qvPlacement) { lgcSetMarkerPlacement(en_pre, qvPlacement); }

void CVQ1WatchPlayersEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CEditorPrimitiveRenderable *pre = en_pre.Get();
  qvPlacement = pre != nullptr ? pre->GetAbsolutePlacement() : QuatVect::Identity();
}

void CVQ1WatchPlayersEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie != nullptr && pwie->en_cbtChapterBootType == CBT_BOOT_TEMPLATES) return;
  // Starting as far means that a player already within the distance at boot causes a close event
  // on the first poll, and that no far event can go out before a close one.
  en_wpmCurrentWatchMode = WPM_FAR;
  if (en_bActive && netHasAuthority()) {
    ScheduleThink(vwp_fFirstPoll, &mdMethodThunk<&CVQ1WatchPlayersEntity::WatchPlayers>);
  }
}

INDEX CVQ1WatchPlayersEntity::HandleEvent(const CEntityEvent &ee) {
  // Testing the flag as well keeps a repeated activation from scheduling a second chain of polls
  // beside the running one.
  if (ee.ee_iEventID == EEID_ACTIVATE && !en_bActive) {
    en_bActive = TRUE;
    ScheduleThink(vwp_fFirstPoll, &mdMethodThunk<&CVQ1WatchPlayersEntity::WatchPlayers>);
  } else if (ee.ee_iEventID == EEID_DEACTIVATE && en_bActive) {
    en_bActive = FALSE;
    // The pending poll has to go with the flag: if it stayed, a quick reactivation would add
    // another one to it.
    CancelThinks();
  }
  return 0;
}

// Compares squared distances, which needs no square root. With a distance of 100 and a player
// offset of (60, 0, 80), both squares are 10000, and the strict comparison says not close.
BOOL CVQ1WatchPlayersEntity::IsAnyPlayerClose(void) {
  Vector3f vWatched;
  if (en_bRangeWatcher) {
    vWatched = GetPlacement().v;
  } else {
    SBaseEntity *penOwner = en_henOwner.Get();
    if (penOwner == nullptr || penOwner->IsBeingDeleted()) {
      // Nothing left to watch: polling ends after this step.
      en_bActive = FALSE;
      return FALSE;
    }
    vWatched = penOwner->GetPlacement().v;
  }
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (CODEGUARD_CHECK(pgie == nullptr)) return FALSE;
  CPlayerPuppetEntity *ppupNearest = nullptr;
  // Larger than any realistic squared distance. If no player qualifies it stays in place, so the
  // final comparison gives FALSE for ordinary distances.
  FLOAT fNearest2 = 3e38f;
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    CPlayerPuppetEntity *ppup = pgie->GetPlayerPuppet(iSlot);
    if (ppup == nullptr || ppup->IsBeingDeleted() || !ppup->IsAlive()) continue;
    if (ppup->IsInvisible()) continue;
    const Vector3f vDelta = ppup->GetPlacement().v - vWatched;
    const FLOAT fDistance2 = Dot(vDelta, vDelta);
    if (fDistance2 < fNearest2) {
      fNearest2 = fDistance2;
      ppupNearest = ppup;
    }
  }
  // Stored even when the nearest player is out of range, and null when nobody qualifies. The early
  // returns above leave the previous value.
  en_henCurrentWatch = ppupNearest;
  return en_fDistance * en_fDistance > fNearest2;
}

void CVQ1WatchPlayersEntity::WatchPlayers(void) {
  if (CODEGUARD_CHECK(!netHasAuthority())) return;
  if (!en_bActive) return;
  // The events may delete or deactivate this watcher.
  const Handle<CEntity> henSelf(this);
  // A watcher whose owner went counts no player close: the far event still
  // goes out, and then it stops.
  const BOOL bClose = IsAnyPlayerClose();
  if (bClose && en_wpmCurrentWatchMode == WPM_FAR) {
    // The mode changes before the event goes out, so a handler that calls WatchPlayers again finds
    // the change already made and does not send it twice.
    en_wpmCurrentWatchMode = WPM_CLOSE;
    SendEntityEvent(this, en_henOwner.Get(), en_eetEventClose, en_henCurrentWatch.Get());
  } else if (!bClose && en_wpmCurrentWatchMode == WPM_CLOSE) {
    en_wpmCurrentWatchMode = WPM_FAR;
    // The owner stands in only when the far handle resolves to nothing. A far target that is being
    // deleted is replaced by null, not by the owner.
    SBaseEntity *penFar = en_henFar.Get() != nullptr ? en_henFar.Get() : en_henOwner.Get();
    if (penFar != nullptr && penFar->IsBeingDeleted()) penFar = nullptr;
    SendEntityEvent(this, penFar, en_eetEventFar, nullptr);
  }
  // A target that deactivated the watcher has ended its polling.
  if (henSelf.Get() == nullptr || IsBeingDeleted() || !en_bActive) return;
  // Each step schedules just the one after it, so any return above this line ends the chain until
  // OnBoot or an activation starts a new one.
  ScheduleThink(en_fWaitTime, &mdMethodThunk<&CVQ1WatchPlayersEntity::WatchPlayers>);
}
