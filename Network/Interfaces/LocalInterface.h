#pragma once
// The network interface of a game without peers (single player): it has
// authority, sends nothing and has nothing to connect to. Its module names,
// its viewer and its recording connection serve a demo recording of the
// game: while one runs, the connection replicates the world like a
// server's connection would, into the demo.

#include "Network/Interfaces/NetworkInterface.h"
#include "Network/Interfaces/ModuleNames.h"
#include "Network/Interfaces/NetworkConnection.h"

class CLocalInterface : public CNetworkInterface {
public:
  Handle<CEntity> li_henViewer;
  CModuleNames li_mnModules;
  CNetworkConnection li_ncRecording;

  CLocalInterface();
  ~CLocalInterface() override;

  BOOL IsLocal(void) const override { return TRUE; }
  BOOL IsGameInterface(void) const override { return TRUE; }
  INDEX GetModuleIndex(const CString &strFileName) const override { return li_mnModules.Find(strFileName); }
  CString GetModuleName(INDEX iModule) const override { return li_mnModules.Get(iModule); }
  // Collects the module names; running.
  void Start(void) override;
  // A recording in progress ends first.
  void Stop(void) override;
  void SetViewerEntity(const Handle<CEntity> &hen, INDEX iClient) override;
  CDeclaredGlobal *FindMemberFunction(CDataType *pdtClass, const IDENT &idFunction, ULONG ulKey) override;

  // The recording connection starts on peer 17 (demo mode 2) with the
  // connect response of client 16, the remap list, the module index and the
  // world's entities; it stops with the recording.
  void StartDemoRecording(void) override;
  void StopDemoRecording(void) override;
  // While recording: entities made and deleted, and what is broadcast, reach
  // the recording connection; the send phase sends it.
  void OnEntityCreated(const Handle<CEntity> &hen) override;
  void OnEntityDeleted(const Handle<CEntity> &hen) override;
  void Broadcast(const CNetworkMessage &nm) override;
  void MessageLoop(void) override;
};
