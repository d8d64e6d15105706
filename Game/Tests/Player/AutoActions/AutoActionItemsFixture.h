#pragma once
// The local player in a test world, taken over by an automatic-action
// handler at a marker the test places. The clock is moved by hand and
// nothing else steps meanwhile, so each call of a step sees exactly the
// time the test gives it. Entities the marker names (an item model, an
// item, a trigger target, a door controller) stand outside the world.

#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/LevelLogic/Logic/Actions/VQ1PlayerActionMarkerEntity.h"
#include "Game/Player/AutoActions/PlayerAutoActionHandler.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/Items/Kinds/KeyItems.h"
#include "Game/WorldObjects/Doors/DoorControllerEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <gtest/gtest.h>

// An entity showing a model (an item's model in a statue's hand).
class CAaiItemModel : public SBaseEntity {
public:
  CModelRenderable *aim_pmr = nullptr;  // owned
  QuatVect aim_qvPlacement = QuatVect::Identity();
  ~CAaiItemModel() override {
    if (aim_pmr != nullptr) aim_pmr->DeleteSubtree();
  }
  CModelRenderable *GetModelRenderable(void) override { return aim_pmr; }
  void GetPlacement(QuatVect &qv) const override { qv = aim_qvPlacement; }
  void SetPlacement(const QuatVect &qv) override { aim_qvPlacement = qv; }
};

// An item with a model of its own.
class CAaiItem : public CVQ1KeyItemEntity {
public:
  CModelRenderable *ai_pmr = nullptr;  // owned
  ~CAaiItem() override {
    if (ai_pmr != nullptr) ai_pmr->DeleteSubtree();
  }
  CModelRenderable *GetModelRenderable(void) override { return ai_pmr; }
};

class AutoActionFixture : public PlayerWorldFixture {
protected:
  CPlayerPuppetEntity *aa_pen = nullptr;
  CVQ1PlayerAutoActionHandler *aa_ppah = nullptr;
  BOOL aa_bOwnHandler = FALSE;
  CVQ1PlayerActionMarkerEntity *aa_penMarker = nullptr;  // in the world
  Time aa_tmStart{0};
  std::vector<CEntity *> aa_apenOutside;  // deleted at the end

  void SetUp(void) override {
    PlayerWorldFixture::SetUp();
    aa_pen = AddLocalPlayer();
    ASSERT_NE(aa_pen, nullptr);
    Ticks(4);
    aa_penMarker = new (mdTypeOf<CVQ1PlayerActionMarkerEntity>()) CVQ1PlayerActionMarkerEntity;
    wldAddEntity(aa_penMarker);
    aa_penMarker->OnCreate(nullptr);
    aa_ppah = aa_pen->en_ppahAutoActionHandler;
    if (aa_ppah == nullptr) {
      aa_ppah = new (nullptr) CVQ1PlayerAutoActionHandler(aa_pen);
      aa_bOwnHandler = TRUE;
    }
    aa_ppah->SetCurrentMarker(aa_penMarker);
    aa_tmStart = plf_sim.sim_tmCurrent;
  }
  void TearDown(void) override {
    if (aa_ppah != nullptr) {
      aa_ppah->FinishCurrentAction();
      aa_ppah->SetCurrentMarker(nullptr);
      if (aa_bOwnHandler) obDeleteObject(aa_ppah);
    }
    aa_ppah = nullptr;
    for (CEntity *pen : aa_apenOutside) obDeleteObject(pen);
    aa_apenOutside.clear();
    PlayerWorldFixture::TearDown();
  }

  template<class T> T *Outside(T *pen) {
    aa_apenOutside.push_back(pen);
    return pen;
  }
  static CModelRenderable *NewRenderable(CModelConfiguration *pmc) {
    CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pmr->as_ulFlags |= ASF_OWNERLESS;
    pmr->GetModelInstance()->SetConfiguration(pmc);
    return pmr;
  }
  // The item's model at the placement (no model: an entity without one).
  CAaiItemModel *NewItemModel(const QuatVect &qv, BOOL bWithModel = TRUE) {
    CAaiItemModel *pen = Outside(memNewTypedObject<CAaiItemModel>(mdTypeOf<SBaseEntity>()));
    if (bWithModel) pen->aim_pmr = NewRenderable(CModelConfiguration::CreateObject());
    pen->aim_qvPlacement = qv;
    return pen;
  }
  // Seconds after the test's start: the simulation's time and a step of
  // 0.05 s, without stepping anything.
  void At(DOUBLE dSeconds) {
    plf_sim.sim_tmCurrent = aa_tmStart + simSecondsToTime(dSeconds);
    plf_sim.sim_fLastTickLength = PWF_TICK;
  }
  DOUBLE WaitEnd(void) const { return timToSeconds(aa_ppah->pah_tmWaitEnd - aa_tmStart); }
};
