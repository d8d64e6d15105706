#pragma once
// For the tests of damagers, environment damagers and the message, voice
// and music holders: the touch-field fixture's player world (no player
// until the test adds one), entities made from their properties as a level
// makes them, and a target that notes the damage it receives.

#include "Game/Tests/LevelLogic/Logic/TouchFieldTestSupport.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include <vector>

// Notes each damage it receives; stands where the test puts it.
class CHldDamageRecorder : public SBaseEntity {
public:
  std::vector<CDamage> dr_admg;
  QuatVect dr_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override;
  void SetPlacement(const QuatVect &qv) override { dr_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = dr_qvPlacement; }
  using SBaseEntity::GetPlacement;
  void OnReceiveDamage(CDamage &dmg) override { dr_admg.push_back(dmg); }
};

void hldDeclareTestTypes(void);

class LogicHolderFixture : public TouchFieldFixture {
protected:
  void SetUp(void) override {
    TouchFieldFixture::SetUp();
    hldDeclareTestTypes();
  }
  // Properties of the class at the position (freed by the fixture).
  template<class TProperties> TProperties *NewProperties(const Vector3f &vPosition = Vector3f(0, 0, 0)) {
    TProperties *pp = new (mdTypeOf<TProperties>()) TProperties;
    pp->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
    tft_apep.push_back(pp);
    return pp;
  }
  CHldDamageRecorder *NewDamageRecorder(const Vector3f &vPosition) {
    CHldDamageRecorder *pen = new (mdTypeOf<CHldDamageRecorder>()) CHldDamageRecorder;
    wldAddEntity(pen);
    pen->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
    tft_ahen.push_back(Handle<CEntity>(pen));
    return pen;
  }
  static void Send(CEntity *pen, EventEType eet, CEntity *penCause = nullptr) {
    SendEntityEvent(nullptr, dynamic_cast<SBaseEntity *>(pen), eet, dynamic_cast<SBaseEntity *>(penCause));
  }
};
