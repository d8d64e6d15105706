#pragma once
// For the tests of patrols: path markers and puppets that stand where the
// test puts them, in the world of the AI-control fixture.

#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Scripting/StateManager.h"
#include "Engine/World/Worlds/World.h"

// A path marker that keeps where the test puts it.
class CPlacedPathMarker : public CPathMarkerEntity {
public:
  QuatVect ppm_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPlacedPathMarker>(); }
  void GetPlacement(QuatVect &qv) const override { qv = ppm_qvPlacement; }
  using CPathMarkerEntity::GetPlacement;
  void SetPlacement(const QuatVect &qv) override { ppm_qvPlacement = qv; }
};

// A puppet of a given pace that walks on the ground or flies.
class CPacedPuppet : public CAicPuppet {
public:
  FLOAT pp_fBaseSpeed = 4.0f;
  BOOL pp_b3D = FALSE;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPacedPuppet>(); }
  FLOAT GetBaseSpeed(void) override { return pp_fBaseSpeed; }
  BOOL MovesIn3D(void) override { return pp_b3D; }
};

// The records of the test classes are the block "PatrolTest" (PatrolTest.cpp).
class PatrolFixture : public PuppetAIFixture {
protected:
  void SetUp(void) override {
    PuppetAIFixture::SetUp();
    if (modFindModule("PatrolTest") == nullptr) mdDeclareModule("PatrolTest");
    else mdDeclareModuleBlocks("PatrolTest");
  }
  template <class T = CPlacedPathMarker>
  T *NewMarker(const Vector3f &vPosition) {
    T *pen = new (mdTypeOf<T>()) T;
    wldAddEntity(pen);
    QuatVect qv = QuatVect::Identity();
    qv.v = vPosition;
    pen->SetPlacement(qv);
    return pen;
  }
  // A paced puppet without a brain that has just reached the point.
  CPacedPuppet *NewPacedPuppetOn(const Vector3f &vReached, BOOL b3D) {
    CPacedPuppet *pen = new (mdTypeOf<CPacedPuppet>()) CPacedPuppet;
    wldAddEntity(pen);
    pen->en_pnfNetFlags |= PNF_ALIVE;
    pen->ResetSpeedMultipliers();
    pen->pp_b3D = b3D;
    pen->ap_qvPlacement.v = vReached;
    pen->SetGoalPoint(vReached, FALSE);
    pen->OnGoalPointReached();
    return pen;
  }
  // A go-to-point behaviour sends its puppet at its first think, one step
  // after the scripting clock, which may run ahead of the game's.
  void SendStep(void) {
    const Time tmScripting = ecf_pwo->wo_psdScripting->sd_pstmStateManager->stm_tmCurrentTime;
    StepTo((tmScripting.value > Now().value ? tmScripting : Now()) + ectDelay(0.00001f));
  }
  static void Link(CPathMarkerEntity *penFrom, CPathMarkerEntity *penTo) {
    penFrom->en_henNextMarker = penTo;
    penTo->en_henPrevMarker = penFrom;
  }
};
