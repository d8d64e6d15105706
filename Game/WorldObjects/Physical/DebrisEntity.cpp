/*
 * Builds, launches and takes down one piece of debris. CreateEffectEntity turns launch parameters
 * into properties and creates the entity; OnCreate copies and repairs the values, then builds
 * model, mechanism, sound and trail in that order, since each step uses what came before. OnBoot
 * starts the trail and the flying sound and schedules the end of the piece. The parts are held by
 * handles which the teardown methods empty, so other methods test them before use. The world info
 * entity is told of pieces that may disappear, and the network carries the placement of the root
 * body.
 */
#include "Game/WorldObjects/Physical/DebrisEntity.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/GlobalParams/GlobalParamsRecords.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Rules/DebrisSettings.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/GraphShaderModifiers.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/FastLights/FastLightParams.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Scripting/Thinks.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/Replication/NetUpdateMembers.h"
#include <algorithm>
#include <cmath>

// Read while a piece's model is made, so a change reaches new pieces and leaves those already
// lying about as they are.
BOOL prj_bDebrisCastShadow = FALSE;

namespace {
// A piece that cannot be built goes on the next step.
constexpr FLOAT DBR_FAILED_DELETE_DELAY = 0.00001f;
// How many successors of a replaced model are followed before giving up.
constexpr INDEX DBR_MAX_REPLACEMENTS = 16;
// The mechanism a model must have to serve as debris; OnCreate turns away models without it.
const IDENT dbr_idDefault("Default");

// All seven numbers have to be finite: one bad component is enough to spoil the body's whole
// placement.
BOOL DbrIsFinite(const QuatVect &qv) {
  return std::isfinite(qv.q.x) && std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w) &&
         std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z);
}

// Each component is repaired on its own, so a vector of (3, NaN, 1) becomes (3, 0, 1) and keeps
// its good parts. The name passed on is the vector's, not the axis.
void DbrSafeVector(Vector3f &v, const char *strClass, const char *strMember) {
  v.x = gmSafeFloat(v.x, 0.0f, strClass, strMember);
  v.y = gmSafeFloat(v.y, 0.0f, strClass, strMember);
  v.z = gmSafeFloat(v.z, 0.0f, strClass, strMember);
}
}  // namespace

// Turns the collision class into the name of a physics layer. The obsolete class and unknown
// values both end in the layer that ignores everything, each with its own warning. DC_INVALID,
// which dbrSafeCollision puts in place of broken values, takes the default branch.
IDENT dbrGetCollisionLayerName(DebrisCollision dc) {
  switch (dc) {
    case DC_COLLIDE_WITH_SOLIDS: return IDENT("debris_with_solids");
    case DC_COLLIDE_WITH_EVERYTHING: return IDENT("debris_with_all");
    case DC_IGNORE_CHARACTERS_WHEN_STOPS:
      conWarning("Debris uses obsolete collision category \"Ignore characters when stops\"\n");
      return IDENT("ignoreall");
    case DC_IGNORE_ALL: return IDENT("ignoreall");
    default: conWarning("Invalid debris collision type found\n"); return IDENT("ignoreall");
  }
}

// Relies on DC_INVALID being the lowest value and DC_COLLIDE_WITH_EVERYTHING the highest; a class
// added outside that range would be turned into DC_INVALID.
DebrisCollision dbrSafeCollision(DebrisCollision dc) {
  return dc >= DC_INVALID && dc <= DC_COLLIDE_WITH_EVERYTHING ? dc : DC_INVALID;
}

// The same range test, but a value outside it makes the piece unbreakable, so bad data cannot make
// it break.
DebrisToughness dbrSafeToughness(DebrisToughness dt) {
  return dt >= DT_ALWAYS_BREAKS && dt <= DT_NEVER_BREAKS ? dt : DT_NEVER_BREAKS;
}

// ---- properties

CDebrisProperties::CDebrisProperties() = default;
CDebrisProperties::~CDebrisProperties() = default;
CDataType *CDebrisProperties::mdGetDataType(void) const { return mdTypeOf<CDebrisProperties>(); }

void CDebrisProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  const char *strClass = "CDebrisProperties";
  // These repairs cover properties that were read from data. Properties filled by
  // CreateEffectEntity do not pass here, which is why OnCreate repairs the entity's copies again.
  DbrSafeVector(ep_vLaunchVelocity, strClass, "ep_vLaunchVelocity");
  DbrSafeVector(ep_vLaunchRotationEul, strClass, "ep_vLaunchRotationEul");
  ep_fStretch = gmSafeFloat(ep_fStretch, 1.0f, strClass, "ep_fStretch");
  // A broken life time becomes 0 here and -1 in the entity's own repair; OnBoot adds neither to
  // its delay, as it wants a value above 0.
  ep_fLifeTime = gmSafeFloat(ep_fLifeTime, 0.0f, strClass, "ep_fLifeTime");
  ep_fMinDistanceToDisappear = gmSafeFloat(ep_fMinDistanceToDisappear, 5.0f, strClass, "ep_fMinDistanceToDisappear");
  ep_fGravityMultiplier = gmSafeFloat(ep_fGravityMultiplier, 1.0f, strClass, "ep_fGravityMultiplier");
  ep_dcCollision = dbrSafeCollision(ep_dcCollision);
  ep_dtDebrisToughness = dbrSafeToughness(ep_dtDebrisToughness);
}

// Fills these properties from the launch parameters and creates the entity from them. The
// properties must already stand at the launch placement, because the relative velocity is turned
// by it. The colour and the distance to disappear are not among the values copied, so they keep
// what the properties hold. Null when there is no model or the entity made is no debris.
CDebrisEntity *CDebrisProperties::CreateEffectEntity(const CDebrisLaunchParams &dlp) {
  // Reading the model moves it to the successor of a replaced one, one
  // replacement per read.
  CModelConfiguration *pmc = dlp.dlp_pmcDebrisModel.Get();
  // The first read is above, so up to 16 more follow. The limit ends the loop even if replacements
  // point at each other; the model of the last read is then used.
  for (INDEX i = 0; pmc != nullptr && pmc->IsReplaced() && i < DBR_MAX_REPLACEMENTS; i++) {
    pmc = dlp.dlp_pmcDebrisModel.Get();
  }
  if (pmc == nullptr) return nullptr;
  ep_pmcDebrisModel = pmc;
  QuatVect qvPlacement = GetAbsolutePlacement();
  // From the launcher's space into the world's: a velocity of (0, 0, -5) under a placement turned
  // half round the vertical axis becomes (0, 0, 5).
  ep_vLaunchVelocity = qvPlacement.q.Rotate(dlp.dlp_vLaunchVelocityRel);
  // A broken velocity would carry the placement away with it.
  DbrSafeVector(ep_vLaunchVelocity, "CDebrisLaunchParams", "dlp_vLaunchVelocityRel");
  // The piece starts two simulation steps further along its flight. At a speed of 10 and a step of
  // 0.05 that is 10 * 0.1, one unit ahead.
  qvPlacement.v += ep_vLaunchVelocity * (2.0f * prjGetTimeStep());
  SetPlacement(qvPlacement);
  ep_vLaunchRotationEul = dlp.dlp_vLaunchRotationEul;
  ep_fStretch = dlp.dlp_fStretch;
  ep_fLifeTime = dlp.dlp_fLifeTime;
  ep_dcCollision = dlp.dlp_dcCollision;
  ep_dtDebrisToughness = dlp.dlp_dtDebrisToughness;
  ep_hfxTrail = dlp.dlp_hfxTrail;
  ep_bExplodeOnTimer = dlp.dlp_bExplodeOnTimer;
  ep_bNeverDisappears = dlp.dlp_bNeverDisappears;
  ep_bFleshDebris = dlp.dlp_bFleshDebris;
  ep_bIgnoreCollisionWithOwner = dlp.dlp_bIgnoreCollisionWithOwner;
  ep_bEnableExplodingOnSubstitute = dlp.dlp_bEnableExplodingOnSubstitute;
  ep_pflpFastLightParams = dlp.dlp_pflpFastLightParams;
  ep_henOwner = dlp.dlp_henOwner;
  ep_fGravityMultiplier = dlp.dlp_fGravityMultiplier;
  // Comes last, since creating the entity reads the properties filled above.
  return dynamic_cast<CDebrisEntity *>(CBaseProperties::CreateEntity());
}

// The form scripts call, declared to them under the name CreateEffectEntity; null parameters give
// an empty handle.
Handle<CEntity> CDebrisProperties::ScriptCreateEffectEntity(CDebrisLaunchParams *pdlp) {
  if (pdlp == nullptr) return Handle<CEntity>();
  return Handle<CEntity>(CreateEffectEntity(*pdlp));
}

// ---- entity

CDebrisEntity::~CDebrisEntity() {
  // Repeats the teardown of OnDelete for a piece that is destroyed without it. After OnDelete the
  // handles are empty and nothing is left to do here.
  DestroyMechanismAndModel();
  if (CEffectRenderable *per = en_hreTrail.Get()) per->DeleteSubtree();
  en_hreTrail = nullptr;
  if (CSoundSource *pss = en_hss.Get()) pss->DeleteSubtree();
  en_hss = nullptr;
}

CDataType *CDebrisEntity::mdGetDataType(void) const { return mdTypeOf<CDebrisEntity>(); }

// What the piece cannot act on takes a safe value: a broken number its
// default, an unknown class or toughness the harmless one.
static void DbrRepairValues(CDebrisEntity *pen) {
  const char *strClass = "CDebrisEntity";
  // One row for each number, with the value it falls back to. A new FLOAT member that physics,
  // sound or timing depends on belongs in this table.
  const struct {
    FLOAT *pf;
    FLOAT fDefault;
    const char *strMember;
  } afr[] = {
    {&pen->en_fVolume, 1.0f, "en_fVolume"},
    {&pen->en_fPitch, 1.0f, "en_fPitch"},
    {&pen->en_fHotSpot, 10.0f, "en_fHotSpot"},
    {&pen->en_fFallOff, 100.0f, "en_fFallOff"},
    {&pen->en_fConeVolume, 1.0f, "en_fConeVolume"},
    {&pen->en_fStretch, 1.0f, "en_fStretch"},
    {&pen->en_fLifeTime, -1.0f, "en_fLifeTime"},
    {&pen->en_fMinDistanceToDisappear, 5.0f, "en_fMinDistanceToDisappear"},
    {&pen->en_fGravityMultiplier, 1.0f, "en_fGravityMultiplier"},
  };
  for (const auto &fr : afr) *fr.pf = gmSafeFloat(*fr.pf, fr.fDefault, strClass, fr.strMember);
  DbrSafeVector(pen->en_vLaunchVelocity, strClass, "en_vLaunchVelocity");
  DbrSafeVector(pen->en_vLaunchRotationEul, strClass, "en_vLaunchRotationEul");
  pen->en_dcCollision = dbrSafeCollision(pen->en_dcCollision);
  pen->en_dtDebrisToughness = dbrSafeToughness(pen->en_dtDebrisToughness);
  // Both placements are repaired too: the original one places the model and its light, the net one
  // is sent to clients.
  pen->en_qvNetPlacement = gmSafePlacement(pen->en_qvNetPlacement);
  pen->en_qvOriginalPlacement = gmSafePlacement(pen->en_qvOriginalPlacement);
}

void CDebrisEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  // A loaded piece goes through the same repairs as a freshly created one, so the two cannot drift
  // apart.
  DbrRepairValues(this);
}

// The shader modifiers of flesh: the gore skin's and the owner's.
static void DbrAddFleshModifiers(CDebrisEntity *pen, CShaderModifierList *psml) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  // The setting is used as an index and comes from outside, so it is checked at both ends; a value
  // out of range adds no skin modifier.
  if (pggp != nullptr && prj_iBloodAndGoreSkin >= 0 && prj_iBloodAndGoreSkin < pggp->ggp_apsmModifiers.Count()) {
    // A clone is added because the parameters are shared by all pieces, while the list belongs to
    // this one model.
    if (const CShaderModifier *psm = pggp->ggp_apsmModifiers[prj_iBloodAndGoreSkin]) psml->Add(psm->Clone());
  }
  // An owner that is gone or is no puppet adds nothing; the skin's modifier above stays in the
  // list.
  const CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(pen->en_henOwner.Get());
  const CPuppetParams *ppp = penPuppet != nullptr ? penPuppet->en_pppPuppetParams.Get() : nullptr;
  if (ppp == nullptr) return;
  // The puppet's flesh modifier is held as a resource: only one that is a
  // shader modifier can be duplicated.
  if (const CShaderModifier *psm = dynamic_cast<const CShaderModifier *>(ppp->pp_pdpDeath.pdp_psmDebris.Get())) {
    psml->Add(psm->Clone());
  }
}

// Whether the gore setting lets flesh drag a trail.
static BOOL DbrFleshTrailsAllowed(void) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  // Without parameters or entries there is no rule, and trails are allowed. The test also keeps
  // the upper bound of the clamp below from falling to -1.
  if (pggp == nullptr || pggp->ggp_abgsBloodAndGoreSkins.Count() == 0) return TRUE;
  const INDEX ct = pggp->ggp_abgsBloodAndGoreSkins.Count();
  // The setting counts from 1 here. With three entries, settings 0 and 1 both read entry 0,
  // setting 3 reads entry 2, and 7 is held at entry 2 as well.
  const INDEX i = std::clamp(prj_iBloodAndGoreSkin - 1, (INDEX)0, ct - 1);
  return pggp->ggp_abgsBloodAndGoreSkins[i].bags_bAllowFleshDebrisTrails;
}

// Model renderable, light, shading and animations of a piece.
static CModelRenderable *DbrCreateModel(CDebrisEntity *pen, CModelConfiguration *pmc) {
  // Used for the model and the light alike, so the two are treated the same by visibility. Pieces
  // that stay for good get no extra flag.
  const ULONG ulVisFlags = pen->en_bNeverDisappears ? 0 : (ULONG)ASF_VIS_DONT_CLASSIFY;
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  // Stored at once, so the teardown finds the renderable from here on.
  pen->en_hre = pmr;
  pmr->re_mlMirrorLevel = ML_EFFECTS;
  pmr->as_ulFlags |= ulVisFlags;
  pmr->SetModelConfiguration(pmc);
  pmr->SetStretch(Vector3f(pen->en_fStretch, pen->en_fStretch, pen->en_fStretch));
  pmr->as_penOwner = pen;
  pmr->Activate();
  pmr->SetAbsolutePlacement(pen->en_qvOriginalPlacement);

  // Without a model instance there is no modifier list, and the piece goes without flesh, life
  // time and colour modifiers.
  CModelInstance *pmi = pmr->GetModelInstance();
  CShaderModifierList *psml = pmi != nullptr ? pmi->ObtainModifierList() : nullptr;
  if (pen->en_bFleshDebris && psml != nullptr) DbrAddFleshModifiers(pen, psml);

  if (CFastLightParams *pflp = pen->en_pflpFastLightParams.Get()) {
    // A child of the model: it goes with it.
    CFastLightRenderable *pflre = new (mdTypeOf<CFastLightRenderable>()) CFastLightRenderable;
    pflre->SetParams(pflp, 1.0f);
    pflre->as_ulFlags |= ulVisFlags;
    pflre->SetAbsolutePlacement(pen->en_qvOriginalPlacement);
    pflre->as_penOwner = pen;
    pflre->SetParent(pmr);
    pflre->Activate();
    // The light's time starts with the piece, not with the world.
    pflre->flre_tmStart = tim_tmCurrentTime;
  }

  // Cleared first, so whatever the model brought along, the console variable alone decides about
  // the shadow.
  pmr->as_ulFlags &= ~(ULONG)ASF_CAST_SHADOW;
  if (prj_bDebrisCastShadow) pmr->as_ulFlags |= ASF_CAST_SHADOW;

  // Added after the flesh modifiers, so the list holds skin, owner, life time and colour in that
  // order.
  if (psml != nullptr) {
    CLifeDurationShaderModifier *pldsm = new (mdTypeOf<CLifeDurationShaderModifier>()) CLifeDurationShaderModifier;
    pldsm->ldsm_idSrc = IDENT("LifeTime");
    pldsm->ldsm_idDst = IDENT("LifeTime");
    psml->Add(pldsm);
    // A colour with all bits set counts as no tint and saves the modifier.
    if (pen->en_colColor != 0xFFFFFFFFUL) {
      CConstantShaderModifier *pcsm = new (mdTypeOf<CConstantShaderModifier>()) CConstantShaderModifier;
      pcsm->csm_idDst = IDENT("base color");
      pcsm->csm_psav = memNewTypedObject<CShaderArgValCOLOR>(mdTypeOf<CShaderArgValCOLOR>(), pen->en_colColor);
      psml->Add(pcsm);
    }
  }

  static const char *const astrAnims[] = {"AliveLoop", "Alive"};
  // Both names are tried and neither excludes the other: a model with both animations gets the
  // looping one first and then the one that plays once, each in a state of its own. Names the
  // model does not know are passed over.
  for (INDEX i = 0; i < 2; i++) {
    const IDENT idAnim = mdlResolveAnimName(pmc, IDENT(astrAnims[i]));
    if (idAnim.IsEmpty() || !CModelConfiguration::HasAnimation(pmc, idAnim)) continue;
    pmr->NewClonedAnimState(0.0f);
    pmr->AddAnimation(idAnim, i == 0 ? (ULONG)PAF_LOOPING : 0UL, 1.0f, 1.0f, 0);
  }
  return pmr;
}

// Sound source and trail of a piece with a root body.
static void DbrCreateSoundAndTrail(CDebrisEntity *pen, CModelConfiguration *pmc, CBody *pboRoot) {
  // The source is made only if the model's scheme has at least one of the three sounds a piece may
  // play. For a silent model the handle stays empty, and OnBoot tests for that.
  if (sndGetSchemeSound(pmc, IDENT("Flying")) != nullptr || sndGetSchemeSound(pmc, IDENT("Explode")) != nullptr ||
      sndGetSchemeSound(pmc, IDENT("Hit")) != nullptr) {
    CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
    pen->en_hss = pss;
    CSoundSource::Setup(pss, pen, pen->en_hre.Get(), QuatVect::Identity(), pen->en_fHotSpot, pen->en_fFallOff);
  }
  // The launch's trail is the fallback: an effect in the model's own scheme replaces it, while a
  // scheme entry without an effect does not.
  CEffect *pefTrail = pen->en_hfxTrail.Get();
  if (CWeightedPFXInScheme *pwpfxis = pfxGetSchemeEffect(pmc, IDENT("Trail"))) {
    if (pwpfxis->wpfxis_pefEffect.Get() != nullptr) pefTrail = pwpfxis->wpfxis_pefEffect.Get();
  }
  // The gore setting is asked for flesh alone; other pieces keep their trail whatever it says.
  if (pefTrail == nullptr || (pen->en_bFleshDebris && !DbrFleshTrailsAllowed())) return;
  CEffectRenderable *per = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
  pen->en_hreTrail = per;
  if (!pen->en_bNeverDisappears) per->as_ulFlags |= ASF_VIS_DONT_CLASSIFY;
  per->as_penOwner = pen;
  // Hung on the root body with no offset, so the trail follows the flight without being moved by
  // hand.
  per->SetParent(pboRoot);
  per->SetRelativePlacement(QuatVect::Identity());
  per->SetParticleEffect(pefTrail, pen->en_fStretch, 1.0f);
  per->Activate();
}

// Everything the piece consists of is made here. The early exits leave a bare entity with empty
// handles, which the other methods allow for.
void CDebrisEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  // A limit of 0 or less turns debris off altogether. A world without a world info entity allows
  // it.
  if (prjGetMaxDebris() <= 0 || (pwie != nullptr && !pwie->en_bAllowDebrisCreation)) {
    // Deletion is put off by a think, so the caller of OnCreate still gets an entity that exists.
    ScheduleThink(DBR_FAILED_DELETE_DELAY, &mdMethodThunk<&SBaseEntity::ScriptDelete>);
    return;
  }
  // With properties of another class the entity keeps the values it already has and is still built
  // from them.
  if (const CDebrisProperties *pdp = dynamic_cast<CDebrisProperties *>(pep)) {
    en_pmcDebrisModel = pdp->ep_pmcDebrisModel;
    en_vLaunchVelocity = pdp->ep_vLaunchVelocity;
    en_vLaunchRotationEul = pdp->ep_vLaunchRotationEul;
    en_fStretch = pdp->ep_fStretch;
    en_fLifeTime = pdp->ep_fLifeTime;
    en_dcCollision = pdp->ep_dcCollision;
    en_dtDebrisToughness = pdp->ep_dtDebrisToughness;
    en_hfxTrail = pdp->ep_hfxTrail;
    en_bExplodeOnTimer = pdp->ep_bExplodeOnTimer;
    en_henOwner = pdp->ep_henOwner;
    en_bIgnoreCollisionWithOwner = pdp->ep_bIgnoreCollisionWithOwner;
    en_bEnableExplodingOnSubstitute = pdp->ep_bEnableExplodingOnSubstitute;
    en_bNeverDisappears = pdp->ep_bNeverDisappears;
    en_pflpFastLightParams = pdp->ep_pflpFastLightParams;
    en_colColor = pdp->ep_colColor;
    en_bFleshDebris = pdp->ep_bFleshDebris;
    en_fMinDistanceToDisappear = pdp->ep_fMinDistanceToDisappear;
    en_fGravityMultiplier = pdp->ep_fGravityMultiplier;
    en_qvOriginalPlacement = pdp->GetAbsolutePlacement();
  }
  // Launches come from scripts too; the rotation is made a unit one here.
  DbrRepairValues(this);
  CModelConfiguration *pmc = en_pmcDebrisModel.Get();
  if (pmc == nullptr) {
    conInfo("Debris's model doesn't exist.\n");
    ScheduleThink(DBR_FAILED_DELETE_DELAY, &mdMethodThunk<&SBaseEntity::ScriptDelete>);
    return;
  }
  // Checked before anything is built, so a model without the mechanism costs no renderable.
  if (!pmc->HasMechanism(dbr_idDefault)) {
    conInfo("Debris's model \"%1\" doesn't have required mechanism \"%2\"\n", pmc->GetFileName(), "Default");
    ScheduleThink(DBR_FAILED_DELETE_DELAY, &mdMethodThunk<&SBaseEntity::ScriptDelete>);
    return;
  }
  CModelRenderable *pmr = DbrCreateModel(this, pmc);

  CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
  en_hmech = pmch;
  // The renderable is already placed and stretched when the mechanism is made from it.
  pmch->CreateFromModel(dbr_idDefault, pmr);
  pmch->SetCollisionType(dbrGetCollisionLayerName(en_dcCollision));
  // The root body stands for the whole piece: its placement is the entity's, and the trail hangs
  // on it.
  CBody *pboRoot = pmch->GetRootAspect();
  en_hbo = pboRoot;
  if (pboRoot == nullptr) {
    conInfo("Debris model \"%1\" mechanism \"%2\" doesn't contain root body.\n", pmc->GetFileName(), "Default");
    return;
  }
  pmch->SetGravityMultiplier(en_fGravityMultiplier);
  DbrCreateSoundAndTrail(this, pmc, pboRoot);

  en_tmSpawnTime = tim_tmCurrentTime;
  // The linear velocity goes to the whole mechanism, the rotation to the root body alone.
  pmch->SetLinearVelocity(en_vLaunchVelocity);
  pboRoot->SetAngularVelocity(en_vLaunchRotationEul);
  if (CBaseEntity *penOwner = dynamic_cast<CBaseEntity *>(en_henOwner.Get())) {
    CMechanism *pmchOwner = penOwner->GetMechanism();
    // Keeps a piece that starts inside its owner from colliding with it at once. An owner without
    // a mechanism has nothing to ignore.
    if (en_bIgnoreCollisionWithOwner && pmchOwner != nullptr) pmch->AddIgnoredMechanism(pmchOwner);
  }
  // Pieces that never disappear are not registered, so they take no part in the world info's
  // bookkeeping.
  if (!en_bNeverDisappears && pwie != nullptr) pwie->AddDebris(this);
}

void CDebrisEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  CModelConfiguration *pmc = en_pmcDebrisModel.Get();
  // Started here and not in OnCreate, which only prepares the trail and the sound source.
  if (CEffectRenderable *per = en_hreTrail.Get()) per->StartEffect(0);
  if (CSoundSource *pss = en_hss.Get()) sndPlaySchemeSound(pmc, IDENT("Flying"), pss);
  // A piece without a body or one meant to stay gets no think, so nothing here ends it.
  if (en_hbo.Get() == nullptr || en_bNeverDisappears) return;
  if (en_bExplodeOnTimer) {
    // A timed piece explodes after exactly its life time; the random part below is not for it.
    ScheduleThink(en_fLifeTime, &mdMethodThunk<&CDebrisEntity::ExplodeAndDie>);
    return;
  }
  // The render notices end in OnRendered, which notes that the piece was seen since the last
  // check.
  if (CModelRenderable *pmr = en_hre.Get()) pmr->as_ulFlags |= ASF_NOTIFY_ON_RENDERED;
  // The random part spreads the checks of pieces launched together. With a random part of 0.25 a
  // life time of 5 gives 7.25 seconds, and a life time of 0 or -1 gives 2.25.
  FLOAT fDelay = mthRndF() + 2.0f;
  if (en_fLifeTime > 0.0f) fDelay += en_fLifeTime;
  ScheduleThink(fDelay, &mdMethodThunk<&CDebrisEntity::DisappearIfPosible>);
}

// Takes down the mechanism before the model it was made from. Empty handles are passed over, so it
// may be called again, as the destructor does after OnDelete.
void CDebrisEntity::DestroyMechanismAndModel(void) {
  if (CMechanism *pmch = en_hmech.Get()) {
    pmch->Clear();
    memDeleteTypedObject(pmch, mdTypeOf<CMechanism>());
  }
  en_hmech = nullptr;
  // The body belongs to the mechanism, so its handle is only emptied and the body is not deleted
  // separately.
  en_hbo = nullptr;
  // The whole subtree goes, and with it the light that was hung on the model.
  if (CModelRenderable *pmr = en_hre.Get()) pmr->DeleteSubtree();
  en_hre = nullptr;
}

void CDebrisEntity::OnDelete(void) {
  // Set before the teardown starts; clients have pieces of their own to delete as well.
  en_ulFlags |= ENF_ALLOW_CLIENT_DELETE;
  DestroyMechanismAndModel();
  if (CEffectRenderable *per = en_hreTrail.Get()) per->DeleteSubtree();
  en_hreTrail = nullptr;
  if (CSoundSource *pss = en_hss.Get()) pss->DeleteSubtree();
  en_hss = nullptr;
  // Done for every piece, including those OnCreate never registered.
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->RemoveDebris(this);
  // A pending explosion or disappearance must not run on an entity that has lost its parts.
  CancelThinks();
  SBaseEntity::OnDelete();
}

// Short-lived: a world that shuts down takes it at once.
void CDebrisEntity::OnShutDown(void) { Delete(); }

void CDebrisEntity::OnRendered(CRenderable *) { en_bRenderedSinceLastCheck = TRUE; }

// The body moves the piece, so its placement is the true one; a piece without a body answers with
// the identity.
void CDebrisEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CBody *pboRoot = en_hbo.Get();
  qvPlacement = pboRoot != nullptr ? pboRoot->GetAbsolutePlacement() : QuatVect::Identity();
}

// Only what can hit characters must look the same everywhere.
ENetBehavior CDebrisEntity::GetNetBehavior(void) const {
  // Depends on the order of the collision classes: those up to DC_COLLIDE_WITH_SOLIDS, DC_INVALID
  // among them, stay local to each machine, and the ones above it are sent.
  return en_dcCollision <= DC_COLLIDE_WITH_SOLIDS ? NEB_NONE : NEB_DYNAMIC;
}

// Follows the model's cull distance; a piece without a model is relevant at no distance.
FLOAT CDebrisEntity::GetRelevantDistance(void) const {
  const CModelRenderable *pmr = en_hre.Get();
  return pmr != nullptr ? pmr->GetCullDistance() : 0.0f;
}

void CDebrisEntity::PrepareNetSync(void) {
  // Without a body the last placement stays in the member that is sent.
  if (const CBody *pboRoot = en_hbo.Get()) en_qvNetPlacement = pboRoot->GetAbsolutePlacement();
}

void CDebrisEntity::ApplyReceivedState(INDEX) {
  // A broken placement from the server moves nothing this time.
  if (!DbrIsFinite(en_qvNetPlacement)) return;
  wldStorePlacement(en_qvNetPlacement, en_qvNetPlacement);
  // The body is moved and the rest follows it, as GetPlacement reads the placement from there.
  if (CBody *pboRoot = en_hbo.Get()) pboRoot->SetAbsolutePlacement(en_qvNetPlacement);
}

// Left empty on purpose of the override: damage passes through unchanged and the base class is not
// asked.
void CDebrisEntity::PreprocessDamage(CDamage &) {}

CModelRenderable *CDebrisEntity::GetModelRenderable(void) { return en_hre.Get(); }
CMechanism *CDebrisEntity::GetMechanism(void) { return en_hmech.Get(); }

namespace {
// Members with this hint are the ones marked for network updates; those without it keep their
// local values.
constexpr SDeclHint _adhSync[] = {{NET_UPDATE_HINT, ""}};
// For the handles of parts that OnCreate builds: they are marked as owned and are neither saved
// nor copied.
constexpr ULONG ulOwned = MDF_OWNS | MDF_NOTSAVEDORCOPIED;

// Type indices refer to the numbered records in _adrDebrisEntity, so a record's number and its
// uses here must change together.
constexpr SDeclMember _admDebrisProperties[] = {
  MD_MEMBER(CDebrisProperties, ep_pmcDebrisModel, mdByIndex(0)),
  MD_MEMBER(CDebrisProperties, ep_vLaunchVelocity, "Vector3f"),
  MD_MEMBER(CDebrisProperties, ep_vLaunchRotationEul, "Vector3f"),
  MD_MEMBER(CDebrisProperties, ep_fStretch, "FLOAT"),
  MD_MEMBER(CDebrisProperties, ep_fLifeTime, "FLOAT"),
  MD_MEMBER(CDebrisProperties, ep_dcCollision, "DebrisCollision"),
  MD_MEMBER(CDebrisProperties, ep_dtDebrisToughness, "DebrisToughness"),
  MD_MEMBER(CDebrisProperties, ep_hfxTrail, mdByIndex(1)),
  MD_MEMBER(CDebrisProperties, ep_bExplodeOnTimer, "BOOL"),
  MD_MEMBER(CDebrisProperties, ep_bIgnoreCollisionWithOwner, "BOOL"),
  MD_MEMBER(CDebrisProperties, ep_bEnableExplodingOnSubstitute, "BOOL"),
  MD_MEMBER(CDebrisProperties, ep_henOwner, mdByIndex(3)),
  MD_MEMBER(CDebrisProperties, ep_fMinDistanceToDisappear, "FLOAT"),
  MD_MEMBER(CDebrisProperties, ep_fGravityMultiplier, "FLOAT"),
  MD_MEMBER(CDebrisProperties, ep_pflpFastLightParams, mdByIndex(2)),
  MD_MEMBER(CDebrisProperties, ep_bNeverDisappears, "BOOL"),
  MD_MEMBER(CDebrisProperties, ep_colColor, "COLOR"),
  MD_MEMBER(CDebrisProperties, ep_bFleshDebris, "BOOL"),
};
// The launch values carry the network hint, the sound settings and the gravity multiplier do not.
constexpr SDeclMember _admDebrisEntity[] = {
  MD_MEMBER(CDebrisEntity, en_tmSpawnTime, "Time"),
  MD_MEMBER(CDebrisEntity, en_hmech, mdByIndex(4)).Flags(ulOwned),
  MD_MEMBER(CDebrisEntity, en_hbo, mdByIndex(5)).Flags(ulOwned),
  MD_MEMBER(CDebrisEntity, en_hre, mdByIndex(6)).Flags(ulOwned),
  MD_MEMBER(CDebrisEntity, en_hreTrail, mdByIndex(7)).Flags(ulOwned),
  MD_MEMBER(CDebrisEntity, en_hss, mdByIndex(8)).Flags(ulOwned),
  MD_MEMBER(CDebrisEntity, en_ulSoundFlags, "ULONG"),
  MD_MEMBER(CDebrisEntity, en_fVolume, "FLOAT"),
  MD_MEMBER(CDebrisEntity, en_fPitch, "FLOAT"),
  MD_MEMBER(CDebrisEntity, en_fHotSpot, "FLOAT"),
  MD_MEMBER(CDebrisEntity, en_fFallOff, "FLOAT"),
  MD_MEMBER(CDebrisEntity, en_iConeAngle, "INDEX"),
  MD_MEMBER(CDebrisEntity, en_iSoftAngle, "INDEX"),
  MD_MEMBER(CDebrisEntity, en_fConeVolume, "FLOAT"),
  MD_MEMBER(CDebrisEntity, en_fStretch, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CDebrisEntity, en_fLifeTime, "FLOAT").Hints(_adhSync),
  MD_MEMBER(CDebrisEntity, en_dcCollision, "DebrisCollision").Hints(_adhSync),
  MD_MEMBER(CDebrisEntity, en_dtDebrisToughness, "DebrisToughness").Hints(_adhSync),
  MD_MEMBER(CDebrisEntity, en_hfxTrail, mdByIndex(1)).Hints(_adhSync),
  MD_MEMBER(CDebrisEntity, en_semStainEffectManager, "CStainEffectManager"),
  MD_MEMBER(CDebrisEntity, en_bExplodeOnTimer, "BOOL").Hints(_adhSync),
  MD_MEMBER(CDebrisEntity, en_vLaunchVelocity, "Vector3f").Hints(_adhSync),
  MD_MEMBER(CDebrisEntity, en_vLaunchRotationEul, "Vector3f").Hints(_adhSync),
  MD_MEMBER(CDebrisEntity, en_henOwner, mdByIndex(3)).Hints(_adhSync),
  MD_MEMBER(CDebrisEntity, en_bIgnoreCollisionWithOwner, "BOOL").Hints(_adhSync),
  MD_MEMBER(CDebrisEntity, en_bEnableExplodingOnSubstitute, "BOOL").Hints(_adhSync),
  MD_MEMBER(CDebrisEntity, en_bNeverDisappears, "BOOL").Hints(_adhSync),
  MD_MEMBER(CDebrisEntity, en_pflpFastLightParams, mdByIndex(2)),
  MD_MEMBER(CDebrisEntity, en_qvNetPlacement, "QuatVect").Hints(_adhSync),
  MD_MEMBER(CDebrisEntity, en_qvOriginalPlacement, "QuatVect").Hints(_adhSync),
  MD_MEMBER(CDebrisEntity, en_pmcDebrisModel, mdByIndex(0)).Hints(_adhSync),
  MD_MEMBER(CDebrisEntity, en_colColor, "COLOR").Hints(_adhSync),
  MD_MEMBER(CDebrisEntity, en_bFleshDebris, "BOOL").Hints(_adhSync),
  MD_MEMBER(CDebrisEntity, en_fMinDistanceToDisappear, "FLOAT"),
  MD_MEMBER(CDebrisEntity, en_bRenderedSinceLastCheck, "BOOL"),
  MD_MEMBER(CDebrisEntity, en_fGravityMultiplier, "FLOAT"),
  MD_MEMBER(CDebrisEntity, en_bHitEffectCreated, "BOOL"),
};
constexpr SDeclArgument _adaCreateEffectEntity[] = {{mdByIndex(9), "pdlp"}};
// Index 20 is the script form of CreateEffectEntity; 21 and 22 below are the two thinks that
// OnBoot schedules.
constexpr SDeclTypeLink _adtlDebrisPropertiesMethods[] = {mdByIndex(20)};
constexpr SDeclTypeLink _adtlDebrisEntityMethods[] = {mdByIndex(21), mdByIndex(22)};

// Makes the shadow switch a console variable whose value is saved.
constexpr ULONG ulSavedCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;

// Types 0 to 9 and functions 20 to 22 share one numbering, so a new record needs a number that is
// not taken yet.
constexpr SDeclRecord _adrDebrisEntity[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdSmartPointerType(1, "Ptr<CEffect>", "CEffect"),
  mdSmartPointerType(2, "Ptr<CFastLightParams>", "CFastLightParams"),
  mdHandleType(3, "Handle<CEntity>", "CEntity"),
  mdHandleType(4, "Handle<CMechanism>", "CMechanism"),
  mdHandleType(5, "Handle<CBody>", "CBody"),
  mdHandleType(6, "Handle<CModelRenderable>", "CModelRenderable"),
  mdHandleType(7, "Handle<CEffectRenderable>", "CEffectRenderable"),
  mdHandleType(8, "Handle<CSoundSource>", "CSoundSource"),
  mdPointerType(9, "CDebrisLaunchParams*", "CDebrisLaunchParams"),
  mdFunctionType<&CDebrisProperties::ScriptCreateEffectEntity, _adaCreateEffectEntity>(
    20, "CDebrisProperties", "CreateEffectEntity", mdByIndex(3)),
  mdFunctionGlobal<&CDebrisProperties::ScriptCreateEffectEntity>("CDebrisProperties::CreateEffectEntity", 20),
  MD_METHOD(21, CDebrisEntity, ExplodeAndDie, "void"),
  MD_METHOD(22, CDebrisEntity, DisappearIfPosible, "void"),
  mdStruct<CDebrisProperties>("CDebrisProperties")
    .Base("SBaseProperties")
    .Members(_admDebrisProperties)
    .Methods(_adtlDebrisPropertiesMethods),
  mdStruct<CDebrisEntity>("CDebrisEntity")
    .Base("SBaseEntity")
    .Members(_admDebrisEntity)
    .Methods(_adtlDebrisEntityMethods),
  MD_GLOBAL(prj_bDebrisCastShadow, "BOOL").Alias("Debris cast shadow").Flags(ulSavedCvar),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/DebrisEntity", _adrDebrisEntity);
