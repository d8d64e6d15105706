#pragma once
// For the tests of the first-episode camera: a world with a world and a
// game information and players, rings of camera markers placed from
// positions, a camera on them linked as a loaded level links it, entities
// that count the events they receive, and steps of 1/60 s.
//
//   CVQ1CameraMarkerProperties *apmp[] = {Marker(v0), Marker(v1)};
//   Ring({apmp[0], apmp[1]});
//   CVQ1CameraEntity *pen = Realize(Camera(apmp[0]));

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Environment/Cameras/VQ1CameraEntity.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <vector>

// Counts the events it receives, by event ID, and stands where it is put.
class CVQ1CamTestReceiver : public SBaseEntity {
public:
  std::vector<INDEX> ctr_aiEvents;
  QuatVect ctr_qvPlacement = QuatVect::Identity();
  void SetPlacement(const QuatVect &qv) override { ctr_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = ctr_qvPlacement; }
  using SBaseEntity::GetPlacement;
  INDEX HandleEvent(const CEntityEvent &ee) override {
    ctr_aiEvents.push_back(ee.ee_iEventID);
    return 0;
  }
};

class VQ1CameraFixture : public GameInfoFixture {
protected:
  static constexpr DOUBLE VCT_STEP = 1.0 / 60.0;
  std::vector<CEntityProperties *> vct_apep;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    ecf_game.ftg_fStep = (FLOAT)VCT_STEP;
  }
  std::vector<Handle<CEntity>> vct_ahen;  // deleted with the test, unless gone

  void TearDown(void) override {
    for (const Handle<CEntity> &hen : vct_ahen) {
      if (CEntity *pen = hen.Get()) pen->Delete();
    }
    vct_ahen.clear();
    for (CEntityProperties *pep : vct_apep) {
      pep->ep_penEntity = nullptr;
      obDeleteObject(pep);
    }
    vct_apep.clear();
    GameInfoFixture::TearDown();
  }
  // A player that flies, so that standing in a world without floor for
  // long is not falling out of it.
  CPlayerPuppetEntity *NewPlayer(INDEX iSlot, const char *strName, const Vector3f &vPosition) {
    CPlayerPuppetEntity *ppup = GameInfoFixture::NewPlayer(iSlot, strName, vPosition);
    ppup->en_maMoveAbilities |= (ULONG)MA_FLY;
    return ppup;
  }
  CVQ1CameraMarkerProperties *Marker(const Vector3f &vPosition, FLOAT fDeltaTime = 1.0f) {
    auto *pmp = new (mdTypeOf<CVQ1CameraMarkerProperties>()) CVQ1CameraMarkerProperties;
    pmp->ep_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
    pmp->ep_fDeltaTime = fDeltaTime;
    vct_apep.push_back(pmp);
    return pmp;
  }
  // Each marker targets the next, the last the first.
  static void Ring(const std::vector<CVQ1CameraMarkerProperties *> &apmp) {
    for (size_t i = 0; i < apmp.size(); i++) apmp[i]->ep_hepTarget = apmp[(i + 1) % apmp.size()];
  }
  CVQ1CameraProperties *Camera(CVQ1CameraMarkerProperties *pmpFirst, const Vector3f &vPosition = Vector3f(0, 5, 0)) {
    auto *pcp = new (mdTypeOf<CVQ1CameraProperties>()) CVQ1CameraProperties;
    pcp->ep_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
    pcp->ep_hepTarget = pmpFirst;
    vct_apep.push_back(pcp);
    return pcp;
  }
  // Properties of an entity made by the test, for the handles.
  CEntityProperties *PropertiesOf(CEntity *pen) {
    auto *pep = new (mdTypeOf<SBaseProperties>()) SBaseProperties;
    pep->ep_penEntity = pen;
    vct_apep.push_back(pep);
    return pep;
  }
  // Creates the entities that have none yet, then links all of them
  // (markers first) as a loaded level does; the camera of the properties.
  CVQ1CameraEntity *Realize(CVQ1CameraProperties *pcp) {
    for (CEntityProperties *pep : vct_apep) {
      if (pep->ep_penEntity != nullptr) continue;
      CEntity *pen = nullptr;
      if (dynamic_cast<CVQ1CameraProperties *>(pep) != nullptr) {
        pen = new (mdTypeOf<CVQ1CameraEntity>()) CVQ1CameraEntity;
      } else {
        pen = new (mdTypeOf<CVQ1CameraMarkerEntity>()) CVQ1CameraMarkerEntity;
      }
      wldAddEntity(pen);
      vct_ahen.push_back(Handle<CEntity>(pen));
      pep->ep_penEntity = pen;
      pen->OnCreate(pep);
    }
    for (BOOL bCameras : {FALSE, TRUE}) {
      for (CEntityProperties *pep : vct_apep) {
        const BOOL bCamera = dynamic_cast<CVQ1CameraProperties *>(pep) != nullptr;
        const BOOL bOurs = bCamera || dynamic_cast<CVQ1CameraMarkerProperties *>(pep) != nullptr;
        if (bOurs && bCamera == bCameras && pep->ep_penEntity != nullptr) pep->ep_penEntity->OnUpdateProperties(pep);
      }
    }
    return dynamic_cast<CVQ1CameraEntity *>(pcp->ep_penEntity);
  }
  static CVQ1CameraMarkerEntity *MarkerOf(CEntityProperties *pep) {
    return dynamic_cast<CVQ1CameraMarkerEntity *>(pep->ep_penEntity);
  }
  CVQ1CamTestReceiver *NewReceiver(void) {
    CVQ1CamTestReceiver *pen = new (mdTypeOf<SBaseEntity>()) CVQ1CamTestReceiver;
    wldAddEntity(pen);
    vct_ahen.push_back(Handle<CEntity>(pen));
    return pen;
  }
  static void Trigger(CVQ1CameraEntity *pen, CEntity *penCause) {
    SendEntityEvent(nullptr, pen, EET_TRIGGER, dynamic_cast<SBaseEntity *>(penCause));
  }
  void Step(void) { StepTo(Now() + simSecondsToTime(VCT_STEP)); }
  void StepSeconds(DOUBLE dSeconds) {
    const INDEX ct = (INDEX)(dSeconds / VCT_STEP + 0.5);
    for (INDEX i = 0; i < ct; i++) Step();
  }
  static Vector3f PositionOf(const CEntity *pen) { return pen->GetPlacement().v; }
};
