#pragma once
// For the moving brush's tests: a running game's world with the brush and
// marker classes, chains of markers placed from positions, brushes on
// them, a character that records the damage it receives, and a world step
// as the simulation runs it (entities, physics, their steps after physics).
//
//   CVQ1MovingBrushMarkerProperties *apmp[] = {Marker(v0), Marker(v1)};
//   Link({apmp[0], apmp[1], apmp[0]});
//   CVQ1MovingBrushProperties *pbp = Brush(apmp[0]);
//   CVQ1MovingBrushEntity *pen = Realize(pbp);

#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/WorldObjects/MovingBrushes/MovingBrushEntity.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Worlds/World.h"
#include "Network/NetworkState.h"
#include <vector>

// A character that counts the damage it receives instead of taking it
// (plain members: it is deleted as the puppet it is declared as).
class CBrushTestPuppet : public CPuppetEntity {
public:
  INDEX btp_ctDamage = 0;
  SLONG btp_slLastAmount = -1;
  EDamageType btp_eLastType = DMT_NONE;
  void ReceiveDamage(CDamage &dmg) override {
    btp_ctDamage++;
    btp_slLastAmount = dmg.dmg_slAmount;
    btp_eLastType = dmg.dmg_eType;
  }
};

// An entity that counts the events it receives.
class CBrushTestReceiver : public SBaseEntity {
public:
  INDEX btr_ctEvents = 0;
  INDEX btr_iLastEvent = -1;
  INDEX HandleEvent(const CEntityEvent &ee) override {
    btr_ctEvents++;
    btr_iLastEvent = ee.ee_iEventID;
    return 0;
  }
};

class MovingBrushFixture : public EntityCommandsFixture {
protected:
  static constexpr FLOAT MBT_STEP = 0.05f;
  CEntityClass *mbt_pecBrush = nullptr;
  CEntityClass *mbt_pecMarker = nullptr;
  SNetworkState mbt_nsSaved = netGetState();
  std::vector<CEntityProperties *> mbt_apep;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    prjRegisterCollisionCategories();
    netSetState(SNetworkState());
    mbt_pecMarker = RegisterClass("CVQ1MovingBrushMarkerEntity", "CVQ1MovingBrushMarkerProperties", 0x26500);
    mbt_pecBrush = RegisterClass("CVQ1MovingBrushEntity", "CVQ1MovingBrushProperties", 0x26501);
    ecf_game.ftg_fStep = MBT_STEP;
  }
  void TearDown(void) override {
    for (INDEX i = ecf_pwo->wo_cenEntities.Count() - 1; i >= 0; i--) ecf_pwo->wo_cenEntities[i]->Delete();
    ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
    for (CEntityProperties *pep : mbt_apep) obDeleteObject(pep);
    netSetState(mbt_nsSaved);
    EntityCommandsFixture::TearDown();
  }
  CVQ1MovingBrushMarkerProperties *Marker(const Vector3f &vPosition) {
    auto *pmp = static_cast<CVQ1MovingBrushMarkerProperties *>(mbt_pecMarker->CreateProperties());
    pmp->ep_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
    mbt_apep.push_back(pmp);
    return pmp;
  }
  // Each marker targets the next one of the list.
  static void Link(const std::vector<CVQ1MovingBrushMarkerProperties *> &apmp) {
    for (size_t i = 0; i + 1 < apmp.size(); i++) apmp[i]->ep_hepTarget = apmp[i + 1];
  }
  // A brush at the first marker's placement, with a model of the box.
  CVQ1MovingBrushProperties *Brush(CVQ1MovingBrushMarkerProperties *pmpFirst,
                                   const Box3f &box = Box3f(Vector3f(-0.5f, -0.5f, -0.5f), Vector3f(0.5f, 0.5f, 0.5f))) {
    auto *pbp = static_cast<CVQ1MovingBrushProperties *>(mbt_pecBrush->CreateProperties());
    Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
    pmc->AddMesh(CMesh::CreateObject());
    pmc->SetBoundingBox(box);
    pbp->ep_pmcModel = pmc;
    pbp->ep_hepTarget = pmpFirst;
    if (pmpFirst != nullptr) pbp->ep_qvPlacement = pmpFirst->ep_qvPlacement;
    mbt_apep.push_back(pbp);
    return pbp;
  }
  // Creates the entities of every properties made so far that has none
  // yet, then updates all of them (markers first) as a loaded level does,
  // and boots them; the brush of the properties.
  CVQ1MovingBrushEntity *Realize(CVQ1MovingBrushProperties *pbp) {
    for (CEntityProperties *pep : mbt_apep) {
      if (pep->ep_penEntity == nullptr) pep->CEntityProperties::CreateEntity();
    }
    for (BOOL bBrushes : {FALSE, TRUE}) {
      for (CEntityProperties *pep : mbt_apep) {
        const BOOL bBrush = dynamic_cast<CVQ1MovingBrushProperties *>(pep) != nullptr;
        if (bBrush == bBrushes && pep->ep_penEntity != nullptr) pep->ep_penEntity->OnUpdateProperties(pep);
      }
    }
    for (CEntityProperties *pep : mbt_apep) {
      if (auto *pen = dynamic_cast<CBaseEntity *>(pep->ep_penEntity)) pen->OnBoot();
    }
    return pbp != nullptr ? dynamic_cast<CVQ1MovingBrushEntity *>(pbp->ep_penEntity) : nullptr;
  }
  static CVQ1MovingBrushMarkerEntity *EntityOf(CVQ1MovingBrushMarkerProperties *pmp) {
    return dynamic_cast<CVQ1MovingBrushMarkerEntity *>(pmp->ep_penEntity);
  }
  // Entities step, then the physics moves the bodies.
  void StepWorld(void) {
    StepTo(Now() + simSecondsToTime(MBT_STEP));
    ecf_pwo->wo_ppdPhysics->Step();
    ecf_pwo->wo_psdScripting->PostPhysicsStep();
    ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
  }
  void StepSeconds(FLOAT fSeconds) {
    const INDEX ct = (INDEX)(fSeconds / MBT_STEP + 0.5f);
    for (INDEX i = 0; i < ct; i++) StepWorld();
  }
  static Vector3f PositionOf(const CEntity *pen) {
    QuatVect qv;
    pen->GetPlacement(qv);
    return qv.v;
  }
  static CBrushTestReceiver *NewReceiver(void) {
    CBrushTestReceiver *pen = new (mdTypeOf<SBaseEntity>()) CBrushTestReceiver;
    wldAddEntity(pen);
    return pen;
  }
  static CBrushTestPuppet *NewPuppet(void) {
    CBrushTestPuppet *pen = new (mdTypeOf<CPuppetEntity>()) CBrushTestPuppet;
    wldAddEntity(pen);
    return pen;
  }
};
