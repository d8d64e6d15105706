#pragma once
// The placed records of the legged puppets: the fly type and height
// overrides of every legged puppet, and the model and stretch of the
// generic monster.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEnumerations.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetParams.h"

class CModelConfiguration;

class CLeggedPuppetProperties : public CPuppetProperties {
public:
  VQ1EnemyFlyType ep_eftEnemyFlyType = EFT_IGNORE;
  FLOAT ep_fJumpHeightOverride = -1.0f;  // below 0: the parameters' height
  FLOAT ep_fFallHeightOverride = -1.0f;

  // Legged puppets patrol slower in their turns and never fly on patrol.
  CLeggedPuppetProperties();
  CDataType *mdGetDataType(void) const override;
  // The puppet's checks, then a fly type outside its values and heights
  // that are not finite take their defaults.
  void mdPostRead(void) override;
};

class CLeggedCharacterProperties : public CLeggedPuppetProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CGenericLeggedPuppetProperties : public CLeggedPuppetProperties {
public:
  Ptr<CModelConfiguration> ep_pmcModel;
  Vector3f ep_vStretch = Vector3f(1, 1, 1);
  // Read from old files only: the parameters were kept in the placed record.
  CGenericLeggedPuppetParams ep_glppPuppetParamsObsolete;

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  // The model's box stretched per axis; a cube of 1.1 m without a model.
  Box3f GetEditorBox(void) override;
};
