#pragma once
// For tests of line-of-sight requests: an entity standing at a point. It
// looks from there and is aimed at there, and notes the outcomes it is told
// ("clear 1", "blocked 0": the outcome and whether the target was seen).

#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include <string>
#include <vector>

class CLosTestEntity : public CBaseEntity {
public:
  Vector3f lte_vAt = Vector3f(0, 0, 0);
  std::vector<std::string> lte_astrTold;
  CDataType *mdGetDataType(void) const override;
  QuatVect GetLOSPlacement(LOSRequestPurpose) override { return QuatVect(Quaternion::Identity(), lte_vAt); }
  Vector3f GetLOSTargetPoint(LOSRequestPurpose) override { return lte_vAt; }
  void OnLOSClear(CLOSRequest &lrq) override {
    lte_astrTold.push_back("clear " + std::to_string(lrq.lrq_bIsEntitySeen));
  }
  void OnLOSBlocked(CLOSRequest &lrq) override {
    lte_astrTold.push_back("blocked " + std::to_string(lrq.lrq_bIsEntitySeen));
  }
};
