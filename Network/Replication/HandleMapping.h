#pragma once
// The program-wide handle mapping: handles pass through it when the update
// writer codes them and when replicated members are copied. A client that
// applies the server's state installs the server-to-local mapping for the
// copy; none is installed otherwise, and handles pass unchanged.
//
//   CNetHandleMappingScope hms(&netRemapServerHandle);
//   netCopyMembers(pen, penBaseline, pnul);

#include "Engine/Base/Types.h"

typedef ULONG (*FNetHandleMapping)(ULONG ulHandle);

// The installed mapping, or null.
FNetHandleMapping netGetHandleMapping(void);
void netSetHandleMapping(FNetHandleMapping pfMapping);
// The handle through the installed mapping; unchanged without one.
ULONG netMapHandle(ULONG ulHandle);

// Installs a mapping for its lifetime and puts the previous one back.
class CNetHandleMappingScope {
public:
  explicit CNetHandleMappingScope(FNetHandleMapping pfMapping) : hms_pfPrevious(netGetHandleMapping()) {
    netSetHandleMapping(pfMapping);
  }
  ~CNetHandleMappingScope() { netSetHandleMapping(hms_pfPrevious); }
  CNetHandleMappingScope(const CNetHandleMappingScope &) = delete;
  CNetHandleMappingScope &operator=(const CNetHandleMappingScope &) = delete;

private:
  FNetHandleMapping hms_pfPrevious;
};
