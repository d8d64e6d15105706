// The player's actions of each frame and the state the client's prediction
// needs: the reset counters, the server's last accepted position of the
// mover and the client's position error.
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Network/NetworkState.h"
#include "ScriptLua/GenericArgStack.h"

namespace {

// The entity that owns the floor a legged mover stands on, when that entity
// takes part in the network (else a client could not resolve it).
CBaseEntity *NetFloorOf(CPuppetEntity *ppuMover, BOOL bNetworkedOnly) {
  // Only legged movers are asked for a floor; for the others the null result leaves positions in
  // world coordinates.
  if (dynamic_cast<CLeggedPuppetEntity *>(ppuMover) == nullptr) return nullptr;
  CBody *pbo = ppuMover->en_hboFloor.Get();
  CBaseEntity *penFloor = pbo != nullptr ? dynamic_cast<CBaseEntity *>(pbo->GetOwner()) : nullptr;
  if (penFloor == nullptr) return nullptr;
  // ApplyActions asks for networked floors only, because it sends the handle; ClientAction takes
  // whatever floor there is for the server's own record.
  if (bNetworkedOnly && penFloor->GetNetBehavior() == NEB_NONE) return nullptr;
  return penFloor;
}

// Turrets keep their own position; a client cannot move them.
BOOL IsTurret(CPuppetEntity *ppu) {
  // The type is found by its registered name, so this code needs no turret header; while no such
  // type is registered, nothing counts as a turret.
  CDataType *pdtTurret = mdFindDataTypeByName("CTurretPuppetEntity");
  return pdtTurret != nullptr && mdIsDerivedFrom(ppu->mdGetDataType(), pdtTurret);
}

// Byte arguments travel as signed bytes, as the call unpacks them.
void PushUBYTE(IArgumentStack &as, UBYTE ub) { as.PushSBYTE((SBYTE)ub); }

// The distance from which a client's position is refused; a default-constructed parameter set
// supplies it when there are no global parameters.
FLOAT TeleportedPositionError(void) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const CJorrNetworkParams snpDefault;
  return (pggp != nullptr ? pggp->ggp_snpNetworkParams : snpDefault).snp_fTeleportedPositionError;
}

}  // namespace

// The puppet that really moves: the first member of the ride group that rides nothing itself. For
// a player on a mount that is the mount. Null without a puppet or such a member.
CPuppetEntity *CPlayerBrainEntity::GetMover(void) {
  CPuppetEntity *ppu = dynamic_cast<CPuppetEntity *>(en_henPuppet.Get());
  if (ppu == nullptr) return nullptr;
  CStaticStackArray<Handle<CEntity>> ahenGroup;
  ppu->CollectRideGroup(ahenGroup, IDENT());
  for (INDEX i = 0; i < ahenGroup.Count(); i++) {
    CPuppetEntity *ppuMember = dynamic_cast<CPuppetEntity *>(ahenGroup[i].Get());
    if (ppuMember != nullptr && ppuMember->en_henRide.Get() == nullptr) return ppuMember;
  }
  return nullptr;
}

// Every puppet of the ride group gets this brain as its operator, so that the ride obeys the same
// player as the rider. The base class is told only after that.
void CPlayerBrainEntity::OnAttachedToPuppet(void) {
  CPuppetEntity *ppu = dynamic_cast<CPuppetEntity *>(en_henPuppet.Get());
  if (ppu != nullptr) {
    CStaticStackArray<Handle<CEntity>> ahenGroup;
    ppu->CollectRideGroup(ahenGroup, IDENT());
    for (INDEX i = 0; i < ahenGroup.Count(); i++) {
      if (CPuppetEntity *ppuMember = dynamic_cast<CPuppetEntity *>(ahenGroup[i].Get())) {
        ppuMember->en_henOperator = Handle<CEntity>(this);
      }
    }
  }
  CBrainEntity::OnAttachedToPuppet();
}

// Sends the frame's input together with the mover's position and the reset counters last seen
// here, so that the server can tell what the position refers to.
void CPlayerBrainEntity::ApplyActions(UBYTE ubFireButtonStates, const Vector3f &vLookDirEul, const Vector3f &vRelMove) {
  CPuppetEntity *ppuMover = GetMover();
  Vector3f vPosition(0, 0, 0);
  CBaseEntity *penFloor = nullptr;
  if (ppuMover != nullptr) {
    vPosition = ppuMover->GetPlacement().v;
    penFloor = NetFloorOf(ppuMover, TRUE);
    // Relative to the floor, a moving platform that is elsewhere on the server adds no error: a
    // mover at x = 12 on a floor at x = 10 sends 2, and the server adds its own floor's position.
    if (penFloor != nullptr) vPosition -= penFloor->GetPlacement().v;
  }
  ClientAction(ubFireButtonStates, vLookDirEul, vRelMove, vPosition, Handle<CBaseEntity>(penFloor),
               Handle<CPuppetEntity>(ppuMover), en_ubResetPosition, en_ubResetLookDir);
}

// Runs on both sides. A client sends the call and then goes on to apply the same input locally
// without waiting for an answer; elsewhere the call must first be accepted as a received one.
void CPlayerBrainEntity::ClientAction(UBYTE ubFireButtonStates, const Vector3f &vLookDirEul, const Vector3f &vRelMove,
                                      const Vector3f &vClientPos, const Handle<CBaseEntity> &henClientFloor,
                                      const Handle<CPuppetEntity> &henClientMover, UBYTE ubClientResetPosition,
                                      UBYTE ubClientResetLookDir) {
  if (netIsClient()) {
    CGenericArgStack as;
    BeginCall(as);
    // The arguments are pushed in the order of the parameters, which the unpacking depends on.
    PushUBYTE(as, ubFireButtonStates);
    as.PushVector3f(vLookDirEul);
    as.PushVector3f(vRelMove);
    as.PushVector3f(vClientPos);
    as.PushHandle(CMetaHandle(henClientFloor.Get(), mdTypeOf<CBaseEntity>()));
    as.PushHandle(CMetaHandle(henClientMover.Get(), mdTypeOf<CPuppetEntity>()));
    PushUBYTE(as, ubClientResetPosition);
    PushUBYTE(as, ubClientResetLookDir);
    SendToServer(as, "ClientAction");
  } else if (!AcceptsReceivedCall("ClientAction")) {
    return;
  }

  // What a peer sent is checked before it acts.
  SClientActionArgs caa{ubFireButtonStates, vLookDirEul, vRelMove, vClientPos, henClientFloor.GetValue(),
                        henClientMover.GetValue()};
  // From here on the values come from caa, not from the parameters. Only the two reset counters
  // are used as received, and they are merely compared for equality.
  if (!SanitizeClientAction(caa)) return;

  const BOOL bServer = gieIsServer();
  // A negative time means that no action has arrived since the boot, so in a network game this
  // starts the invulnerable period once, with the first one.
  if (prjIsNetworkGame() && bServer && en_tmFirstReceivedClientActionAfterBoot.value < 0) {
    en_tmFirstReceivedClientActionAfterBoot = prjGetCurrentTime();
    en_bInvulnerablePeriodOnBootActive = TRUE;
  }
  en_ubFireButtonStates = caa.caa_ubFireButtonStates;
  // A client that has not yet seen the latest forced view change sends an
  // old look direction: the server keeps its own.
  if (!bServer || ubClientResetLookDir == en_ubResetLookDir) en_vOperatorLookDirEul = caa.caa_vLookDirEul;
  en_vOperatorRelMove = caa.caa_vRelMove;

  CPuppetEntity *ppuMover = GetMover();
  // The rest compares positions, which only the server does, and only for a mover that the client
  // may move.
  if (!bServer || ppuMover == nullptr || IsTurret(ppuMover)) return;
  const Vector3f vServerPosition = ppuMover->GetPlacement().v;
  Vector3f vClientPosition = caa.caa_vClientPos;
  CBaseEntity *penClientFloor = dynamic_cast<CBaseEntity *>(wldFindEntityByHandle(caa.caa_ulFloor));
  // A floor that cannot be found leaves the client's position as it was sent.
  if (penClientFloor != nullptr) vClientPosition += penClientFloor->GetPlacement().v;

  en_henServerLastMover = Handle<CPuppetEntity>(ppuMover);
  // Kept relative to the floor like the client's position; AfterNetRead adds the floor's position
  // again on the receiving side.
  en_vServerLastPosition = vServerPosition;
  en_henServerLastFloor = nullptr;
  if (CBaseEntity *penFloor = NetFloorOf(ppuMover, FALSE)) {
    en_henServerLastFloor = Handle<CBaseEntity>(penFloor);
    en_vServerLastPosition -= penFloor->GetPlacement().v;
  }

  CPuppetEntity *ppuClientMover = dynamic_cast<CPuppetEntity *>(wldFindEntityByHandle(caa.caa_ulMover));
  // After mounting or a reset, actions sent earlier still refer to the old mover or position. They
  // are not compared, but the server's record above has been updated already.
  if (ppuClientMover != ppuMover || ubClientResetPosition != en_ubResetPosition) return;
  const Vector3f vError = vServerPosition - vClientPosition;
  // A client may not move its player anywhere in one step: the server keeps
  // its position and the client is told to take it.
  if (Length(vError) >= TeleportedPositionError()) {
    // Raising the counter also makes the client's further actions fail the check above until they
    // carry the new value. Only equality matters, so the byte may wrap from 255 to 0.
    en_ubResetPosition++;
    return;
  }
  // A small difference is only noted on the mover, not applied here: server at x = 5 and client at
  // x = 4.5 give 0.5.
  ppuMover->en_vClientPositionError = vError;
}

// Records the new place as the server's position and raises both counters, so that positions and
// look directions sent before the teleport are ignored.
void CPlayerBrainEntity::OnPuppetTeleported(void) {
  en_vServerLastPosition = GetPlacement().v;
  if (CPuppetEntity *ppuMover = GetMover()) {
    en_henServerLastMover = Handle<CPuppetEntity>(ppuMover);
    // The position below is in world coordinates, so a floor kept from before would be added to it
    // wrongly.
    en_henServerLastFloor = nullptr;
    en_vServerLastPosition = ppuMover->GetPlacement().v;
  }
  en_ubResetPosition++;
  en_ubResetLookDir++;
}

// The network has its own copies of the input, so that a received state does not overwrite what
// the local player is doing; AfterNetRead decides what to take over.
void CPlayerBrainEntity::PrepareNetWrite(void) {
  en_vNetOperatorLookDirEul = en_vOperatorLookDirEul;
  en_vNetOperatorRelMove = en_vOperatorRelMove;
  en_ubNetFireButtonStates = en_ubFireButtonStates;
  en_henNetPuppet = en_henPuppet;
}

void CPlayerBrainEntity::PrepareNetSync(void) {
  // The copies must be fresh before the base class syncs.
  PrepareNetWrite();
  CBrainEntity::PrepareNetSync();
}

void CPlayerBrainEntity::ApplyReceivedState(INDEX iInitialUpdate) {
  AfterNetRead(iInitialUpdate);
  CBrainEntity::ApplyReceivedState(iInitialUpdate);
}

// The local player keeps its own input and takes a position or look direction only when the
// server's counter has changed. Any other player, or a mover that differs from the server's, takes
// the received input whole.
void CPlayerBrainEntity::AfterNetRead(BOOL bInitialUpdate) {
  (void)bInitialUpdate;
  CPuppetEntity *ppu = dynamic_cast<CPuppetEntity *>(en_henPuppet.Get());
  CPuppetEntity *ppuMover = GetMover();
  if (ppu != nullptr && ppu->IsLocalPlayer() && ppuMover == en_henServerLastMover.Get()) {
    const RidingState rs = ppuMover != nullptr ? ppuMover->en_rsRidingState : RS_NOT_RIDING;
    const BOOL bOnRide = rs >= 2 && rs <= 4;
    CMechanism *pmch = ppuMover != nullptr ? ppuMover->GetMechanism() : nullptr;
    // When one of these conditions fails, the last applied counter stays behind, so the reset is
    // tried again with the next received state.
    if (en_ubResetPosition != en_ubLastAppliedResetPosition && !bOnRide && pmch != nullptr &&
        ppuMover->en_idLastSetMechanism == ppuMover->en_idCurrentMechanism) {
      Vector3f vTarget = en_vServerLastPosition;
      if (CBaseEntity *penFloor = en_henServerLastFloor.Get()) vTarget += penFloor->GetPlacement().v;
      // Own position minus the one to reach, as on the server: a mechanism at x = 7, with a server
      // position of 2 on a floor at x = 4, has the target 6 and the error 1.
      ppuMover->en_vClientPositionError = pmch->GetPlacement().v - vTarget;
      en_ubLastAppliedResetPosition = en_ubResetPosition;
      // The server's velocity goes with its position; otherwise the mover would carry on with the
      // speed it had before the reset.
      pmch->SetLinearVelocity(ppuMover->en_vNetMechVelocity);
    }
    // Separate from the position, so a look direction forced during a ride takes effect at once.
    if (en_ubResetLookDir != en_ubLastAppliedResetLookDir) {
      en_vOperatorLookDirEul = en_vNetOperatorLookDirEul;
      en_ubLastAppliedResetLookDir = en_ubResetLookDir;
    }
  } else {
    en_vOperatorLookDirEul = en_vNetOperatorLookDirEul;
    en_vOperatorRelMove = en_vNetOperatorRelMove;
    en_ubFireButtonStates = en_ubNetFireButtonStates;
  }
  TakeServerLinks();
}

// Joins brain, puppet and player slot as the server has them. It runs after each received state
// and changes only what differs; without a valid slot it does nothing.
void CPlayerBrainEntity::TakeServerLinks(void) {
  CGameInfoEntity *pgie = plrGetGameInfo();
  if (pgie == nullptr || en_iPlayer < 0 || en_iPlayer >= pgie->GetPlayerSlotCount()) return;
  // The attach that linked them was sent before this client joined; while
  // the player rides, the brain's puppet is the ride and the link stays.
  CPlayerPuppetEntity *ppup = dynamic_cast<CPlayerPuppetEntity *>(en_henNetPuppet.Get());
  // While riding, the received puppet is not a player puppet, so the one already linked is used.
  if (ppup == nullptr) ppup = GetPuppet();
  if (ppup == nullptr) return;
  // The puppet made here came with a brain of its own, which never plays.
  if (ppup->en_henBrain.Get() != this) ppup->SetBrain(this);
  // Linking only on a difference keeps repeated updates from linking the same pair again.
  if (pgie->GetPlayerBrain(en_iPlayer) != this || GetPuppet() != ppup) {
    pgie->LinkPlayer(Handle<CPlayerBrainEntity>(this), Handle<CPlayerPuppetEntity>(ppup));
  }
}
