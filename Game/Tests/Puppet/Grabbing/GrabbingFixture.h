#pragma once
// For the tests of carrying objects: a walker that carries in its step and
// notes its carrying hooks, and a walker used as the object, whose root body
// has the mass the test gives and which notes being taken and thrown.

#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include <string>
#include <vector>

class CBody;
class CManipulatorJoint;
class CPrimitiveHull;

class CGrbCarrier : public CPwtWalkerPuppet {
public:
  std::vector<std::string> gc_astrNotes;
  BOOL gc_bKeepsCollision = FALSE;
  CDataType *mdGetDataType(void) const override;
  void StepCarriedObject(void) override { UpdateCarriedObject(); }
  void OnObjectTaken(void) override { gc_astrNotes.push_back("taken"); }
  void OnObjectReleased(void) override { gc_astrNotes.push_back("released"); }
  BOOL KeepsCarriedCollision(void) override { return gc_bKeepsCollision; }
};

class CGrbObject : public CPwtWalkerPuppet {
public:
  std::vector<std::string> go_astrNotes;
  ULONG go_ulFlags = 0;
  CDataType *mdGetDataType(void) const override;
  ULONG GetManipulationFlags(void) const override { return go_ulFlags; }
  void OnTaken(void) override { go_astrNotes.push_back("taken"); }
  void OnThrown(void) override { go_astrNotes.push_back("thrown"); }
};

class GrabbingFixture : public PuppetWorldFixture {
protected:
  CPrimitiveHull *gf_phuGrip = nullptr;
  CObjectManipulationParams gf_ompSaved;

  void SetUp(void) override;
  void TearDown(void) override;
  CObjectManipulationParams &Manipulation(void) { return pwf_ppp->pp_omObjectManipulation.om_ompNormal; }
  CGrbCarrier *NewCarrier(void);
  // An object 1.5 m in front of the carrier (it looks along -z) whose root
  // body weighs the mass.
  CGrbObject *NewObject(FLOAT fMass);
  // A hull of the object's root body, as a ray would find it.
  CPrimitiveHull *GripOf(CGrbObject *pen);
  // Grabbed at the offset from the root body's position, then taken.
  void GrabAndTake(CGrbCarrier *pen, CGrbObject *penObject, const Vector3f &vOffset = Vector3f(0, 0, 0));

public:
  static CBody *RootBody(CPuppetEntity *pen);
  static CManipulatorJoint *JointOf(CPuppetEntity *pen);
};
