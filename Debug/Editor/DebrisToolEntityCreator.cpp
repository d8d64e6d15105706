// A thrown tool that becomes debris of its model, with the creator's life,
// collision and toughness.
#include "Game/Weapons/ToolEntityCreators.h"
#include "Game/Puppet/PuppetConstants.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/WorldObjects/Physical/DebrisEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CDebrisToolEntityCreator::mdGetDataType(void) const { return mdTypeOf<CDebrisToolEntityCreator>(); }

// Four of the settings pass through their repair functions after reading. CreateEntity copies them
// into the launch parameters without a check of its own, so a new numeric setting needs its repair
// here.
void CDebrisToolEntityCreator::mdPostRead(void) {
  dtec_fLifeTime = gmSafeFloat(dtec_fLifeTime, 5.0f, "CDebrisToolEntityCreator", "dtec_fLifeTime");
  dtec_fGravityMultiplier =
    gmSafeFloat(dtec_fGravityMultiplier, 1.0f, "CDebrisToolEntityCreator", "dtec_fGravityMultiplier");
  dtec_dcCollision = dbrSafeCollision(dtec_dcCollision);
  dtec_dtDebrisToughness = dbrSafeToughness(dtec_dtDebrisToughness);
}

namespace {
// The arrow of a throw's direction.
constexpr COLOR _colDtecThrow = 0xFFFFFFFFUL;
constexpr FLOAT _fDtecThrowArrowSize = 0.015f;
}  // namespace

// Gathers the creator's settings and the throw in launch parameters, draws the throw's direction
// if asked to, and lets temporary debris properties make the entity. The linear velocity is turned
// by the inverse of the placement's rotation: if that rotation turns X to Z, a throw of (0, 0, 10)
// is handed over as (10, 0, 0). The three stretches are averaged, so (1, 2, 3) gives 2.
Handle<CEntity> CDebrisToolEntityCreator::CreateEntity(CPuppetEntity *penOwner, const Ptr<CModelConfiguration> &pmcModel,
                                                       const QuatVect &qvPlacement, const Vector3f &vLinear,
                                                       const Vector3f &vAngular, const Vector3f &vStretch) {
  CDebrisLaunchParams dlp;
  dlp.dlp_pmcDebrisModel = pmcModel;
  dlp.dlp_fLifeTime = dtec_fLifeTime;
  dlp.dlp_bExplodeOnTimer = dtec_bExplodeOnTimer;
  dlp.dlp_hfxTrail = dtec_pfxTrail;
  dlp.dlp_dcCollision = dtec_dcCollision;
  dlp.dlp_dtDebrisToughness = dtec_dtDebrisToughness;
  dlp.dlp_fGravityMultiplier = dtec_fGravityMultiplier;
  dlp.dlp_henOwner = Handle<CEntity>(penOwner);
  // The owner set above is the thrower; the flag concerns collision with that puppet.
  dlp.dlp_bIgnoreCollisionWithOwner = TRUE;
  // The thrower's velocity is in world space already and the debris turns
  // its launch by its own rotation: hand it over in that frame, so that it
  // flies as thrown.
  dlp.dlp_vLaunchVelocityRel = qvPlacement.q.Conjugate().Rotate(vLinear);
  dlp.dlp_vLaunchRotationEul = vAngular;
  // Debris stretches alike on every axis.
  dlp.dlp_fStretch = (vStretch.x + vStretch.y + vStretch.z) / 3.0f;

  // Both switches are needed: debug output in general and this category in particular.
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idPuppetToolThrowDirection)) {
    const FLOAT fSpeed = Length(vLinear);
    // A throw without speed gets a zero direction, which avoids a division by zero.
    const Vector3f vDirection = fSpeed > 0.0f ? vLinear / fSpeed : Vector3f(0, 0, 0);
    // The arrow has unit direction whatever the speed, so the speed is told in the label. The
    // key's owner is this creator, not the thrower.
    dbgAddDebugVector(CMetaHandle(this, mdGetDataType()), dbg_idPuppetToolThrowDirection,
                      CString::PrintF("fVelocity=%1", fmtOption(fSpeed, ".2")), qvPlacement.v, vDirection,
                      _colDtecThrow, _fDtecThrowArrowSize);
  }

  // These properties exist only to make this one entity. They need their placement before the
  // entity is created and are deleted right after, so nothing may keep a pointer to them.
  CDebrisProperties *pdp = new (mdTypeOf<CDebrisProperties>()) CDebrisProperties;
  pdp->SetPlacement(qvPlacement);
  CDebrisEntity *pen = pdp->CreateEffectEntity(dlp);
  obDeleteObject(pdp);
  // The cast passes a null through, so a null entity gives a handle made from null.
  return Handle<CEntity>(dynamic_cast<CBaseEntity *>(pen));
}

namespace {
// The trail's type is given by index 0, which is the number of the smart pointer record in the
// list below; the two must be changed together.
constexpr SDeclMember _admDebrisToolCreator[] = {
  MD_MEMBER(CDebrisToolEntityCreator, dtec_fLifeTime, "FLOAT").Display("Life time"),
  MD_MEMBER(CDebrisToolEntityCreator, dtec_bExplodeOnTimer, "BOOL").Display("Explode on timer"),
  MD_MEMBER(CDebrisToolEntityCreator, dtec_pfxTrail, mdByIndex(0)).Display("Trail effect"),
  MD_MEMBER(CDebrisToolEntityCreator, dtec_dcCollision, "DebrisCollision").Display("Collision").Alias("1"),
  MD_MEMBER(CDebrisToolEntityCreator, dtec_dtDebrisToughness, "DebrisToughness").Display("Toughness").Alias("2"),
  MD_MEMBER(CDebrisToolEntityCreator, dtec_fGravityMultiplier, "FLOAT").Display("Gravity multiplier").Alias("3"),
};
constexpr SDeclRecord _adrDebrisToolCreator[] = {
  mdSmartPointerType(0, "Ptr<CEffect>", "CEffect"),
  mdStruct<CDebrisToolEntityCreator>("CDebrisToolEntityCreator").Base("CToolEntityCreator")
    .Display("Debris creator").Members(_admDebrisToolCreator),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Debug/Editor/DebrisToolEntityCreator", _adrDebrisToolCreator);
