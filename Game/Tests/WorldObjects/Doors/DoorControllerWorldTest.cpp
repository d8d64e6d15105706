// First-episode doors in a world that steps its physics: the player walks
// into a door controller whose targets are the two moving-brush wings of a
// door, and a switch that the player triggers starts a third moving brush
// along its path.
#include "Game/Tests/WorldObjects/Doors/DoorControllerSupport.h"
#include "Game/WorldObjects/MovingBrushes/MovingBrushEntity.h"
#include "Game/WorldObjects/Switches/SwitchEntity.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/World/Events/EntityEventSender.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

class VQ1DoorControllerWorld : public DoorControllerFixture {
protected:
  std::vector<CEntityProperties *> dw_apepPending;  // made, not yet realized

  template<class TProperties> TProperties *NewProperties(void) {
    TProperties *pep = new (mdTypeOf<TProperties>()) TProperties;
    tft_apep.push_back(pep);
    dw_apepPending.push_back(pep);
    return pep;
  }
  CVQ1MovingBrushMarkerProperties *Marker(const Vector3f &vPosition) {
    auto *pmp = NewProperties<CVQ1MovingBrushMarkerProperties>();
    pmp->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
    pmp->ep_bStopMoving = TRUE;
    return pmp;
  }
  // A brush of a 1 m box on a loop from the first marker to the second and
  // back, stopping at both, half a second per segment.
  CVQ1MovingBrushProperties *Brush(const Vector3f &vFrom, const Vector3f &vTo) {
    CVQ1MovingBrushMarkerProperties *pmpFrom = Marker(vFrom);
    CVQ1MovingBrushMarkerProperties *pmpTo = Marker(vTo);
    pmpFrom->ep_hepTarget = pmpTo;
    pmpTo->ep_hepTarget = pmpFrom;
    auto *pbp = NewProperties<CVQ1MovingBrushProperties>();
    Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
    pmc->AddMesh(CMesh::CreateObject());
    pmc->SetBoundingBox(Box3f(Vector3f(-0.5f, -0.5f, -0.5f), Vector3f(0.5f, 0.5f, 0.5f)));
    pbp->ep_pmcModel = pmc;
    pbp->ep_hepTarget = pmpFrom;
    pbp->ep_fSpeed = 0.5f;
    pbp->SetPlacement(QuatVect(Quaternion::Identity(), vFrom));
    return pbp;
  }
  // The entities of the pending properties as a loaded level makes them:
  // all created, then updated (markers first), then booted.
  void Realize(void) {
    std::vector<CBaseEntity *> apen;
    for (CEntityProperties *pep : dw_apepPending) {
      CBaseEntity *pen = nullptr;
      if (dynamic_cast<CVQ1MovingBrushMarkerProperties *>(pep) != nullptr) {
        pen = new (mdTypeOf<CVQ1MovingBrushMarkerEntity>()) CVQ1MovingBrushMarkerEntity;
      } else if (dynamic_cast<CVQ1MovingBrushProperties *>(pep) != nullptr) {
        pen = new (mdTypeOf<CVQ1MovingBrushEntity>()) CVQ1MovingBrushEntity;
      } else if (dynamic_cast<CVQ1SwitchProperties *>(pep) != nullptr) {
        pen = new (mdTypeOf<CVQ1SwitchEntity>()) CVQ1SwitchEntity;
      } else {
        pen = new (mdTypeOf<CVQ1DoorControllerEntity>()) CVQ1DoorControllerEntity;
      }
      wldAddEntity(pen);
      pep->ep_penEntity = pen;
      pen->OnCreate(pep);
      tft_ahen.push_back(Handle<CEntity>(pen));
      apen.push_back(pen);
    }
    for (BOOL bMarkers : {TRUE, FALSE}) {
      for (size_t i = 0; i < apen.size(); i++) {
        const BOOL bMarker = dynamic_cast<CVQ1MovingBrushMarkerProperties *>(dw_apepPending[i]) != nullptr;
        if (bMarker == bMarkers) apen[i]->OnUpdateProperties(dw_apepPending[i]);
      }
    }
    for (CBaseEntity *pen : apen) pen->OnBoot();
    dw_apepPending.clear();
  }
  static CVQ1MovingBrushEntity *BrushOf(CEntityProperties *pep) {
    return dynamic_cast<CVQ1MovingBrushEntity *>(pep->ep_penEntity);
  }
  static FLOAT ZOf(const CEntity *pen) { return pen->GetPlacement().v.z; }
};

}  // namespace

TEST_F(VQ1DoorControllerWorld, APlayerWalkingInOpensTheWingsOncePerEntry) {
  // The door's two wings in the plane x = 10, each sliding a metre aside.
  CVQ1MovingBrushProperties *apbpWings[] = {Brush(Vector3f(10, 1.5f, -0.5f), Vector3f(10, 1.5f, -1.5f)),
                                            Brush(Vector3f(10, 1.5f, 0.5f), Vector3f(10, 1.5f, 1.5f))};
  // The controller's box before them: x 4 to 8, z -2 to 2.
  CVQ1DoorControllerProperties *pdcp = NewProperties<CVQ1DoorControllerProperties>();
  pdcp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(4, 0, -2)));
  pdcp->ep_fWidth = 4.0f;
  pdcp->ep_hepTarget1 = apbpWings[0];
  pdcp->ep_hepTarget2 = apbpWings[1];
  pdcp->ep_dcttTouchTriggeringType = DCTT_TRIGGER_ONCE;
  Realize();
  CVQ1MovingBrushEntity *apenWings[] = {BrushOf(apbpWings[0]), BrushOf(apbpWings[1])};
  ASSERT_NE(apenWings[0], nullptr);
  ASSERT_NE(apenWings[1], nullptr);
  CPlayerPuppetEntity *ppup = AddLocalPlayer();
  Ticks(10);

  // Starts seen from tick to tick, per wing.
  INDEX actStarts[2] = {0, 0};
  BOOL abWasMoving[2] = {FALSE, FALSE};
  auto Watch = [&](INDEX) {
    for (INDEX i = 0; i < 2; i++) {
      if (apenWings[i]->en_bMoving && !abWasMoving[i]) actStarts[i]++;
      abWasMoving[i] = apenWings[i]->en_bMoving;
    }
  };
  const FLOAT fY = ppup->GetPlacement().v.y;
  Walk(ppup, Vector3f(0, fY, 0), Vector3f(6, fY, 0), 0.25f, Watch);
  EXPECT_EQ(actStarts[0], 1);
  EXPECT_EQ(actStarts[1], 1);
  // Standing still inside: the wings open fully and stay open.
  for (INDEX i = 0; i < 40; i++) {
    Ticks(1);
    Watch(i);
  }
  EXPECT_EQ(actStarts[0], 1);
  EXPECT_EQ(actStarts[1], 1);
  EXPECT_FALSE(apenWings[0]->en_bMoving);
  EXPECT_NEAR(ZOf(apenWings[0]), -1.5f, 1e-3f);
  EXPECT_NEAR(ZOf(apenWings[1]), 1.5f, 1e-3f);

  // Out for a moment and back in: triggered again, so the wings move on
  // along their loop and close.
  Walk(ppup, Vector3f(6, fY, 0), Vector3f(1, fY, 0), 1.0f, Watch);
  EXPECT_EQ(actStarts[0], 1);
  Walk(ppup, Vector3f(1, fY, 0), Vector3f(6, fY, 0), 1.0f, Watch);
  for (INDEX i = 0; i < 40; i++) {
    Ticks(1);
    Watch(i);
  }
  EXPECT_EQ(actStarts[0], 2);
  EXPECT_EQ(actStarts[1], 2);
  EXPECT_NEAR(ZOf(apenWings[0]), -0.5f, 1e-3f);
  EXPECT_NEAR(ZOf(apenWings[1]), 0.5f, 1e-3f);
}

TEST_F(VQ1DoorControllerWorld, ASwitchTheUserTriggersStartsAThirdBrushAlongItsPath) {
  CVQ1MovingBrushProperties *pbp = Brush(Vector3f(-6, 2, -4), Vector3f(-6, 2, -8));
  auto *psp = NewProperties<CVQ1SwitchProperties>();
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  pmc->SetBoundingBox(Box3f(Vector3f(-0.1f, 0, -0.1f), Vector3f(0.1f, 1, 0.1f)));
  psp->ep_pmcModel = pmc;
  psp->ep_cltCollisionType = CT_NO_COLLISION;
  psp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(-3, 0, -2)));
  psp->ep_hepTarget = pbp;
  Realize();
  CVQ1MovingBrushEntity *penBrush = BrushOf(pbp);
  CVQ1SwitchEntity *penSwitch = dynamic_cast<CVQ1SwitchEntity *>(psp->ep_penEntity);
  ASSERT_NE(penBrush, nullptr);
  ASSERT_NE(penSwitch, nullptr);
  EXPECT_EQ(penSwitch->en_henTarget.Get(), penBrush);
  EXPECT_TRUE(penSwitch->en_bUsable);
  CPlayerPuppetEntity *ppup = AddLocalPlayer();
  Ticks(5);
  EXPECT_FALSE(penBrush->en_bMoving);

  SendEntityEvent(nullptr, penSwitch, EET_TRIGGER, ppup);
  EXPECT_TRUE(penSwitch->en_bSwitchON);
  EXPECT_EQ(penSwitch->en_henCaused.Get(), ppup);
  EXPECT_TRUE(penBrush->en_bMoving);
  // Along its path, and usable again a step later (its model has no
  // "SwitchOn").
  Ticks(5);
  EXPECT_LT(ZOf(penBrush), -4.5f);
  EXPECT_GT(ZOf(penBrush), -8.0f);
  EXPECT_TRUE(penSwitch->en_bUsable);
}
