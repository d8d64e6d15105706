#pragma once
// The shader services' group as a test found it: its level, which of its
// services run, and whether the simple programs exist (the device's start
// makes them outside any service). A shader reload, the start for the game
// and a device restart move the group and start or stop its services;
// Restore puts all of that back, so that a service such a test started does
// not run on into later tests, and one it stopped runs again.

#include "Engine/Core/Services/Service.h"
#include "Engine/Core/Services/ServiceGroup.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>
#include <vector>

class CShaderGroupState {
public:
  void Save(void) {
    sgs_iLevel = svcGetGroupRunLevel(GroupName());
    sgs_apsvcRunning.clear();
    CStaticStackArray<CService *> apsvc;
    svcGatherServices(apsvc, GroupName(), IDENT(), -1);
    for (INDEX i = 0; i < apsvc.Count(); i++) {
      if (apsvc[i]->IsRunning()) sgs_apsvcRunning.push_back(apsvc[i]);
    }
    sgs_bSimplePrograms = gfu_aiSimpleVertexPrograms[GFU_PRG_SIMPLE] != 0;
    sgs_bSaved = TRUE;
  }
  void Restore(void) {
    if (!sgs_bSaved) return;
    sgs_bSaved = FALSE;
    svcSetGroupRunLevel(GroupName(), sgs_iLevel);
    // The group's services in their order of start: stopped last first.
    CStaticStackArray<CService *> apsvc;
    svcGatherServices(apsvc, GroupName(), IDENT(), -1);
    for (INDEX i = apsvc.Count() - 1; i >= 0; i--) {
      if (apsvc[i]->IsRunning() && !WasRunning(apsvc[i])) svcStopService(apsvc[i]);
    }
    for (INDEX i = 0; i < apsvc.Count(); i++) {
      if (!apsvc[i]->IsRunning() && WasRunning(apsvc[i])) svcStartService(apsvc[i]);
    }
    if (sgs_bSimplePrograms) gfuLoadSimpleShaders();
  }

private:
  INDEX sgs_iLevel = -1;
  std::vector<CService *> sgs_apsvcRunning;
  BOOL sgs_bSimplePrograms = FALSE;
  BOOL sgs_bSaved = FALSE;

  static IDENT GroupName(void) { return IDENT::FromString("Group.Shaders"); }
  BOOL WasRunning(CService *psvc) const {
    return std::find(sgs_apsvcRunning.begin(), sgs_apsvcRunning.end(), psvc) != sgs_apsvcRunning.end();
  }
};
