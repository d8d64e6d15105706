#pragma once
// The network of the player fuzz entry points: a server with remote
// clients, which finds the functions a received call names and sends
// nothing anywhere.

#include "Network/Interfaces/NetworkInterface.h"
#include "Engine/Reflection/Calls/FunctionCall.h"

class CPlayerFuzzServer : public CNetworkInterface {
public:
  BOOL IsClient(void) const override { return FALSE; }
  BOOL IsServer(void) const override { return TRUE; }
  BOOL IsLocal(void) const override { return FALSE; }
  CDeclaredGlobal *FindMemberFunction(CDataType *pdtClass, const IDENT &idFunction, ULONG) override {
    CExceptionContext ec;
    return vmLookUpFunction(ec, idFunction.GetName(), pdtClass, FALSE);
  }
  void SendRemoteCall_t(CExceptionContext &, IArgumentStack &, const IDENT &, ULONG, BOOL) override {}
  void OnEntityCreated(const Handle<CEntity> &) override {}
  void OnEntityDeleted(const Handle<CEntity> &) override {}
  void AddTemplate(CEntity *) override {}
};
