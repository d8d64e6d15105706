/*
 * Makes the sniper rifle's run-time parts and passes its shots on. OnCreate and OnAfterRestore
 * create the scope textures, the zoom's sound source and a separate shooter entity built from the
 * parameters; SetOwner and ReacquireOwner hand that shooter on. OnFire lets the base weapon fire
 * first and gives its result to the shooter. The zoom flag is shared state: it picks the bullet
 * damage and the place a shot leaves from, so code that changes it has to call UpdateShooterDamage
 * afterwards.
 */
#include "Game/Weapons/Kinds/Shooters/SniperWeapon.h"
#include "Game/Weapons/Kinds/Shooters/ShooterWeapon.h"
#include "Game/Weapons/Kinds/WeaponKinds.h"
#include "Game/Weapons/Params/WeaponParamsChecks.h"
#include "Game/Puppet/Params/PuppetParamsReadChecks.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include <algorithm>
#include <cmath>

#define SNIPER_TEXTURES "VEDOContent/BrovikVimo/Models/Weapons/Sniper/Textures/"
const char *const wpn_strSniperMask = SNIPER_TEXTURES "SniperMask.tex";
const char *const wpn_strSniperWheel = SNIPER_TEXTURES "SniperWheel.tex";
const char *const wpn_strSniperEye = SNIPER_TEXTURES "SniperEye.tex";
const char *const wpn_strSniperArrow = SNIPER_TEXTURES "SniperArrow.tex";
const char *const wpn_strSniperLed = SNIPER_TEXTURES "SniperLed.tex";
#undef SNIPER_TEXTURES

namespace {

// Asked for only when the file is there, so content without the scope's
// textures logs nothing: the scope leaves out what it lacks. The load runs
// in the background; the first draw waits for what is still loading.
void LoadScopeTexture(Ptr<CTexture> &ptx, const char *strFile) {
  // Dropping the old texture first means that a missing file leaves the pointer null.
  ptx = nullptr;
  const char *strName = strSkipFileNameMarker(strFile);
  if (!filFileExists(strName)) return;
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CTexture>(), 1, TRUE, TRUE, 3, strName, "");
  // The proxy's reference is handed over unread: reading it would wait for
  // the load.
  ptx.ptr_pso = pres.ptr_pso;
  // The one reference now belongs to ptx; if the local kept it too, its destructor would release
  // it.
  pres.ptr_pso = nullptr;
}

// Checks the run-time type before the cast. Callers have to handle null, which stands for missing
// parameters as well as for those of another class.
const CSniperWeaponParams *SniperParams(CBaseWeaponEntity *pen) {
  const CBaseWeaponParams *pbwp = pen->GetParams();
  if (pbwp == nullptr || !mdIsDerivedFrom(pbwp->mdGetDataType(), mdTypeOf<CSniperWeaponParams>())) return nullptr;
  return static_cast<const CSniperWeaponParams *>(pbwp);
}

}  // namespace

FLOAT wpnZoomFactorToFOVMultiplier(FLOAT fFactor) {
  // The negated comparison also catches NaN, which a test for <= 0 would let through.
  if (!(fFactor > 0.0f)) return 1.0f;
  const FLOAT fMultiplier = 1.0f / fFactor;
  // A tiny factor can still overflow: 1e-39 has the inverse 1e39, more than a 32-bit float holds,
  // so 1 is returned.
  return std::isfinite(fMultiplier) ? fMultiplier : 1.0f;
}

CSniperWeaponEntity::CSniperWeaponEntity() {
  en_tmStartZooming = wpnTimeLongAgo();
  en_wiWeaponIndex = WI_SNIPER;
  en_fThreatSoundRange = 50.0f;
}

CSniperWeaponEntity::~CSniperWeaponEntity() {
  wpnDeleteWeaponShooter(en_henShooter);
  en_ptxSniperMask = nullptr;
  en_ptxSniperWheel = nullptr;
  en_ptxSniperEye = nullptr;
  en_ptxSniperArrow = nullptr;
  en_ptxSniperLed = nullptr;
}

CDataType *CSniperWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CSniperWeaponEntity>(); }

// Also copies the zoom settings, so a restored rifle takes them from its parameters and not from
// the save. Without matching parameters there is no shooter and the zoom fields keep their values.
void CSniperWeaponEntity::CreateShooter(void) {
  RefreshParams();
  const CSniperWeaponParams *pswp = SniperParams(this);
  if (pswp == nullptr) return;
  // The ends swap because a multiplier is the inverse of a factor: the default factors 2 and 4
  // give a largest multiplier of 0.5 and a smallest of 0.25.
  en_fMinFOVMultiplier = wpnZoomFactorToFOVMultiplier(pswp->swp_fMaxZoomFactor);
  en_fMaxFOVMultiplier = wpnZoomFactorToFOVMultiplier(pswp->swp_fMinZoomFactor);
  en_fFullZoomingTime = pswp->swp_fFullZoomingTime;
  SShooterWeaponSetup sws;
  sws.sws_ctBullets = 1;
  // A new shooter starts with the unzoomed damage, so a rifle that is already zoomed needs
  // UpdateShooterDamage after this.
  sws.sws_slBulletDamage = pswp->swp_slBulletDamage;
  sws.sws_dmtDamageType = DMT_SNIPER_BULLET;
  // The ray radius stays the shooter's own default.
  sws.sws_fRayRadius = 0.0f;
  wpnCreateWeaponShooter(en_henShooter, *pswp, sws);
}

void CSniperWeaponEntity::UpdateShooterDamage(void) {
  const CSniperWeaponParams *pswp = SniperParams(this);
  CShooterEntity *pshe = wpnGetWeaponShooter(en_henShooter);
  if (pswp == nullptr || pshe == nullptr) return;
  pshe->SetBulletDamage(en_bZoomActive ? pswp->swp_slBulletDamageInZoomMode : pswp->swp_slBulletDamage);
}

// The textures are fetched anew on each call, but the shooter and the sound source only when their
// handles are empty, so a repeated call makes no second ones.
void CSniperWeaponEntity::CreateOwnParts(void) {
  LoadScopeTexture(en_ptxSniperMask, wpn_strSniperMask);
  LoadScopeTexture(en_ptxSniperWheel, wpn_strSniperWheel);
  LoadScopeTexture(en_ptxSniperEye, wpn_strSniperEye);
  LoadScopeTexture(en_ptxSniperArrow, wpn_strSniperArrow);
  LoadScopeTexture(en_ptxSniperLed, wpn_strSniperLed);
  if (wpnGetWeaponShooter(en_henShooter) == nullptr) CreateShooter();
  if (en_hssZooming.Get() == nullptr) {
    en_hssZooming = new (sndGetSoundSourceDataType()) CSoundSource;
    en_hssZooming.Get()->as_penOwner = this;
  }
}

void CSniperWeaponEntity::OnCreate(CEntityProperties *pep) {
  CreateOwnParts();
  CBaseWeaponEntity::OnCreate(pep);
  wpnReownWeaponShooter(en_henShooter, this);
}

void CSniperWeaponEntity::OnAfterRestore(void) {
  // An empty model handle marks a rifle whose parts are still to be made. With a model in place,
  // only the base call and the handing over of the shooter remain.
  if (en_hmiWeapon.Get() == nullptr) {
    CreateOwnParts();
    // A rifle saved zoomed shoots its zoomed bullets again.
    UpdateShooterDamage();
  }
  CBaseWeaponEntity::OnAfterRestore();
  wpnReownWeaponShooter(en_henShooter, this);
}

void CSniperWeaponEntity::OnDelete(void) {
  // Goes first, while the owner can still be reached: it gives back the view mode saved on zooming
  // in and resets a player's field-of-view multiplier to 1.
  ZoomOff();
  CBaseWeaponEntity::OnDelete();
  if (CSoundSource *pss = en_hssZooming.Get()) obDeleteObject(pss);
  en_hssZooming = nullptr;
}

void CSniperWeaponEntity::mdPostRead(void) {
  CBaseWeaponEntity::mdPostRead();
  static const char *const strClass = "CSniperWeaponEntity";
  en_fFullZoomingTime = gmSafeFloat(en_fFullZoomingTime, 1.0f, strClass, "en_fFullZoomingTime");
  // GetZoomFOVMultiplier blends the two multipliers by this ratio, so it must stay within 0..1:
  // with 0.5 and 0.25, a ratio of 3 would give 0.5 - 0.25 * 3 = -0.25. std::clamp hands NaN back
  // unchanged, so it cannot replace gmSafeFloat.
  en_fZoomRatio = std::clamp(gmSafeFloat(en_fZoomRatio, 0.0f, strClass, "en_fZoomRatio"), 0.0f, 1.0f);
  // A multiplier must leave a view: above 0 and finite.
  for (FLOAT *pf : {&en_fMinFOVMultiplier, &en_fMaxFOVMultiplier}) {
    if (*pf > 0.0f && std::isfinite(*pf)) continue;
    *pf = 1.0f;
    gmReportValueRepair(strClass, pf == &en_fMinFOVMultiplier ? "en_fMinFOVMultiplier" : "en_fMaxFOVMultiplier", "1");
  }
}

void CSniperWeaponEntity::SetupSoundSources(void) {
  wpnSetupOwnerSoundSource(en_hssZooming.Get(), this);
  CBaseWeaponEntity::SetupSoundSources();
}

void CSniperWeaponEntity::SetOwner(CEntity *penOwner) {
  CBaseWeaponEntity::SetOwner(penOwner);
  // This call is given the weapon and not penOwner, so it has to follow the base call that takes
  // the new owner.
  wpnReownWeaponShooter(en_henShooter, this);
}

void CSniperWeaponEntity::ReacquireOwner(void) {
  CBaseWeaponEntity::ReacquireOwner();
  wpnReownWeaponShooter(en_henShooter, this);
}

// A zoomed shot follows the view so that it goes where the scope looks. Without an owner puppet
// there is no view to use, and the base placement serves even when zoomed.
void CSniperWeaponEntity::GetFirePlacement(QuatVect &qvPlacement) {
  CPuppetEntity *penOwner = GetOwnerPuppet();
  if (en_bZoomActive && penOwner != nullptr) {
    qvPlacement = penOwner->GetViewPlacement();
    return;
  }
  CBaseWeaponEntity::GetFirePlacement(qvPlacement);
}

void CSniperWeaponEntity::PutDown(BOOL bForce) {
  ZoomOff();
  CBaseWeaponEntity::PutDown(bForce);
}

void CSniperWeaponEntity::OnWeaponBroughtUp(void) {
  CBaseWeaponEntity::OnWeaponBroughtUp();
  CPuppetEntity *penOwner = GetOwnerPuppet();
  if (penOwner == nullptr || !mdIsDerivedFrom(penOwner->mdGetDataType(), mdTypeOf<CPlayerPuppetEntity>())) return;
  CPlayerPuppetEntity *ppl = static_cast<CPlayerPuppetEntity *>(penOwner);
  // ZoomOn sets this flag, so the hint returns each time the rifle is brought up until the player
  // has zoomed.
  if (ppl->en_ulPlayerPuppetFlags & PPF_SAWSNIPERZOOMHINT) return;
  ppl->ShowCenterMessage("RORUMessages.ZoomHint=Hint: You can press %1 to zoom in.",
                         "{plcmdZoomToggle,plcmdReloadZoom,plcmdAltFire}", 3.0f, FALSE);
}

BOOL CSniperWeaponEntity::OnFire(FLOAT fFirePower, BOOL &bStop) {
  const BOOL bFired = CBaseWeaponEntity::OnFire(fFirePower, bStop);
  return wpnFireWeaponShooter(this, en_henShooter, wpnGetDamageInflictorIdentifier(WI_SNIPER), bFired, bStop);
}

// These values double as repair defaults, because mdPostRead builds its reference object with this
// constructor. Both scatter radii are 0, so by default the bullets do not spread.
CSniperWeaponParams::CSniperWeaponParams() {
  bswp_btBulletType = BT_RAY_STATIC_TRAIL;
  bswp_fScatterDistance = 10.0f;
  bswp_fScatterRadiusMin = 0.0f;
  bswp_fScatterRadiusMax = 0.0f;
  bswp_fBulletVelocity = 130.0f;
  bswp_fBulletRange = 400.0f;
  bwp_ctFiresToReload = 0;
}

CDataType *CSniperWeaponParams::mdGetDataType(void) const { return mdTypeOf<CSniperWeaponParams>(); }

// The defaults and the plan are built on the first read and shared by later ones. The last call
// goes straight to CEntityParams, so repairs for the classes in between have to be called here, as
// RepairScatterParams is.
void CSniperWeaponParams::mdPostRead(void) {
  static const CSniperWeaponParams *const _pswpDefaults = memNewObject<CSniperWeaponParams>();
  static const CReadRepairPlan *const _prpPlan = memNewObject<CReadRepairPlan>(mdTypeOf<CSniperWeaponParams>());
  RepairScatterParams(_pswpDefaults);
  wpnRepairWeaponParamsFloats(*_prpPlan, this, static_cast<CSniperWeaponParams *>(this), _pswpDefaults);
  CEntityParams::mdPostRead();
}

CDataType *CSniperWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CSniperWeaponProperties>(); }
CDataType *CSniperWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CSniperWeaponRenderingParams>(); }

namespace {
#define SWM(Member, dtlType) MD_MEMBER(CSniperWeaponEntity, Member, dtlType)
// The members flagged MDF_NOTSAVEDORCOPIED are the ones CreateOwnParts makes again; another such
// member needs its place there too. The zoom state is not flagged, so a rifle can come back
// zoomed.
constexpr SDeclMember _admSniperWeapon[] = {
  SWM(en_henShooter, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  SWM(en_bZoomActive, "BOOL"),
  SWM(en_bAvatarViewModeBeforeZoom, "BOOL"),
  SWM(en_tmStartZooming, "Time"),
  SWM(en_fFullZoomingTime, "FLOAT"),
  SWM(en_fMinFOVMultiplier, "FLOAT"),
  SWM(en_fMaxFOVMultiplier, "FLOAT"),
  SWM(en_fZoomRatio, "FLOAT"),
  SWM(en_hssZooming, mdByIndex(1)).Flags(MDF_NOTSAVEDORCOPIED),
  SWM(en_bLastFrameZooming, "BOOL"),
  SWM(en_ptxSniperMask, mdByIndex(2)).Flags(MDF_NOTSAVEDORCOPIED),
  SWM(en_ptxSniperWheel, mdByIndex(2)).Flags(MDF_NOTSAVEDORCOPIED),
  SWM(en_ptxSniperEye, mdByIndex(2)).Flags(MDF_NOTSAVEDORCOPIED),
  SWM(en_ptxSniperArrow, mdByIndex(2)).Flags(MDF_NOTSAVEDORCOPIED),
  SWM(en_ptxSniperLed, mdByIndex(2)).Flags(MDF_NOTSAVEDORCOPIED),
};
#undef SWM
constexpr SDeclMember _admSniperWeaponParams[] = {
  MD_MEMBER(CSniperWeaponParams, swp_slBulletDamage, "SLONG").Display("Bullet damage"),
  MD_MEMBER(CSniperWeaponParams, swp_slBulletDamageInZoomMode, "SLONG").Display("Bullet damage in zoom mode"),
  MD_MEMBER(CSniperWeaponParams, swp_fMinZoomFactor, "FLOAT").Display("Min zoom factor"),
  MD_MEMBER(CSniperWeaponParams, swp_fMaxZoomFactor, "FLOAT").Display("Max zoom factor"),
  MD_MEMBER(CSniperWeaponParams, swp_fFullZoomingTime, "FLOAT").Display("Full zooming time"),
};
constexpr SDeclTypeLink _adtlSniperWeaponMethods[] = {mdByIndex(3)};
// mdByIndex finds records by the numbers given here, so renumbering one means changing the member
// and method tables as well.
constexpr SDeclRecord _adrSniperWeapon[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdHandleType(1, "Handle<CSoundSource>", "CSoundSource"),
  mdSmartPointerType(2, "Ptr<CTexture>", "CTexture"),
  // Like the base weapon's ends of states, not open to level content.
  MD_METHOD(3, CSniperWeaponEntity, OnWeaponBroughtUp, "void"),
  mdStruct<CSniperWeaponEntity>("CSniperWeaponEntity").Base("CBaseWeaponEntity").Members(_admSniperWeapon)
    .Methods(_adtlSniperWeaponMethods),
  mdStruct<CSniperWeaponParams>("CSniperWeaponParams").Base("CBaseScatterWeaponParams")
    .Members(_admSniperWeaponParams),
  mdStruct<CSniperWeaponProperties>("CSniperWeaponProperties").Base("CBaseWeaponProperties"),
  mdStruct<CSniperWeaponRenderingParams>("CSniperWeaponRenderingParams").Base("CBaseWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/Shooters/SniperWeapon", _adrSniperWeapon);
