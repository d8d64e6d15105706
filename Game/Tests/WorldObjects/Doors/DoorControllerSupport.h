#pragma once
// For the tests of the first-episode door controller: the player world of
// the touch-field tests, controllers made from their properties as the
// world makes placed entities, recorders as their targets, characters that
// are alive or not, and touches of the detector as the physics reports
// them.
//
//   class MyTest : public DoorControllerFixture {};
//   TEST_F(MyTest, Something) {
//     CVQ1DoorControllerProperties *pdcp = NewControllerProperties(DT_AUTO);
//     CVQ1DoorControllerEntity *pen = NewController(pdcp);
//     Touch(pen, AddLocalPlayer());
//   }

#include "Game/Tests/LevelLogic/Logic/TouchFieldTestSupport.h"
#include "Game/WorldObjects/Doors/DoorControllerEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include <gtest/gtest.h>
#include <vector>

class DoorControllerFixture : public TouchFieldFixture {
protected:
  // The targets of the controllers made by NewControllerProperties.
  CTrgRecorder *dc_penTarget1 = nullptr;
  CTrgRecorder *dc_penTarget2 = nullptr;
  CTrgRecorder *dc_penLocked = nullptr;

  void SetUp(void) override {
    TouchFieldFixture::SetUp();
    dc_penTarget1 = NewRecorder();
    dc_penTarget2 = NewRecorder();
    dc_penLocked = NewRecorder();
  }

  // Properties whose live entity is the entity (freed by the fixture).
  Handle<SBaseProperties> TargetOf(CEntity *pen) {
    auto *pep = new (mdTypeOf<CVQ1DoorControllerProperties>()) CVQ1DoorControllerProperties;
    pep->ep_penEntity = pen;
    tft_apep.push_back(pep);
    return Handle<SBaseProperties>(pep);
  }
  // Properties of a controller of the type at the corner, targeting the
  // fixture's recorders (freed by the fixture).
  CVQ1DoorControllerProperties *NewControllerProperties(DoorType dt, const Vector3f &vCorner = Vector3f(0, 0, 0)) {
    auto *pdcp = new (mdTypeOf<CVQ1DoorControllerProperties>()) CVQ1DoorControllerProperties;
    pdcp->ep_strName = "Gate";
    pdcp->ep_dtType = dt;
    pdcp->SetPlacement(QuatVect(Quaternion::Identity(), vCorner));
    pdcp->ep_hepTarget1 = TargetOf(dc_penTarget1);
    pdcp->ep_hepTarget2 = TargetOf(dc_penTarget2);
    pdcp->ep_hepLockedTarget = TargetOf(dc_penLocked);
    tft_apep.push_back(pdcp);
    return pdcp;
  }
  CVQ1DoorControllerEntity *NewController(CVQ1DoorControllerProperties *pdcp) {
    return NewPlaced<CVQ1DoorControllerEntity>(pdcp);
  }
  // A character standing outside the world's passes, alive or dead.
  CPuppetEntity *NewCharacter(BOOL bAlive) {
    CPuppetEntity *pen = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
    wldAddEntity(pen);
    if (bAlive) {
      pen->en_pnfNetFlags |= PNF_ALIVE;
    } else {
      pen->en_pnfNetFlags &= ~PNF_ALIVE;
    }
    tft_ahen.push_back(Handle<CEntity>(pen));
    return pen;
  }
  // A touch of the controller by the entity's hull, as the physics reports
  // it.
  static void Touch(CVQ1DoorControllerEntity *pen, CEntity *penToucher) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->as_penOwner = penToucher;
    SContactNotification cn;
    cn.cn_phuThis = pen->en_phu.Get();
    cn.cn_phuOther = phu;
    pen->OnTouch(cn);
    phu->DeleteSubtree();
  }
  // The triggers each recorder received so far.
  std::vector<size_t> Triggers(void) const {
    return {dc_penTarget1->tr_aiEvents.size(), dc_penTarget2->tr_aiEvents.size(), dc_penLocked->tr_aiEvents.size()};
  }
};
