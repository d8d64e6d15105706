#pragma once
// The network interface of a game without peers (single player): it has
// authority, sends nothing and has nothing to connect to. Its module names
// and viewer serve a demo recording of the game.

#include "Network/Interfaces/NetworkInterface.h"
#include "Network/Interfaces/ModuleNames.h"

class CLocalInterface : public CNetworkInterface {
public:
  Handle<CEntity> li_henViewer;
  CModuleNames li_mnModules;

  BOOL IsLocal(void) const override { return TRUE; }
  BOOL IsGameInterface(void) const override { return TRUE; }
  INDEX GetModuleIndex(const CString &strFileName) const override { return li_mnModules.Find(strFileName); }
  CString GetModuleName(INDEX iModule) const override { return li_mnModules.Get(iModule); }
  // Collects the module names; running.
  void Start(void) override;
  void Stop(void) override;
  void SetViewerEntity(const Handle<CEntity> &hen, INDEX iClient) override {
    (void)iClient;
    li_henViewer = hen;
  }
};
