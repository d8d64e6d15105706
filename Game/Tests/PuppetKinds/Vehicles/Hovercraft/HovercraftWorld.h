#pragma once
// For the tests of hovercraft: the puppet world of PuppetWorldFixture with
// hovercraft parameters in a ".ep" file of their own, and the craft of
// HovercraftModel.h.

#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Tests/PuppetKinds/Vehicles/Hovercraft/HovercraftModel.h"
#include "Game/PuppetKinds/Vehicles/Hovercraft/HovercraftPuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Hovercraft/HovercraftPuppetParams.h"
#include "Engine/Physics/Joints/Kinds/HovercraftJoint.h"

class HovercraftWorldFixture : public PuppetWorldFixture {
protected:
  static constexpr const char *HWF_PARAMS_FILE = "Temp/HovercraftWorld/Hovercraft.ep";
  static constexpr FLOAT HWF_HOVER_HEIGHT = 1.0f;
  Ptr<CModelConfiguration> hwf_pmcModel;
  Ptr<CHovercraftPuppetParams> hwf_phpp;  // read from the ".ep" file

  void SetUp(void) override;
  void TearDown(void) override;

  // Placed properties of the class at the position with the fixture's
  // model and parameters (the fixture frees them).
  template<class TProperties = CHovercraftPuppetProperties>
  TProperties *NewHovercraftProperties(const Vector3f &vPosition) {
    TProperties *ppr = new (mdTypeOf<TProperties>()) TProperties;
    SetUpHovercraftProperties(ppr, vPosition);
    return ppr;
  }
  // A hovercraft of the class created from the properties and booted.
  template<class THovercraft = CHovercraftPuppetEntity> THovercraft *NewHovercraft(CPuppetProperties *ppr) {
    THovercraft *pen = CreateOf<THovercraft>(ppr);
    pen->OnBoot();
    return pen;
  }
  static CHovercraftJoint *JointOf(CPuppetEntity *pen) { return dynamic_cast<CHovercraftJoint *>(pen->en_pjo); }

private:
  std::vector<CPuppetProperties *> hwf_appr;
  void SetUpHovercraftProperties(CPuppetProperties *ppr, const Vector3f &vPosition);
};
