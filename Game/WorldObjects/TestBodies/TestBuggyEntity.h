#pragma once
// The test buggy: a box car body on four cylinder wheels, each wheel held
// to the car by a wheel joint. It drives only when something gives its
// joints a motor. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CBody;
class CWheelJoint;

// The wheels' colours, wheel 0 to 3 (the wheel colour of the properties is
// kept but not used).
constexpr COLOR tbg_acolWheelColors[4] = {0xFFFFFF00UL, 0xFF00FF00UL, 0xFF0000FFUL, 0xFFFF00FFUL};
// How far the wheels' centres sit below the car's.
constexpr FLOAT TBG_WHEEL_DROP = 0.6f;

class CTestBuggyProperties : public CBaseProperties {
public:
  COLOR ep_colWheelColor = 0xFFFFFF00UL;  // kept with the properties; nothing reads it
  FLOAT ep_fDensityWheel = 1000.0f;
  FLOAT ep_fWheelRadius = 0.5f;
  FLOAT ep_fWheelThickness = 0.1f;
  FLOAT ep_fWheelFrontOffset = 2.0f;
  FLOAT ep_fWheelSideOffset = 1.5f;
  COLOR ep_colCarColor = 0xFFFF0000UL;
  FLOAT ep_fDensityCar = 1000.0f;
  FLOAT ep_fCarXSize = 3.0f;  // width
  FLOAT ep_fCarYSize = 0.5f;  // height
  FLOAT ep_fCarZSize = 3.0f;  // length
  BOOL ep_b4WheelDrive = FALSE;  // kept with the properties; nothing reads it

  CDataType *mdGetDataType(void) const override;
  // Numbers that are not finite take their defaults.
  void mdPostRead(void) override;
  // The wheels' reach across and along the car, from under the wheels to
  // the car's top.
  Box3f GetEditorBox(void) override;
};

class CTestBuggyEntity : public CBaseEntity {
public:
  Handle<CBody> en_pboCarBody;  // owned
  Handle<CBody> en_pboWheel0;   // owned; front left
  Handle<CBody> en_pboWheel1;   // owned; front right
  Handle<CBody> en_pboWheel2;   // owned; rear left
  Handle<CBody> en_pboWheel3;   // owned; rear right
  // Owned; wheel k to the car. Joints are linked by address and not saved:
  // a read buggy joins its wheels again where they are.
  CWheelJoint *en_pjoWJoint0 = nullptr;
  CWheelJoint *en_pjoWJoint1 = nullptr;
  CWheelJoint *en_pjoWJoint2 = nullptr;
  CWheelJoint *en_pjoWJoint3 = nullptr;

  CTestBuggyEntity() = default;
  CTestBuggyEntity(const CTestBuggyEntity &) = delete;
  CTestBuggyEntity &operator=(const CTestBuggyEntity &) = delete;
  ~CTestBuggyEntity() override;
  CDataType *mdGetDataType(void) const override;

  // The car, the wheels and their joints at the properties' placement.
  void OnCreate(CEntityProperties *pep) override;
  // Children of other entities stay where they are; the rest goes.
  void OnDelete(void) override;
  // The car body, whatever the part's name.
  CAspect *GetAspect(const IDENT &idName) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  // A read buggy gets its joints again.
  void OnBoot(void) override;
  void OnAfterRestore(void) override;

  CBody *GetWheel(INDEX iWheel) const;
  CWheelJoint *GetWheelJoint(INDEX iWheel) const;

private:
  void SetUp(CTestBuggyProperties *ptbp);
  // A joint for each wheel that has none, at the wheel's placement.
  void JoinWheels(void);
  // The bodies and joints deleted, their children of other entities left
  // where they are.
  void DeleteParts(void);
};
