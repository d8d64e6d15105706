#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Debug/Objects/DebugViews.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Network/NetworkState.h"
#include "ScriptLua/Events/ScriptEvents.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <type_traits>

namespace {
// The kind under which the trace's debug objects are kept.
const IDENT ee_idTraceKind = IDENT::FromString("EventEType");
const char *const ee_strPointName = "Event";
const char *const ee_strLineName = "Event direction";
constexpr COLOR ee_colSender = 0xFFFFFFFFUL;
constexpr COLOR ee_colReceiver = 0xFFFFFF00UL;

// The display name of a structure type that has one, else the type's name.
CString ClassText(const CEntity *pen) {
  if (pen == nullptr) return CString();
  const CDataType *pdt = pen->mdGetDataType();
  if (pdt == nullptr) return CString();
  if (pdt->IsStruct()) {
    const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdt);
    if (!strIsEmpty(pdts->dtst_idDisplayName.GetName())) return pdts->dtst_idDisplayName.GetName();
  }
  return pdt->GetNameText();
}

CString NameOf(const CEntity *pen) { return pen != nullptr ? pen->mdGetName() : CString(); }

Vector3f PositionOf(const CEntity *pen) {
  if (pen == nullptr) return Vector3f(0, 0, 0);
  QuatVect qv;
  pen->GetPlacement(qv);
  return qv.v;
}

CMetaHandle OwnerOf(SBaseEntity *pen) {
  return pen != nullptr ? CMetaHandle(pen, pen->mdGetDataType()) : CMetaHandle();
}

// The latest event of the owner in the category: its earlier trace goes, a
// point with the text takes its place and, with a sender, the line from the
// sender to the target.
void ShowInCategory(IDENT idCategory, SBaseEntity *penOwner, SBaseEntity *penOther, SBaseEntity *penSender,
                    SBaseEntity *penTarget, const CString &strText, COLOR col) {
  if (!dbgIsCategoryActive(idCategory)) return;
  const CMetaHandle mhOwner = OwnerOf(penOwner);
  dbgRemoveDebugObjects(mhOwner, ee_idTraceKind, idCategory);
  CDebugViewPoint *pdvp = dbgGetDebugViewPoint(mhOwner, ee_idTraceKind, idCategory, ee_strPointName,
                                               PositionOf(penOwner));
  pdvp->do_strText = strText;
  pdvp->do_colLabel = col;
  pdvp->dvp_col = col;
  if (penSender != nullptr) {
    dbgSetDebugViewLine(mhOwner, OwnerOf(penOther), ee_idTraceKind, idCategory, ee_strLineName,
                        PositionOf(penSender), PositionOf(penTarget), col);
  }
}

void ShowEvent(SBaseEntity *penSender, SBaseEntity *penTarget, EventEType eet, SBaseEntity *penCaused) {
  const BOOL bSenders = dbgIsCategoryActive(dbg_idEventSenders);
  const BOOL bReceivers = dbgIsCategoryActive(dbg_idEventReceivers);
  if (!bSenders && !bReceivers) return;
  const CString strText = eeFormatEventText(penSender, penTarget, eet, penCaused);
  ShowInCategory(dbg_idEventSenders, penSender, penTarget, penSender, penTarget, strText, ee_colSender);
  ShowInCategory(dbg_idEventReceivers, penTarget, penSender, penSender, penTarget, strText, ee_colReceiver);
}

// The named script event on the target, when a script waits for it there.
void SendScriptEvent(SBaseEntity *penTarget, const char *strEvent) {
  if (conGetCurrentConsole() == nullptr) return;  // no interface: no script waits
  const ULONG ulHandle = Handle<SBaseEntity>(penTarget).GetValue();
  const IDENT idEvent = IDENT::FromString(strEvent);
  if (scrHasEventHandler(&ulHandle, idEvent)) scrSendEntityEvent(&ulHandle, idEvent);
}

// Delivers an event of the class (with the causer when it carries one).
template<class E> INDEX Deliver(SBaseEntity *penTarget, const Handle<SBaseEntity> &henCaused) {
  E ee;
  if constexpr (std::is_base_of_v<CCausedEntityEvent, E>) ee.ee_henCaused = henCaused;
  return penTarget->HandleEvent(ee);
}

// The script event first, then the entity event.
template<class E> INDEX SendNamed(SBaseEntity *penTarget, const char *strScriptEvent) {
  SendScriptEvent(penTarget, strScriptEvent);
  return Deliver<E>(penTarget, Handle<SBaseEntity>());
}

// The causer as a pointer for the scripts and the trace, and as a handle
// for the event.
INDEX Send(SBaseEntity *penSender, SBaseEntity *penTarget, EventEType eet, SBaseEntity *penCaused,
           const Handle<SBaseEntity> &henCaused) {
  // Events run only where the game logic runs: a client, and an instance
  // that is neither a server nor a local game, sends nothing.
  if (!netHasAuthority()) return 0;
  if (dbgIsDebuggingAllowed() && penTarget != nullptr) ShowEvent(penSender, penTarget, eet, penCaused);
  if (penTarget == nullptr) return 0;
  switch (eet) {
    case EET_START:
      if (conGetCurrentConsole() != nullptr) scrSignalVQ1Start(penTarget, penCaused);
      return Deliver<EStart>(penTarget, henCaused);
    case EET_TRIGGER:
      if (conGetCurrentConsole() != nullptr) scrSignalVQ1Trigger(penTarget, penCaused);
      return Deliver<ETrigger>(penTarget, henCaused);
    case EET_STOP: return SendNamed<EStop>(penTarget, "VQ1Stop");
    case EET_ACTIVATE: return SendNamed<EActivate>(penTarget, "VQ1Activate");
    case EET_DEACTIVATE: return SendNamed<EDeactivate>(penTarget, "VQ1Deactivate");
    case EET_ENVIRONMENTSTART: return SendNamed<EEnvironmentStart>(penTarget, "VQ1EnvironmentStart");
    case EET_ENVIRONMENTSTOP: return SendNamed<EEnvironmentStop>(penTarget, "VQ1EnvironmentStop");
    case EET_STARTATTACK: return Deliver<EStartAttack>(penTarget, Handle<SBaseEntity>());
    case EET_STOPATTACK: return Deliver<EStopAttack>(penTarget, Handle<SBaseEntity>());
    case EET_STOPBLINDNESS: return SendNamed<EStopBlindness>(penTarget, "VQ1StopBlindness");
    case EET_STOPDEAFNESS: return SendNamed<EStopDeafness>(penTarget, "VQ1StopDeafness");
    case EET_TELEPORTMOVINGBRUSH: return SendNamed<ETeleportMovingBrush>(penTarget, "VQ1TeleportMovingBrush");
    case EET_IGNORE:
    default: return eet;
  }
}
}  // namespace

CString eeFormatEventText(SBaseEntity *penSender, SBaseEntity *penTarget, EventEType eet, SBaseEntity *penCaused) {
  CString str = CString::PrintF("From: %1 (%2)\n", NameOf(penSender), ClassText(penSender));
  str += CString::PrintF("To: %1 (%2)\n", NameOf(penTarget), ClassText(penTarget));
  if (penCaused != nullptr) {
    const CDataType *pdt = penCaused->mdGetDataType();
    str += CString::PrintF("Caused by: %1\n", pdt != nullptr ? pdt->GetNameText() : "");
  }
  str += CString::PrintF("Event: %1 (%2)", eeGetEventTypeText(eet), timToSeconds(prjGetCurrentTime()));
  return str;
}

INDEX SendEntityEvent(SBaseEntity *penSender, SBaseEntity *penTarget, EventEType eet, SBaseEntity *penCaused) {
  // Only the two events that carry the causer need its handle.
  Handle<SBaseEntity> henCaused;
  if (penCaused != nullptr && (eet == EET_START || eet == EET_TRIGGER)) henCaused = penCaused;
  return Send(penSender, penTarget, eet, penCaused, henCaused);
}

INDEX SendEntityEvent(SBaseEntity *penSender, SBaseEntity *penTarget, EventEType eet,
                      const Handle<SBaseEntity> &henCaused) {
  return Send(penSender, penTarget, eet, henCaused.Get(), henCaused);
}

void eeSendToTarget(const Handle<SBaseEntity> &henSender, const Handle<SBaseEntity> &henTarget,
                    const CString &strEventType, const Handle<SBaseEntity> &henCaused) {
  EventEType eet;
  if (!eeFindEventType(strEventType.ConstData(), eet)) return;
  SendEntityEvent(henSender.Get(), henTarget.Get(), eet, henCaused.Get());
}
