/*
 * Runs a game without peers, whose one connection, li_ncRecording, exists for demos. Starting a
 * recording opens it and queues what a joining client would need; from then on entity events and
 * broadcasts are handed to it and the message loop lets it send. While it is free, those hooks do
 * nothing.
 */
#include "Network/Interfaces/LocalInterface.h"
#include "Network/Demos/DemoRecorder.h"
#include "Network/Demos/RecordingConnection.h"
#include "Network/Messages/NetworkMessage.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Calls/FunctionCall.h"

CLocalInterface::CLocalInterface() {
  // The connection numbers classes by this interface's own list and takes its templates from here,
  // whichever interface is current.
  li_ncRecording.nc_pmnModules = &li_mnModules;
  li_ncRecording.nc_pniOwner = this;
}

CLocalInterface::~CLocalInterface() { li_ncRecording.Reset(); }

void CLocalInterface::Start(void) {
  li_mnModules.Collect();
  ni_iState = NIS_RUNNING;
}

void CLocalInterface::Stop(void) {
  // The recorder is told only when this is the current interface. The connection is then stopped
  // if it is still open, and the base class deletes the templates last.
  if (demIsRecording() && netGetNetworkInterface() == this) demStopRecording();
  StopDemoRecording();
  CNetworkInterface::Stop();
}

void CLocalInterface::SetViewerEntity(const Handle<CEntity> &hen, INDEX iClient) {
  (void)iClient;
  li_henViewer = hen;
  // A running recording follows a new viewer at once; otherwise StartDemoRecording picks up the
  // stored handle.
  if (!li_ncRecording.IsFree()) li_ncRecording.nc_spOutgoing.sp_henViewer = hen;
}

void CLocalInterface::StartDemoRecording(void) {
  demOpenRecordingConnection(li_ncRecording);
  netSetDemoMode(NDM_SERVER);
  // Set after the opening step, because CNetworkConnection::Open puts nc_spOutgoing back to its
  // defaults and would drop an earlier handle.
  li_ncRecording.nc_spOutgoing.sp_henViewer = li_henViewer;
  if (!demQueueConnectResponse(li_ncRecording, DEM_NO_CLIENT_INDEX)) return;
  demQueueWorldRemapList(li_ncRecording);
  // Queued before the entities are collected, since their creations refer to classes by position
  // in this list.
  demQueueModuleIndex(li_ncRecording, li_mnModules);
  li_ncRecording.nc_erReplication.CollectEntities();
  demFinishRecordingStart(li_ncRecording);
}

void CLocalInterface::StopDemoRecording(void) {
  if (!li_ncRecording.IsFree()) li_ncRecording.Stop();
}

void CLocalInterface::OnEntityCreated(const Handle<CEntity> &hen) {
  if (hen.Get() != nullptr && li_ncRecording.Replicates()) li_ncRecording.nc_erReplication.AddEntity(hen, FALSE);
}

void CLocalInterface::OnEntityDeleted(const Handle<CEntity> &hen) {
  // Accepted in any state but free, which is wider than the connected state a creation needs, so
  // an entity already collected can still be removed.
  if (hen.Get() != nullptr && !li_ncRecording.IsFree()) li_ncRecording.nc_erReplication.RemoveEntity(hen);
}

void CLocalInterface::Broadcast(const CNetworkMessage &nm) {
  if (!li_ncRecording.Replicates()) return;
  // The socket's queue owns and deletes its messages, so it gets a clone and nm stays the
  // caller's.
  CNetworkMessage *pnm = nm.Clone();
  if (pnm != nullptr) li_ncRecording.nc_ssSocket.Queue(pnm);
}

void CLocalInterface::MessageLoop(void) {
  // Only the recording connection sends, in the send phase as a server's.
  if (netGetUpdatePhase() != 1 || li_ncRecording.IsFree() || netGetDemoMode() != NDM_SERVER) return;
  li_ncRecording.SendNow();
}

// Found by its name under the class or one of its bases, as without any
// network: the relayed calls of a local game run here.
CDeclaredGlobal *CLocalInterface::FindMemberFunction(CDataType *pdtClass, const IDENT &idFunction, ULONG) {
  CExceptionContext ec;
  return vmLookUpFunction(ec, idFunction.GetName(), pdtClass, FALSE);
}
