#pragma once
// For the tests of the teleports and of level logic that uses them: the
// player world of the touch-field tests, teleports and pads made from their
// properties as the world makes placed entities, and a mover that notes how
// it is teleported.
//
//   class MyTest : public TeleportFixture {};
//   TEST_F(MyTest, Something) {
//     CTlpMover *penTarget = NewMover(qvThere);
//     CVQ1TeleportEntity *pen = NewVQ1Teleport(NewVQ1TeleportProperties(qvCorner, penTarget));
//     CPlayerPuppetEntity *ppup = AddLocalPlayer();
//   }

#include "Game/Tests/LevelLogic/Logic/TouchFieldTestSupport.h"
#include "Game/LevelLogic/Places/TeleportEntity.h"
#include "Game/LevelLogic/Places/VQ1TeleportEntity.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

// Stands where it is put and notes each teleport (placement and flag) and
// the last linear velocity it was given.
class CTlpMover : public SBaseEntity {
public:
  QuatVect tm_qvPlacement = QuatVect::Identity();
  Vector3f tm_vVelocity = Vector3f(0, 0, 0);
  std::vector<QuatVect> tm_aqvTeleports;
  std::vector<BOOL> tm_abFlags;

  CDataType *mdGetDataType(void) const override;
  void SetPlacement(const QuatVect &qvPlacement) override { tm_qvPlacement = qvPlacement; }
  void GetPlacement(QuatVect &qvPlacement) const override { qvPlacement = tm_qvPlacement; }
  using SBaseEntity::GetPlacement;
  BOOL Teleport(const QuatVect &qvPlacement, BOOL bFlag) override {
    tm_aqvTeleports.push_back(qvPlacement);
    tm_abFlags.push_back(bFlag);
    tm_qvPlacement = qvPlacement;
    return TRUE;
  }
  void SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override { tm_vVelocity = Vector3f(fX, fY, fZ); }
};

void tlpDeclareTestTypes(void);

// Equal within the tolerance, each coordinate.
inline void tlpExpectNear(const Vector3f &vA, const Vector3f &vB, FLOAT fTolerance = 1e-4f) {
  EXPECT_NEAR(vA.x, vB.x, fTolerance);
  EXPECT_NEAR(vA.y, vB.y, fTolerance);
  EXPECT_NEAR(vA.z, vB.z, fTolerance);
}
// The same rotation (q and -q are) and position.
inline void tlpExpectNear(const QuatVect &qvA, const QuatVect &qvB) {
  const FLOAT fDot = qvA.q.x * qvB.q.x + qvA.q.y * qvB.q.y + qvA.q.z * qvB.q.z + qvA.q.w * qvB.q.w;
  EXPECT_NEAR(std::fabs(fDot), 1.0f, 1e-5f);
  tlpExpectNear(qvA.v, qvB.v);
}

// A placement turned by the heading about +y.
inline QuatVect tlpPlacement(FLOAT fHeading, const Vector3f &vPosition) {
  return QuatVect(Quaternion(0.0f, std::sin(fHeading / 2.0f), 0.0f, std::cos(fHeading / 2.0f)), vPosition);
}

class TeleportFixture : public TouchFieldFixture {
protected:
  void SetUp(void) override {
    TouchFieldFixture::SetUp();
    tlpDeclareTestTypes();
  }

  CTlpMover *NewMover(const QuatVect &qvPlacement) {
    CTlpMover *pen = new (mdTypeOf<CTlpMover>()) CTlpMover;
    wldAddEntity(pen);
    pen->tm_qvPlacement = qvPlacement;
    tft_ahen.push_back(Handle<CEntity>(pen));
    return pen;
  }
  // Properties whose live entity is the entity (freed by the fixture).
  Handle<SBaseProperties> TargetOf(CEntity *pen) {
    CVQ1TeleportProperties *pep = new (mdTypeOf<CVQ1TeleportProperties>()) CVQ1TeleportProperties;
    pep->ep_penEntity = pen;
    tft_apep.push_back(pep);
    return Handle<SBaseProperties>(pep);
  }
  // Properties of a first-episode teleport whose box corner is at the
  // placement (freed by the fixture), sending to the target when given.
  CVQ1TeleportProperties *NewVQ1TeleportProperties(const QuatVect &qvCorner, CEntity *penTarget = nullptr) {
    CVQ1TeleportProperties *ptp = new (mdTypeOf<CVQ1TeleportProperties>()) CVQ1TeleportProperties;
    ptp->SetPlacement(qvCorner);
    if (penTarget != nullptr) ptp->ep_hepTarget = TargetOf(penTarget);
    tft_apep.push_back(ptp);
    return ptp;
  }
  CVQ1TeleportEntity *NewVQ1Teleport(CVQ1TeleportProperties *ptp) {
    return NewPlaced<CVQ1TeleportEntity>(ptp);
  }
  CTeleportPadProperties *NewPadProperties(const QuatVect &qvPlacement) {
    CTeleportPadProperties *ppp = new (mdTypeOf<CTeleportPadProperties>()) CTeleportPadProperties;
    ppp->SetPlacement(qvPlacement);
    tft_apep.push_back(ppp);
    return ppp;
  }
  CTeleportPadEntity *NewPad(const QuatVect &qvPlacement) {
    return NewPlaced<CTeleportPadEntity>(NewPadProperties(qvPlacement));
  }
  // Properties of a plain teleport at the placement whose destination is
  // the pad's properties (none without).
  CTeleportProperties *NewTeleportProperties(const QuatVect &qvPlacement, CTeleportPadProperties *pppDestination) {
    CTeleportProperties *ptp = new (mdTypeOf<CTeleportProperties>()) CTeleportProperties;
    ptp->SetPlacement(qvPlacement);
    ptp->ep_hepDestination = pppDestination;
    tft_apep.push_back(ptp);
    return ptp;
  }
  CTeleportEntity *NewTeleport(CTeleportProperties *ptp) { return NewPlaced<CTeleportEntity>(ptp); }

  // A touch of the teleport by the entity's hull, as the physics reports it.
  static void Touch(CVQ1TeleportEntity *pen, CEntity *penToucher) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->as_penOwner = penToucher;
    SContactNotification cn;
    cn.cn_phuThis = pen->en_phu.Get();
    cn.cn_phuOther = phu;
    pen->OnTouch(cn);
    phu->DeleteSubtree();
  }
};
