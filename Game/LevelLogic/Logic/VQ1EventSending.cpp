/*
 * Sends VQ1 events to one target by name or to the entities around a box, and shows a message to a
 * player. The named path runs from SendVQ1EventToTarget, which unwraps the handles, through
 * SendVQ1EventToTargetByName, which looks up the type, to SendEntityEvent. The box path takes an
 * event type instead of a name, runs only with network authority, and calls HandleEvent on the
 * receivers directly.
 */
#include "Game/LevelLogic/Logic/VQ1EventSending.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Log/Log.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Network/NetworkState.h"
#include <cstring>

namespace {
// In the order names are tried.
const struct {
  // Names are compared exactly, case included. The start attack and stop attack events have no
  // name here, though SendVQ1EventInBox can deliver them.
  const char *strName;
  EventEType eet;
} _aenEventNames[] = {
  {"VQ1Start", EET_START},
  {"VQ1Stop", EET_STOP},
  {"VQ1Trigger", EET_TRIGGER},
  {"VQ1Activate", EET_ACTIVATE},
  {"VQ1Deactivate", EET_DEACTIVATE},
  {"VQ1EnvironmentStart", EET_ENVIRONMENTSTART},
  {"VQ1EnvironmentStop", EET_ENVIRONMENTSTOP},
  {"VQ1StopBlindness", EET_STOPBLINDNESS},
  {"VQ1StopDeafness", EET_STOPDEAFNESS},
  {"VQ1TeleportMovingBrush", EET_TELEPORTMOVINGBRUSH},
};

// Delivers the event of the class to each entity of the list that still
// exists.
template<class E> void DeliverToAll(const CStaticStackArray<Handle<SBaseEntity>> &ahen) {
  E ee;
  for (INDEX i = 0; i < ahen.Count(); i++) {
    // The handle is resolved just before the call, so an entity deleted by an earlier receiver is
    // skipped. All receivers are given the same event object.
    if (SBaseEntity *pen = ahen[i].Get()) pen->HandleEvent(ee);
  }
}
}  // namespace

// On failure eet is left unwritten, so a caller may use it only after TRUE.
BOOL SendVQ1FindEventName(const char *strName, EventEType &eet) {
  if (strName == nullptr) return FALSE;
  for (const auto &en : _aenEventNames) {
    if (strcmp(en.strName, strName) == 0) {
      eet = en.eet;
      return TRUE;
    }
  }
  return FALSE;
}

void SendVQ1EventToTargetByName(SBaseEntity *penTarget, const CString &strName, SBaseEntity *penCause) {
  if (penTarget == nullptr) {
    conError("Error sending VQ1 event to target! Invalid target.\n");
    return;
  }
  EventEType eet;
  // The early return matters beyond the message: eet has no value unless the name was found.
  if (!SendVQ1FindEventName(strName.ConstData(), eet)) {
    conError("Error sending VQ1 event to target! Invalid event type '%1'.\n", strName);
    return;
  }
  SendEntityEvent(nullptr, penTarget, eet, penCause);
}

void SendVQ1EventToTarget(const Handle<SBaseEntity> &henTarget, const CString &strName,
                          const Handle<SBaseEntity> &henCause) {
  // A handle whose entity is gone gives null. For the target that ends in the error message; a
  // null cause is passed on.
  SendVQ1EventToTargetByName(henTarget.Get(), strName, henCause.Get());
}

void SendVQ1EventInBox(SBaseEntity *penSender, EventEType eet, const Box3f &box) {
  (void)penSender;
  if (!netHasAuthority()) return;
  // The range test relies on the order of the enum, with EET_START first and
  // EET_TELEPORTMOVINGBRUSH last. It also saves the hull search for types that would not be
  // delivered.
  if (eet == EET_IGNORE || eet < EET_START || eet > EET_TELEPORTMOVINGBRUSH) return;
  CDynamicContainer<CHull> chuNear;
  wldFindHullsNearBox(chuNear, box);
  // Handles first: a receiver may delete others in the box.
  CStaticStackArray<Handle<SBaseEntity>> ahen;
  for (INDEX iHull = 0; iHull < chuNear.Count(); iHull++) {
    SBaseEntity *pen = dynamic_cast<SBaseEntity *>(chuNear[iHull]->as_penOwner);
    if (pen == nullptr) continue;
    BOOL bListed = FALSE;
    // The search returns hulls, and one entity may own several. Without this test an entity with
    // three hulls would get three triggers, and a counter among the receivers would count three
    // off.
    for (INDEX i = 0; i < ahen.Count() && !bListed; i++) bListed = ahen[i].Get() == pen;
    if (!bListed) ahen.Push() = Handle<SBaseEntity>(pen);
  }
  // DeliverToAll needs the event's class at compile time, hence a case for each type. A new type
  // inside the range has to be added here too, or the default drops it silently.
  switch (eet) {
    case EET_START: DeliverToAll<EStart>(ahen); break;
    case EET_STOP: DeliverToAll<EStop>(ahen); break;
    case EET_TRIGGER: DeliverToAll<ETrigger>(ahen); break;
    case EET_ACTIVATE: DeliverToAll<EActivate>(ahen); break;
    case EET_DEACTIVATE: DeliverToAll<EDeactivate>(ahen); break;
    case EET_ENVIRONMENTSTART: DeliverToAll<EEnvironmentStart>(ahen); break;
    case EET_ENVIRONMENTSTOP: DeliverToAll<EEnvironmentStop>(ahen); break;
    case EET_STARTATTACK: DeliverToAll<EStartAttack>(ahen); break;
    case EET_STOPATTACK: DeliverToAll<EStopAttack>(ahen); break;
    case EET_STOPBLINDNESS: DeliverToAll<EStopBlindness>(ahen); break;
    case EET_STOPDEAFNESS: DeliverToAll<EStopDeafness>(ahen); break;
    case EET_TELEPORTMOVINGBRUSH: DeliverToAll<ETeleportMovingBrush>(ahen); break;
    default: break;
  }
}

void ShowMessageToClosestPlayer(CEntity *penSender, CEntity *penCause, const CString &strText,
                                const CString &strArgument, FLOAT fDuration, MessageSound mss) {
  CPlayerPuppetEntity *ppup = GetPlayerOrClosestPlayer(penSender, penCause);
  // With no player to show it to, the message is dropped, not kept for later.
  if (ppup == nullptr) return;
  // The display keeps times in time units: the duration goes there and back.
  const FLOAT fLength = timToSeconds(timFromSeconds(fDuration));
  // Only MSS_INFO sets the last argument; MSS_NONE shows the text with it false.
  ppup->ShowCenterMessage(strText, strArgument, fLength, mss == MSS_INFO);
}

namespace {
// Listed in the order of SendVQ1EventToTarget's parameters. Index 0 is the entity handle type, the
// first entry of _adrVQ1EventSending.
constexpr SDeclArgument _adaSendVQ1Event[] = {
  {mdByIndex(0), "penTarget"},
  {"CString", "strEventName"},
  {mdByIndex(0), "penCause"},
};
constexpr SDeclEnumEntry _adeeMessageSound[] = {
  {MSS_NONE, "MSS_NONE", "None"},
  {MSS_INFO, "MSS_INFO", "Info"},
};
// Of the functions here only the one taking handles is declared as a world function; the others
// are reached from C++ alone.
constexpr SDeclRecord _adrVQ1EventSending[] = {
  mdHandleType(0, "Handle<SBaseEntity>", "SBaseEntity"),
  MD_WORLD_FUNCTION(1, SendVQ1EventToTarget, "void", _adaSendVQ1Event),
  mdEnum<MessageSound>("MessageSound", _adeeMessageSound),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Logic/VQ1EventSending", _adrVQ1EventSending);
