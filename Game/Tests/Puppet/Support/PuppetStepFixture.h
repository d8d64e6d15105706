#pragma once
// A recording puppet with parameters and a brain, in a running game whose
// time the test sets, under the game's global parameters. Everything
// global it changes is put back afterwards.

#include "Game/Tests/Puppet/Support/RecordingPuppet.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Puppet/Step/PuppetStepSwitches.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Network/NetworkState.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"

class PuppetStepFixture : public GameTypesFixture {
protected:
  CFixedTimeGame *ps_pgame = nullptr;
  CProjectInstance *ps_ppiSaved = nullptr;
  CGlobalGameJorrParams *ps_pggpSaved = nullptr;
  CGlobalGameJorrParams ps_ggp;
  SNetworkState ps_nsSaved;
  BOOL ps_abSwitchesSaved[3] = {};
  Ptr<CPuppetParams> ps_ppp;
  CRecordingPuppet *ps_pen = nullptr;
  CRecordingBrain *ps_pbr = nullptr;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    ps_ppiSaved = prjGetProjectInstance();
    ps_pgame = new CFixedTimeGame;
    prjSetProjectInstance(ps_pgame);
    ps_pggpSaved = prjGetGlobalGameJorrParams();
    prjSetGlobalGameJorrParams(&ps_ggp);
    ps_nsSaved = netGetState();
    ps_abSwitchesSaved[0] = gam_bHidePuppets;
    ps_abSwitchesSaved[1] = gam_bPuppetFlocking;
    ps_abSwitchesSaved[2] = gam_bCheckPuppetInfinity;
    ps_ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
    ps_pen = memNewTypedObject<CRecordingPuppet>(mdTypeOf<CPuppetEntity>());
    ps_pbr = memNewTypedObject<CRecordingBrain>(mdTypeOf<CBrainEntity>());
    ps_pen->en_pppPuppetParams = ps_ppp;
    ps_pen->en_pnfNetFlags = PNF_ALIVE;
    ps_pen->en_henBrain = ps_pbr;
    ps_pbr->en_henPuppet = ps_pen;
  }
  void TearDown(void) override {
    if (CMechanism *pmch = ps_pen->rp_pmch) {
      pmch->Clear();
      memDeleteTypedObject(pmch, mdTypeOf<CMechanism>());
    }
    obDeleteObject(ps_pen);
    obDeleteObject(ps_pbr);
    ps_ppp = nullptr;
    gam_bHidePuppets = ps_abSwitchesSaved[0];
    gam_bPuppetFlocking = ps_abSwitchesSaved[1];
    gam_bCheckPuppetInfinity = ps_abSwitchesSaved[2];
    netSetState(ps_nsSaved);
    prjSetGlobalGameJorrParams(ps_pggpSaved);
    prjSetProjectInstance(ps_ppiSaved);
    delete ps_pgame;
  }
  // Gives the puppet a mechanism of one dynamic body; the body.
  CBody *AddMechanism(void) {
    ps_pen->rp_pmch = new (mdTypeOf<CMechanism>()) CMechanism;
    CMechanismPart &mp = ps_pen->rp_pmch->mch_aptMechanismParts.Push();
    mp.mp_pboBody = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
    return mp.mp_pboBody;
  }
  void SetNow(DOUBLE dSeconds) { ps_pgame->ftg_tmNow = Time{(SQUAD)(dSeconds * 4294967296.0)}; }
  static Time Seconds(DOUBLE dSeconds) { return Time{(SQUAD)(dSeconds * 4294967296.0)}; }
  // Steps the puppet at the time, a step of the fixed length after the last.
  void StepAt(DOUBLE dSeconds) {
    SetNow(dSeconds);
    ps_pen->OnStep();
  }
};
