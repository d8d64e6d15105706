#pragma once
// Remote procedure calls: a reflected function of a target object called
// on the other side with serialised arguments.

#include "Network/Messages/NetworkMessage.h"

template<class T, ULONG TYPE, BOOL RELIABLE>
class CNMRemoteCallOf : public CNetworkMessageOf<T, TYPE, RELIABLE, FALSE> {
public:
  BOOL nmrc_bScriptCall = RELIABLE;  // the function belongs to a script class
  ULONG nmrc_ulTarget = 0;           // the target's handle on the sender's side
  INDEX nmrc_iFunction = -1;         // within the target's class
  std::vector<UBYTE> nmrc_aubArguments;

  void Reset(void) override {
    CNetworkMessage::Reset();
    this->nm_ulType = TYPE;
    nmrc_bScriptCall = RELIABLE;
    nmrc_ulTarget = 0;
    nmrc_iFunction = -1;
    nmrc_aubArguments.clear();
  }
  Handle<CEntity> GetEntity(void) const override { return Handle<CEntity>::FromValue(nmrc_ulTarget); }
  template<class A> void Fields(A &a) {
    a.Number(nmrc_bScriptCall, 1);
    a.Number(nmrc_ulTarget, 4);
    a.Number(nmrc_iFunction, 4, TRUE);
    netArchiveBuffer(a, nmrc_aubArguments, 2, 0xFFFF);
  }

protected:
  void DumpCall(const char *strFunction) const;
};

class CNMReliableRPC : public CNMRemoteCallOf<CNMReliableRPC, NMT_RELIABLE_RPC, TRUE> {
protected:
  void DumpFields(void) const override;
};

class CNMUnreliableRPC : public CNMRemoteCallOf<CNMUnreliableRPC, NMT_UNRELIABLE_RPC, FALSE> {
protected:
  void DumpFields(void) const override;
};

// The name of the function a call names on the local object of the target
// handle, or "Unknown".
CString netGetRemoteCallFunctionName(BOOL bScriptCall, INDEX iFunction, ULONG ulTarget);
