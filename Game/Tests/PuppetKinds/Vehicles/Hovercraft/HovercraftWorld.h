#pragma once
// For the tests of hovercraft: the puppet world of PuppetWorldFixture with
// hovercraft parameters in a ".ep" file of their own, and a model made in
// code whose mechanisms are a flat box body (2 x 0.5 x 3, the jets 1 m
// ahead and behind reaching 1.5 m down): "Default" and "Hover" on a
// hovercraft joint, "Ground" without a joint and "Wheels" on a linear
// motion joint. Upright on the floor with the default spring it floats at
// 1 m.

#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/PuppetKinds/Vehicles/Hovercraft/HovercraftPuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Hovercraft/HovercraftPuppetParams.h"
#include "Engine/Physics/Joints/Kinds/HovercraftJoint.h"

Ptr<CModelConfiguration> tstHovercraftModel(void);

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
