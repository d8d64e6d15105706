/*
 * Turns one incoming event into many outgoing ones. HandleEvent filters by state, OnTriggerEvent
 * counts, SendEventToTargets picks a delayed think or an immediate send, and both ways end in
 * SendNow. Settings are copied in OnCreate, while the targets are resolved to entities in
 * OnUpdateProperties. Immediate sends run inside each other and may come back to the same trigger
 * or delete it, so two counters shared by all triggers bound a chain, and CSendingScope tells a
 * sender that its trigger is gone. The marker carries the placement, and en_qvPlaced is kept to
 * rebuild it.
 */
#include "Game/LevelLogic/Logic/VQ1TriggerEntity.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Stats/GameStats.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Log/Log.h"
#include "Network/NetworkState.h"

namespace {
// The marker: a box raised half its height on the placement, with a cone
// on top.
constexpr COLOR vtr_colBox = 0xFF5F3F0FUL;
constexpr COLOR vtr_colCone = 0xFFBF7F1FUL;
const Vector3f vtr_vMarkerSize(0.5f, 0.25f, 0.5f);
constexpr FLOAT vtr_fMarkerRaise = 0.125f;
constexpr FLOAT vtr_fConeOffset = 0.25f;
// An auto-started trigger sends from a think, never inside the boot pass.
constexpr FLOAT vtr_fMinAutoStartWait = 0.001f;
constexpr FLOAT vtr_fTellCountSeconds = 3.0f;
// The depth limit bounds one trigger's nesting, not the breadth: triggers
// with several targets among each other would branch without end inside
// the depth. One outermost immediate send and all it causes may send this
// many times; later sends in that chain are refused.
constexpr INDEX vtr_ctMaxChainSends = 10000;
// Raised and lowered in SendEventToTargets alone, so a delayed send started from a think finds 0
// here and is not counted.
INDEX vtr_ctChainDepth = 0;   // immediate sends in progress, all triggers
// Keeps its last value between chains; the next send that starts at depth 0 clears it.
INDEX vtr_ctChainSends = 0;   // sends of the current outermost chain

}  // namespace

// A target may delete the trigger that is sending to it. Each send keeps an
// entry on its stack, linked to the one it runs inside; deleting a trigger
// marks its entries, and the sender stops at once (cheaper than a handle
// per send).
class CSendingScope {
public:
  // Links itself in as the innermost entry. Entries live on the stack and go in reverse order of
  // creation, so the destructor only has to restore the outer one.
  explicit CSendingScope(const CVQ1TriggerEntity *pen) : ss_pen(pen), ss_pssOuter(ss_pssInnermost) {
    ss_pssInnermost = this;
  }
  ~CSendingScope() { ss_pssInnermost = ss_pssOuter; }
  CSendingScope(const CSendingScope &) = delete;
  CSendingScope &operator=(const CSendingScope &) = delete;
  BOOL Alive(void) const { return ss_bAlive; }
  // Marks the entries of the trigger, which is going.
  static void MarkGone(const CVQ1TriggerEntity *pen) {
    // The walk goes through the whole list, because one trigger can have several entries: with A
    // sending to B and B back to A, both entries of A must be marked.
    for (CSendingScope *pss = ss_pssInnermost; pss != nullptr; pss = pss->ss_pssOuter) {
      if (pss->ss_pen == pen) pss->ss_bAlive = FALSE;
    }
  }

private:
  // Compared by address and never dereferenced, since the trigger may already be destroyed while
  // the entry still stands.
  const CVQ1TriggerEntity *ss_pen;
  CSendingScope *ss_pssOuter;
  BOOL ss_bAlive = TRUE;
  static inline CSendingScope *ss_pssInnermost = nullptr;
};

// Pointers to members let loops index members that have separate names. Slot i here must match
// slot i of the entity's tables below, because OnCreate and OnUpdateProperties copy from slot to
// slot.
Handle<CEntityProperties> CVQ1TriggerProperties::*const CVQ1TriggerProperties::ep_apmTargets[VQ1TRIGGER_TARGETS] = {
  &CVQ1TriggerProperties::ep_hepTarget1, &CVQ1TriggerProperties::ep_hepTarget2,
  &CVQ1TriggerProperties::ep_hepTarget3, &CVQ1TriggerProperties::ep_hepTarget4,
  &CVQ1TriggerProperties::ep_hepTarget5, &CVQ1TriggerProperties::ep_hepTarget6,
  &CVQ1TriggerProperties::ep_hepTarget7, &CVQ1TriggerProperties::ep_hepTarget8,
  &CVQ1TriggerProperties::ep_hepTarget9, &CVQ1TriggerProperties::ep_hepTarget10,
};
EventEType CVQ1TriggerProperties::*const CVQ1TriggerProperties::ep_apmEvents[VQ1TRIGGER_TARGETS] = {
  &CVQ1TriggerProperties::ep_eetEvent1, &CVQ1TriggerProperties::ep_eetEvent2,
  &CVQ1TriggerProperties::ep_eetEvent3, &CVQ1TriggerProperties::ep_eetEvent4,
  &CVQ1TriggerProperties::ep_eetEvent5, &CVQ1TriggerProperties::ep_eetEvent6,
  &CVQ1TriggerProperties::ep_eetEvent7, &CVQ1TriggerProperties::ep_eetEvent8,
  &CVQ1TriggerProperties::ep_eetEvent9, &CVQ1TriggerProperties::ep_eetEvent10,
};
Handle<SBaseEntity> CVQ1TriggerEntity::*const CVQ1TriggerEntity::en_apmTargets[VQ1TRIGGER_TARGETS] = {
  &CVQ1TriggerEntity::en_henTarget1, &CVQ1TriggerEntity::en_henTarget2, &CVQ1TriggerEntity::en_henTarget3,
  &CVQ1TriggerEntity::en_henTarget4, &CVQ1TriggerEntity::en_henTarget5, &CVQ1TriggerEntity::en_henTarget6,
  &CVQ1TriggerEntity::en_henTarget7, &CVQ1TriggerEntity::en_henTarget8, &CVQ1TriggerEntity::en_henTarget9,
  &CVQ1TriggerEntity::en_henTarget10,
};
EventEType CVQ1TriggerEntity::*const CVQ1TriggerEntity::en_apmEvents[VQ1TRIGGER_TARGETS] = {
  &CVQ1TriggerEntity::en_eetEvent1, &CVQ1TriggerEntity::en_eetEvent2, &CVQ1TriggerEntity::en_eetEvent3,
  &CVQ1TriggerEntity::en_eetEvent4, &CVQ1TriggerEntity::en_eetEvent5, &CVQ1TriggerEntity::en_eetEvent6,
  &CVQ1TriggerEntity::en_eetEvent7, &CVQ1TriggerEntity::en_eetEvent8, &CVQ1TriggerEntity::en_eetEvent9,
  &CVQ1TriggerEntity::en_eetEvent10,
};

Box3f CVQ1TriggerProperties::GetEditorBox(void) { return Box3f(-0.25f, 0.0f, -0.25f, 0.25f, 0.5f, 0.25f); }

CVQ1TriggerEntity::~CVQ1TriggerEntity() {
  // Also when it goes without Delete.
  CSendingScope::MarkGone(this);
  lgcDeleteMarker(en_pre);
}

// With a null record, or one of another class, the members keep their defaults; a null record also
// places the trigger at the identity. The targets stay unset until OnUpdateProperties runs.
void CVQ1TriggerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  if (CVQ1TriggerProperties *ptp = dynamic_cast<CVQ1TriggerProperties *>(pep)) {
    for (INDEX i = 0; i < VQ1TRIGGER_TARGETS; i++) this->*en_apmEvents[i] = ptp->*CVQ1TriggerProperties::ep_apmEvents[i];
    en_tsMessage = ptp->ep_tsMessage;
    en_fMessageTime = ptp->ep_fMessageTime;
    en_mssMessageSound = ptp->ep_mssMessageSound;
    en_fScore = ptp->ep_fScore;
    en_fWaitTime = ptp->ep_fWaitTime;
    en_bAutoStart = ptp->ep_bAutoStart;
    en_iCount = ptp->ep_iCount;
    en_bUseCount = ptp->ep_bUseCount;
    en_bReuseCount = ptp->ep_bReuseCount;
    en_bTellCount = ptp->ep_bTellCount;
    en_bActive = ptp->ep_bActive;
    en_fSendRange = ptp->ep_fSendRange;
    en_eetRange = ptp->ep_eetRange;
    en_ctMaxTrigs = ptp->ep_ctMaxTrigs;
  }
  const QuatVect qvPlaced = pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity();
  // Raised along the placement's own up axis, so a tilted trigger stands on it.
  en_qvPlaced = qvPlaced * QuatVect(Quaternion::Identity(), Vector3f(0.0f, vtr_fMarkerRaise, 0.0f));
  MakeMarker(en_qvPlaced);
}

// Deletes the old marker first, so repeated calls leave one box and one cone.
void CVQ1TriggerEntity::MakeMarker(const QuatVect &qvBox) {
  lgcDeleteMarker(en_pre);
  CEditorPrimitiveRenderable *preBox = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  preBox->as_penOwner = this;
  preBox->SetShape(PRT_BOX, vtr_vMarkerSize);
  preBox->SetColor(vtr_colBox);
  preBox->Activate();
  en_pre = Handle<CEditorPrimitiveRenderable>(preBox);
  CEditorPrimitiveRenderable *preCone = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  preCone->as_penOwner = this;
  preCone->SetShape(PRT_CONE, vtr_vMarkerSize);
  preCone->SetColor(vtr_colCone);
  preCone->SetParent(preBox);
  preCone->SetRelativePlacement(QuatVect(Quaternion::Identity(), Vector3f(0.0f, vtr_fConeOffset, 0.0f)));
  preCone->Activate();
  // The cone is placed relative to its parent, so placing the box last positions both.
  preBox->SetAbsolutePlacement(qvBox);
}

void CVQ1TriggerEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  // A trigger made through OnCreate still has its marker here and keeps it. One read from a file
  // has an empty handle, as en_pre is not saved.
  if (en_pre.Get() == nullptr) MakeMarker(en_qvPlaced);
}

void CVQ1TriggerEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CVQ1TriggerProperties *ptp = dynamic_cast<CVQ1TriggerProperties *>(pep);
  if (ptp == nullptr) return;
  for (INDEX i = 0; i < VQ1TRIGGER_TARGETS; i++) {
    CEntityProperties *pepTarget = (ptp->*CVQ1TriggerProperties::ep_apmTargets[i]).Get();
    // A target without an entity, or with one that is no SBaseEntity, becomes null, because
    // dynamic_cast yields null for both; SendNow skips such slots.
    this->*en_apmTargets[i] = pepTarget != nullptr ? dynamic_cast<SBaseEntity *>(pepTarget->GetEntity()) : nullptr;
  }
}

void CVQ1TriggerEntity::OnDelete(void) {
  // Marked here as well as in the destructor, so that a send in progress stops even if the object
  // itself outlives the deletion.
  CSendingScope::MarkGone(this);
  lgcDeleteMarker(en_pre);
  SBaseEntity::OnDelete();
}

// Takes the marker's own placement and adds no raise, so a value from GetPlacement can be set back
// unchanged.
void CVQ1TriggerEntity::SetPlacement(const QuatVect &qvPlacement) {
  en_qvPlaced = qvPlacement;
  lgcSetMarkerPlacement(en_pre, qvPlacement);
}

void CVQ1TriggerEntity::GetPlacement(QuatVect &qvPlacement) const {
  lgcGetMarkerPlacement(en_pre, qvPlacement, "VQ1 trigger entity returns invalid placement\n");
}

void CVQ1TriggerEntity::GetBoundingBox(Box3f &boxBounds) const { lgcGetMarkerBoundingBox(en_pre, boxBounds); }

void CVQ1TriggerEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie != nullptr && pwie->en_cbtChapterBootType == CBT_BOOT_TEMPLATES) return;
  if (netIsClient()) return;
  // An inactive trigger gets its count from EEID_ACTIVATE instead. That event does not make up for
  // the auto-start, so such a trigger then waits for a trigger or start event.
  if (!en_bActive) return;
  en_iCountTmp = en_iCount;
  if (!en_bAutoStart) return;
  // The negated comparison also catches a wait that is not a number. The raised value stays in the
  // member, so an auto-started trigger set to wait 0 sends its later events from a think too.
  if (!(en_fWaitTime >= vtr_fMinAutoStartWait)) en_fWaitTime = vtr_fMinAutoStartWait;
  SendEventToTargets();
}

void CVQ1TriggerEntity::ContributeToGameTotalStats(CGameStats &gs, INDEX iMultiplier, BOOL) {
  (void)iMultiplier;
  // The same test under which SendNow calls CountSecret; the two must stay in step for the secrets
  // found to match the total. The size of the score does not matter here.
  if (en_fScore > 0.0f) gs.gs_lsCurrent.ls_ctSecretsTotal.Add(1);
}

INDEX CVQ1TriggerEntity::HandleEvent(const CEntityEvent &ee) {
  // Used up for good.
  if (en_ctMaxTrigs == 0) return 0;
  // Trigger events that arrive during the wait are dropped, neither queued nor counted: with a
  // wait of 2, events at times 0 and 1 cause one send, at time 2. Only a deactivation gets
  // through.
  if (en_tisInternalState == TIS_WAITING_BEFORE_SENDING_EVENT && ee.ee_iEventID != EEID_DEACTIVATE) return 0;
  if (!en_bActive) {
    if (ee.ee_iEventID == EEID_ACTIVATE) {
      en_bActive = TRUE;
      // Activation starts the count afresh, whatever was left when the trigger was switched off.
      en_iCountTmp = en_iCount;
    }
    return 0;
  }
  switch (ee.ee_iEventID) {
    case EEID_START:
      // Comes back as a trigger event before this returns.
      SendEntityEvent(this, this, EET_TRIGGER, static_cast<const EStart &>(ee).ee_henCaused);
      break;
    case EEID_DEACTIVATE:
      en_bActive = FALSE;
      // Without this the waiting check above would go on dropping EEID_ACTIVATE, since the think
      // that would end the wait is cancelled next.
      en_tisInternalState = TIS_READY;
      CancelThinks();
      break;
    case EEID_TRIGGER: OnTriggerEvent(static_cast<const ETrigger &>(ee).ee_henCaused); break;
    default: break;
  }
  return 0;
}

void CVQ1TriggerEntity::OnTriggerEvent(const Handle<SBaseEntity> &henCaused) {
  // Kept in a member because a delayed send needs it later. It is set for events that only count
  // as well, so the remaining message goes by the latest causer.
  en_henCaused = henCaused;
  if (!en_bUseCount) {
    SendEventToTargets();
    return;
  }
  // With a count of 3, the first two events leave 2 and 1 and the third sends. Without reuse the
  // count then stays at 0 and further events end here, as they do for a count set to 0 or less.
  if (en_iCountTmp < 1) return;
  en_iCountTmp--;
  if (en_iCountTmp > 0) {
    if (en_bTellCount) {
      ShowAndBroadcast("RORUTrigger.RemainingMessage=%1 more to go...", CString::PrintF("%1", en_iCountTmp),
                       vtr_fTellCountSeconds, MSS_INFO);
    }
    return;
  }
  // Refilled before the send, because an immediate send may trigger this entity again or delete
  // it, after which its members must not be touched.
  if (en_bReuseCount) en_iCountTmp = en_iCount;
  SendEventToTargets();
}

void CVQ1TriggerEntity::SendEventToTargets(void) {
  if (en_fWaitTime > 0.0f) {
    en_tisInternalState = TIS_WAITING_BEFORE_SENDING_EVENT;
    ScheduleThink(en_fWaitTime, &mdMethodThunk<&CVQ1TriggerEntity::SendEventToTargets_internal>);
    return;
  }
  // A target may delete this trigger while it sends.
  const CSendingScope ss(this);
  // Only the outermost send clears the total; nested ones add to it. While A sends to B and B back
  // to A, the depth is 3, the nesting count of A is 2 and that of B is 1.
  if (vtr_ctChainDepth == 0) vtr_ctChainSends = 0;
  vtr_ctChainDepth++;
  en_ctInfiniteRecursionProtection++;
  SendNow(ss);
  // The nesting count lives in the trigger and is left alone once that is gone. The chain depth is
  // shared and must be lowered in either case, or no later send would count as outermost.
  if (ss.Alive()) en_ctInfiniteRecursionProtection--;
  vtr_ctChainDepth--;
}

void CVQ1TriggerEntity::SendEventToTargets_internal(void) {
  const CSendingScope ss(this);
  SendNow(ss);
}

void CVQ1TriggerEntity::SendNow(const CSendingScope &ss) {
  // Tested before counting: sends 1 to 10000 pass, number 10001 is refused with the error, and
  // from 10002 on the next check returns silently.
  const BOOL bChainSpent = vtr_ctChainDepth > 0 && vtr_ctChainSends >= vtr_ctMaxChainSends;
  if (vtr_ctChainDepth > 0) vtr_ctChainSends++;
  if (bChainSpent && vtr_ctChainSends > vtr_ctMaxChainSends + 1) return;  // told once per chain
  // The nesting count is raised before this call, so 100 levels of one trigger pass and the 101st
  // is refused.
  if (en_ctInfiniteRecursionProtection > VQ1TRIGGER_MAX_NESTING || bChainSpent) {
    conError("VQ1 trigger \"%1\" (ID = %2 at %3) is set up in a way so it is triggered and triggers infinitelly and "
             "would cause stack overflow.\nPlease fix the trigger or some of its targets/targeters!\n",
             en_strName, en_ulEntityID, CString::FromWorldLocation(GetPlacement().v));
    return;
  }
  // Set before anything is sent: events that come back during the send must pass the waiting
  // check, and a new wait they start must not be overwritten afterwards.
  en_tisInternalState = TIS_READY;
  for (INDEX i = 0; i < VQ1TRIGGER_TARGETS; i++) {
    const Handle<SBaseEntity> &henTarget = this->*en_apmTargets[i];
    if (henTarget.GetValue() == 0) continue;  // most triggers use few targets
    SBaseEntity *penTarget = henTarget.Get();
    if (penTarget == nullptr) continue;
    SendEntityEvent(this, penTarget, this->*en_apmEvents[i], en_henCaused);
    if (!ss.Alive()) return;
  }
  if (en_eetRange != EET_IGNORE) {
    const Vector3f vPos = GetPlacement().v;
    const Vector3f vR(en_fSendRange, en_fSendRange, en_fSendRange);
    // The range is half the side of the box: at (10, 0, 5) with a range of 1 it spans (9, -1, 4)
    // to (11, 1, 6).
    SendVQ1EventInBox(this, en_eetRange, Box3f(vPos - vR, vPos + vR));
    if (!ss.Alive()) return;
  }
  if (en_fScore > 0.0f) {
    if (CGameInfoEntity *pgie = wldGetGameInfo()) {
      // Truncated toward zero; a score past the integer range grants the most.
      const SLONG slScore = en_fScore < 2147483520.0f ? (SLONG)en_fScore : (SLONG)0x7FFFFFFF;
      pgie->AddScore(slScore);
      pgie->CountSecret();
    }
    // Clearing the score is what makes the grant happen once. It stands outside the check for game
    // info, so without one the score is dropped, not kept for later.
    en_fScore = 0.0f;
  }
  if (strTranslate(en_tsMessage)[0] != 0) {
    ShowAndBroadcast(CString::PrintF("RORU%1=%2", en_tsMessage.ts_strHeader, en_tsMessage.ts_strValue), CString(),
                     en_fMessageTime, en_mssMessageSound);
  }
  // Reaching 0 makes HandleEvent ignore everything from then on; a negative value is never lowered
  // and so never runs out. Refused sends return earlier and use nothing up.
  if (en_ctMaxTrigs > 0) en_ctMaxTrigs--;
}

void CVQ1TriggerEntity::ShowAndBroadcast(const CString &strText, const CString &strArgument, FLOAT fDuration,
                                         MessageSound mss) {
  CEntity *penCaused = en_henCaused.Get();
  ShowMessageToClosestPlayer(this, penCaused, strText, strArgument, fDuration, mss);
  if (!prjIsNetworkGame()) return;
  CPlayerPuppetEntity *ppup = GetPlayerOrClosestPlayer(this, penCaused);
  if (ppup == nullptr) return;
  // The brain supplies the player index by which the broadcast leaves out the player who has
  // already been shown the message. Without a brain or game info nothing is broadcast.
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get());
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pbr == nullptr || pgie == nullptr) return;
  pgie->BroadcastLogMessage(strText, strArgument, CString(), pbr->en_iPlayer, BLM_NOT_TO_PLAYER | BLM_PREFIX_NAME);
}
