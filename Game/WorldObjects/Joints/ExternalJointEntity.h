#pragma once
// The external joint: a level's physical joint between the bodies of two
// other entities, owned by this entity. When the physics finds the joint
// overloaded, the joint comes apart and the entity tells whoever listens
// with its event "Broken".
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CJoint;

class CExternalJointProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CExternalJointEntity : public SBaseEntity {
public:
  CJoint *en_pjoJoint = nullptr;  // owned; null while unlinked

  CExternalJointEntity() = default;
  CExternalJointEntity(const CExternalJointEntity &) = delete;
  CExternalJointEntity &operator=(const CExternalJointEntity &) = delete;
  ~CExternalJointEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Takes the joint (owned), deleting the one it had.
  void SetJoint(CJoint *pjo);
  void OnDelete(void) override;
  // Its own joint detaches and "Broken" is posted; other joints are not
  // this entity's business.
  void OnJointOverload(CJoint *pjo, FLOAT fLoad) override;

private:
  void DeleteJoint(void);
};
