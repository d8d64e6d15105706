#pragma once
// The messages that describe a session: its parameters, the remap list of
// the world's static entities and the connection's table of entity modules.

#include "Network/Messages/NetworkMessage.h"

// The session parameters of the network core.
struct SSessionParams {
  INDEX sp_iMaxBPS = 6000;              // bytes per second
  Handle<CEntity> sp_henViewer;         // does not travel
  FLOAT sp_afViewerPosition[3] = {0.0f, 0.0f, 0.0f};
  BOOL sp_bJoinable = FALSE;
  BOOL sp_bInvitable = FALSE;
  BOOL sp_bPauseRequested = FALSE;
  BOOL sp_bPaused = FALSE;
};

class CNMSessionParams : public CNetworkMessageOf<CNMSessionParams, NMT_SESSIONPARAMS, TRUE, TRUE> {
public:
  SSessionParams nmsp_sp;

  // From the local defaults (the bandwidth is cli_iMaxBPS).
  CNMSessionParams();
  // Touches the base fields only.
  void Reset(void) override;
  template<class A> void Fields(A &a) {
    a.Number(nmsp_sp.sp_iMaxBPS, 4, TRUE);
    for (FLOAT &f : nmsp_sp.sp_afViewerPosition) a.Float(f);
    a.Number(nmsp_sp.sp_bJoinable, 1);
    a.Number(nmsp_sp.sp_bInvitable, 1);
    a.Number(nmsp_sp.sp_bPauseRequested, 1);
    a.Number(nmsp_sp.sp_bPaused, 1);
  }

protected:
  void DumpFields(void) const override;
};

// Entries a remap list holds; a list that claims more is corrupt.
#define NMRL_MAX_ENTRIES 50

struct SRemapEntry {
  INDEX re_iStaticID = -1;      // the static entity's identifier in the world
  ULONG re_ulServerHandle = 0;  // its handle on the server
};

class CNMRemapList : public CNetworkMessageOf<CNMRemapList, NMT_REMAPLIST, TRUE, FALSE> {
public:
  INDEX nmrl_ctEntries = 0;
  SRemapEntry nmrl_areEntries[NMRL_MAX_ENTRIES];

  void Reset(void) override;
  template<class A> void Fields(A &a) {
    a.Count(nmrl_ctEntries, 2, NMRL_MAX_ENTRIES);
    for (INDEX i = 0; i < nmrl_ctEntries && !a.Failed(); i++) {
      a.Number(nmrl_areEntries[i].re_iStaticID, 4, TRUE);
      a.Number(nmrl_areEntries[i].re_ulServerHandle, 4);
    }
  }

protected:
  void DumpFields(void) const override;
};

class CNMModuleIndex : public CNetworkMessageOf<CNMModuleIndex, NMT_MODULEINDEX, TRUE, FALSE> {
public:
  INDEX nmmi_iModule = -1;
  CString nmmi_strModule;

  void Set(INDEX iModule, const CString &strModule) {
    nmmi_iModule = iModule;
    nmmi_strModule = strModule;
  }
  void Reset(void) override;
  template<class A> void Fields(A &a) {
    a.Text(nmmi_strModule);
    // Widened with its sign, so -1 survives.
    a.Number(nmmi_iModule, 1, TRUE);
  }

protected:
  void DumpFields(void) const override;
};
