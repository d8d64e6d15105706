// The twister's life: its model and mechanism, its animations and motion,
// its end two seconds after its life, the framework's queries through the
// model, and its reflection.
#include "Game/WorldObjects/FirstEpisode/TwisterEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/ModelComponent.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <cmath>

// Builds a twister around one owned model component, through which placement, bounds, aspects and
// velocity pass. Creation and restore both run CreateModel, then set placement and velocity, then
// start the animations; the model comes first because the body and the renderable belong to it.
// Stepping compares the project's time with the stop time and deletes the entity after the linger.
// As the model is not saved, mdPreWrite copies its live state into members and OnAfterRestore
// rebuilds from them. The queries fall back to neutral answers while there is no model, as after
// OnDelete.
CDataType *CVQ1TwisterProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1TwisterProperties>(); }
CDataType *CVQ1TwisterEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1TwisterEntity>(); }

namespace {

const IDENT tws_idSpin("Spin");
const IDENT tws_idGrowing("TwisterGrowing");
const IDENT tws_idMechanism("Default");

// NaN and both infinities give the default; every finite value passes unchanged, negative or huge
// ones included.
FLOAT TwsFinite(FLOAT f, FLOAT fDefault) { return std::isfinite(f) ? f : fDefault; }
// Works axis by axis: (NaN, 2, 3) with a default of 0 becomes (0, 2, 3), so the good axes survive.
Vector3f TwsFinite(const Vector3f &v, FLOAT fDefault) {
  return Vector3f(TwsFinite(v.x, fDefault), TwsFinite(v.y, fDefault), TwsFinite(v.z, fDefault));
}

}  // namespace

// ---- read repairs

void CVQ1TwisterProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  const char *strClass = "CVQ1TwisterProperties";
  ep_fSize = gmSafeFloat(ep_fSize, 1.0f, strClass, "ep_fSize");
  ep_fLifeTime = gmSafeFloat(ep_fLifeTime, 1.0f, strClass, "ep_fLifeTime");
  // A bad velocity axis becomes 0, no motion along it, while a bad stretch axis becomes 1, the
  // unstretched scale.
  ep_vVelocity = TwsFinite(ep_vVelocity, 0.0f);
  ep_vStretch = TwsFinite(ep_vStretch, 1.0f);
}

void CVQ1TwisterEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  en_fSize = gmSafeFloat(en_fSize, 1.0f, "CVQ1TwisterEntity", "en_fSize");
  en_vVelocity = TwsFinite(en_vVelocity, 0.0f);
  en_vStretch = TwsFinite(en_vStretch, 1.0f);
  en_qvPlacement = gmSafePlacement(en_qvPlacement);
}

void CVQ1TwisterEntity::mdPreWrite(void) {
  // Without a model GetPlacement answers identity, which would overwrite the saved placement; the
  // copies keep their last values instead.
  if (en_pecoModel == nullptr) return;
  GetPlacement(en_qvPlacement);
  en_pmcModel = en_pecoModel->GetModelConfiguration();
  // Physics may have changed the velocity since it was set, so the body's own value is kept;
  // without a body the last one set stays.
  if (const CBody *pbo = GetRootBody()) en_vVelocity = pbo->GetLinearVelocity();
}

// ---- life

CVQ1TwisterEntity::~CVQ1TwisterEntity() {
  // OnDelete frees the same two objects and nulls the pointers, so after it this finds nothing to
  // do; it serves a twister destroyed without OnDelete.
  if (en_pssTwisterSound != nullptr) en_pssTwisterSound->DeleteSubtree();
  en_pssTwisterSound = nullptr;
  if (en_pecoModel != nullptr) obDeleteObject(en_pecoModel);
  en_pecoModel = nullptr;
}

void CVQ1TwisterEntity::CreateModel(CVQ1TwisterProperties *ptp) {
  if (en_pecoModel != nullptr) obDeleteObject(en_pecoModel);
  en_pecoModel = new (mdTypeOf<CModelComponent>()) CModelComponent;
  if (ptp == nullptr) {
    // Restored: the saved copies stand in for the properties.
    en_pecoModel->mc_pmcModel = en_pmcModel;
    // These values must be on the component before InitializeFromProperties, which is handed null
    // on this path.
    en_pecoModel->mc_idMechanism = tws_idMechanism;
    en_pecoModel->mc_vStretch = en_vStretch;
  }
  en_pecoModel->SetOwner(this);
  en_pecoModel->InitializeFromProperties(ptp);
  CStaticModelEntity::SetupCollision(en_pecoModel, IDENT(TWISTER_COLLISION_LAYER));
  // Reads back the configuration the component ended up with, so the copy is filled from the start
  // and not only at the next write.
  en_pmcModel = en_pecoModel->GetModelConfiguration();
}

void CVQ1TwisterEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CVQ1TwisterProperties *ptp = dynamic_cast<CVQ1TwisterProperties *>(pep);
  if (ptp != nullptr && ptp->ep_pmcModel.Get() == nullptr) {
    // The default goes into the properties themselves, because CreateModel initializes the
    // component from them.
    ptp->ep_pmcModel = resObtainModelConfiguration(strSkipFileNameMarker(TWISTER_DEFAULT_MODEL), 0);
  }
  CreateModel(ptp);
  if (ptp != nullptr) {
    SetPlacement(gmSafePlacement(ptp->GetAbsolutePlacement()));
    // A life that is no number, or longer than any game, ends at once.
    const FLOAT fLife = TwsFinite(ptp->ep_fLifeTime, 1.0f);
    // NaN or infinity has become 1 second by now; a negative life, or one of 1e6 seconds or more,
    // becomes 0. A life of 8 stops 8 seconds from now and -3 stops at once, and in both cases the
    // linger still follows.
    en_tmStopTime = prjGetCurrentTime() + simSecondsToTime(fLife >= 0.0f && fLife < 1e6f ? fLife : 0.0f);
    en_fSize = TwsFinite(ptp->ep_fSize, 1.0f);
    en_iSpinDirection = ptp->ep_iSpinDirection;
    // The component took its stretch from the properties; this copy is what CreateModel uses after
    // a restore.
    en_vStretch = TwsFinite(ptp->ep_vStretch, 1.0f);
    const Vector3f v = ptp->ep_vVelocity;
    SetLinearVelocity(v.x, v.y, v.z);
  }
  PlayAnimations();
  // OnStep is what ends the twister, so without stepping it would outstay its life.
  StartStepping(0);
}

void CVQ1TwisterEntity::PlayAnimations(void) {
  CModelRenderable *pmr = GetModelRenderable();
  if (pmr == nullptr) return;
  pmr->NewClearState(0.0f);
  // A direction of 1 adds no flag; 0 or -1 adds PAF_REVERSE, so the same animation turns the other
  // way.
  pmr->AddAnimation(tws_idSpin, PAF_LOOPING | (en_iSpinDirection <= 0 ? (ULONG)PAF_REVERSE : 0UL), 1.0f, 1.0f, 0);
  pmr->AddAnimation(tws_idGrowing, PAF_REMOVEONEND, 1.0f, 1.0f, 0);
}

void CVQ1TwisterEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CBaseProperties *pbp = dynamic_cast<CBaseProperties *>(pep);
  // Only the model follows a later change here; size, stop time, spin direction and velocity keep
  // what OnCreate gave them.
  if (en_pecoModel != nullptr && pbp != nullptr) en_pecoModel->UpdateFromProperties(pbp);
}

void CVQ1TwisterEntity::OnDelete(void) {
  if (en_pssTwisterSound != nullptr) en_pssTwisterSound->DeleteSubtree();
  en_pssTwisterSound = nullptr;
  if (en_pecoModel != nullptr) obDeleteObject(en_pecoModel);
  // Nulled before the base runs, so a query made from there gets the fallback answer and the
  // destructor does not free the model twice.
  en_pecoModel = nullptr;
  SBaseEntity::OnDelete();
}

void CVQ1TwisterEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  if (en_pecoModel != nullptr) return;
  CreateModel(nullptr);
  // Has to follow CreateModel: without a model SetPlacement drops the value.
  SetPlacement(gmSafePlacement(en_qvPlacement));
  SetLinearVelocity(en_vVelocity.x, en_vVelocity.y, en_vVelocity.z);
  // Playback is not among the saved members, so both animations start afresh.
  PlayAnimations();
}

void CVQ1TwisterEntity::OnStep(void) {
  // The comparison is strict: with a stop time of 10 s, touches end at 10 s and the first step
  // later than 12 s deletes the twister.
  if (prjGetCurrentTime() > en_tmStopTime + simSecondsToTime(TWISTER_LINGER_TIME)) Delete();
}

// ---- the framework's queries

void CVQ1TwisterEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (en_pecoModel != nullptr) en_pecoModel->SetPlacement(qvPlacement);
}

void CVQ1TwisterEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pecoModel != nullptr ? en_pecoModel->GetPlacement() : QuatVect::Identity();
}

void CVQ1TwisterEntity::GetBoundingBox(Box3f &boxBounds) const {
  boxBounds = en_pecoModel != nullptr ? en_pecoModel->GetBoundingBox() : Box3f::Empty();
}

CAspect *CVQ1TwisterEntity::GetAspect(const IDENT &idName) {
  return en_pecoModel != nullptr ? en_pecoModel->GetMechanismPartAspect(idName) : nullptr;
}

void CVQ1TwisterEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  if (en_pecoModel != nullptr) en_pecoModel->CollectAspects(caAspects);
}

CModelRenderable *CVQ1TwisterEntity::GetModelRenderable(void) {
  return en_pecoModel != nullptr ? en_pecoModel->mc_pmrModel : nullptr;
}

CMechanism *CVQ1TwisterEntity::GetMechanism(void) {
  return en_pecoModel != nullptr ? en_pecoModel->mc_pmchMechanism : nullptr;
}

CBody *CVQ1TwisterEntity::GetRootBody(void) const {
  const CMechanism *pmch = en_pecoModel != nullptr ? en_pecoModel->mc_pmchMechanism : nullptr;
  // Part 0 counts as the root; the count is tested first because a mechanism may have no parts to
  // index.
  return pmch != nullptr && pmch->GetPartCount() > 0 ? pmch->mch_aptMechanismParts[0].mp_pboBody : nullptr;
}

void CVQ1TwisterEntity::GetLinearVelocity(Vector3f &vVelocity) {
  const CBody *pbo = GetRootBody();
  // Reports the body's live motion, not en_vVelocity, which may be older.
  vVelocity = pbo != nullptr ? pbo->GetLinearVelocity() : Vector3f(0, 0, 0);
}

void CVQ1TwisterEntity::SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) {
  // Recorded even when there is no body to take it, so the value still reaches a saved game.
  en_vVelocity = TwsFinite(Vector3f(fX, fY, fZ), 0.0f);
  if (CBody *pbo = GetRootBody()) pbo->SetLinearVelocity(en_vVelocity);
}

// ---- reflection

namespace {

#define TWP(Member, strType) MD_MEMBER(CVQ1TwisterProperties, Member, strType)
constexpr SDeclMember _admTwisterProperties[] = {
  TWP(ep_pmcModel, mdByIndex(1)),
  TWP(ep_bCollision, "BOOL"),
  TWP(ep_idMechanism, "IDENT"),
  TWP(ep_vVelocity, "Vector3f"),
  TWP(ep_fSize, "FLOAT"),
  TWP(ep_fLifeTime, "FLOAT"),
  TWP(ep_iSpinDirection, "INDEX"),
  TWP(ep_vStretch, "Vector3f"),
};
#undef TWP

#define TWE(Member, strType) MD_MEMBER(CVQ1TwisterEntity, Member, strType)
// The two owned pointers are left out of saves and copies; the placement, velocity, stretch and
// configuration below are saved in the model's place.
constexpr SDeclMember _admTwister[] = {
  TWE(en_pecoModel, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  TWE(en_pssTwisterSound, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  TWE(en_henOwner, mdByIndex(0)),
  TWE(en_fSize, "FLOAT"),
  TWE(en_tmStopTime, "Time"),
  TWE(en_iSpinDirection, "INDEX"),
  TWE(en_qvPlacement, "QuatVect"),
  TWE(en_vVelocity, "Vector3f"),
  TWE(en_vStretch, "Vector3f"),
  TWE(en_pmcModel, mdByIndex(1)),
};
#undef TWE

// The number that opens a handle or pointer entry is what mdByIndex names in the member tables:
// mdByIndex(2) is CModelComponent*. Renumber both sides together.
constexpr SDeclRecord _adrTwister[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdSmartPointerType(1, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdPointerType(2, "CModelComponent*", "CModelComponent"),
  mdPointerType(3, "CSoundSource*", "CSoundSource"),
  mdStruct<CVQ1TwisterProperties>("CVQ1TwisterProperties").Base("SBaseProperties").Members(_admTwisterProperties),
  mdStruct<CVQ1TwisterEntity>("CVQ1TwisterEntity").Base("SBaseEntity").Members(_admTwister),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/FirstEpisode/TwisterEntity", _adrTwister);
