#pragma once
// CBAShoot: a series of shots by one shooting process of the puppet, as
// many as drawn between the bounds and scaled by the count curves, fired
// standing or, with the drawn probability, on the move.

#include "Game/AI/Behaviors/BehaviorAction.h"
#include "Engine/Base/Text/Ident.h"

struct CActionSelectionData;
class CGBAShootBehaviorProperties;

class CBAShoot : public CBehaviorAction {
public:
  IDENT as_idShoot;
  CGraph *sp_pgrShootWhileMovingOverDistanceRatio = nullptr;      // owned
  CGraph *sp_pgrShootWhileMovingOverAreaRatio = nullptr;          // owned
  INDEX sp_ctMinShoots = 1;
  INDEX sp_ctMaxShoots = 1;
  CGraph *sp_pgrShootCountMultiplierOverDistanceRatio = nullptr;  // owned
  CGraph *sp_pgrShootCountMultiplierOverAreaRatio = nullptr;      // owned

  CBAShoot() = default;
  CBAShoot(const CBAShoot &other);
  CBAShoot &operator=(const CBAShoot &other);
  ~CBAShoot() override;
  CDataType *mdGetDataType(void) const override;

  INDEX Execute(CEntity *penBrain) override;
  CString GetTypeDisplayName(void) override;
  BOOL StartsGenericBehavior(void) override { return TRUE; }
  CString GetNameText(void) override;
  // The shooting behaviour's process, count and stop-to-shoot for the data;
  // two draws of the generator.
  void FillProperties(CGBAShootBehaviorProperties &ep, const CActionSelectionData &asd) const;
};
