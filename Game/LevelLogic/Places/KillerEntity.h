#pragma once
// CKillerEntity: a volume of primitive shape that kills or hurts what
// enters it (pits, lava, crushers). Killing, it kills every character that
// touches it at once, as "Killer" or as "Abyss" for bottomless pits; hurting,
// it deals a fixed amount to each entity that keeps touching it once per
// period. The volume may ride on the body of a parent entity's part.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"

class CBaseEntity;
class CHull;
class CPrimitiveRenderable;
struct SContactNotification;

class CKillerProperties : public SBaseProperties {
public:
  CPrimitiveDesc ep_pdPrimitive = CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 1.0f);
  IDENT ep_idParentPart;
  BOOL ep_bKillInstantly = TRUE;
  FLOAT ep_fDamagingPeriod = 1.0f;
  SLONG ep_slDamageAmount = 10;
  BOOL ep_bAbyss = FALSE;

  CDataType *mdGetDataType(void) const override;
  // The shape as primitive shapes require it; a period that is no finite
  // number takes the default.
  void mdPostRead(void) override;
  Box3f GetEditorBox(void) override;
};

class CKillerEntity : public SBaseEntity {
public:
  // One toucher of a hurting volume and when it was last hurt.
  struct SToucher {
    Handle<CBaseEntity> kt_henToucher;
    Time kt_tmLastDamage{0};
  };

  Handle<CPrimitiveRenderable> en_hre;  // the editor shape and the placement; a child of the hull
  Handle<CHull> en_hhu;                 // the volume
  Handle<CBaseEntity> en_henParent;     // owner of the body the volume rides on
  IDENT en_idParentPart;
  BOOL en_bKillInstantly = TRUE;
  FLOAT en_fDamagingPeriod = 1.0f;  // seconds between two damages of one toucher
  SLONG en_slDamageAmount = 10;
  Time en_tmLastDamageApplied{-100LL * 4294967296LL};
  CStaticStackArray<SToucher> en_atoTouchers;  // hurting mode only; forgotten at boot
  BOOL en_bAbyss = FALSE;                      // kills as "Abyss" instead of "Killer"

  CKillerEntity();
  CKillerEntity(const CKillerEntity &) = delete;
  CKillerEntity &operator=(const CKillerEntity &) = delete;
  ~CKillerEntity() override;
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnTouch(const SContactNotification &cn) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  void OnBoot(void) override;

  // Whether a touch kills rather than hurts.
  BOOL KillsInstantly(void) const;

private:
  void DeleteHull(void);
  void HurtToucher(CBaseEntity *penToucher, const SContactNotification &cn);
};
