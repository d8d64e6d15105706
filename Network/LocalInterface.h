#pragma once
// The network interface of a game without peers (single player): it has
// authority, sends nothing and has nothing to connect to.

#include "Network/NetworkInterface.h"

class CLocalInterface : public CNetworkInterface {
public:
  BOOL IsClient(void) const override { return FALSE; }
  BOOL IsServer(void) const override { return FALSE; }
  BOOL IsLocalGame(void) const override { return TRUE; }
  CDeclaredGlobal *FindMemberFunction(CDataType *pdtClass, const IDENT &idFunction, ULONG ulKey) override;
  // A local game has nobody to send a call to: the call runs here only.
  void SendRemoteCall_t(CExceptionContext &ec, IArgumentStack &as, const IDENT &idFunction, ULONG ulKey,
                        BOOL bReliable) override;
  void CreateEntity(const Handle<CEntity> &) override {}
  void DeleteEntity(const Handle<CEntity> &) override {}
  void RegisterTemplate(CEntity *) override {}
};
