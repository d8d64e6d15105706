// The first-episode bouncer: its model and detector, the throw of the
// legged characters that touch it, the editor's answers and its
// reflection.

#include "Game/WorldObjects/Bouncers/VQ1BouncerEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <cmath>

// Throws a legged character that touches a model's detector along a fixed direction, with the
// settings a designer placed on the properties object. OnCreate turns those settings into the
// entity's own numbers, then builds a model and, from that model, a detector mechanism;
// OnAfterRestore builds the pair again without touching the numbers. A contact reaches OnTouch,
// which reads the character's velocity, passes it through GetExitVelocity and launches the
// character with the result. The model hangs from the mechanism's part, so the two are built model
// first and taken down mechanism first. The tables at the end declare both classes, and the
// editor's command queries, to reflection.
CDataType *CVQ1BouncerProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1BouncerProperties>(); }
CDataType *CVQ1BouncerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1BouncerEntity>(); }

namespace {

const char *const vqb_strProperties = "CVQ1BouncerProperties";
// A character that jumped more recently than this is not thrown.
constexpr FLOAT vqb_fJumpPause = 0.1f;

// The last factor is 1/180, so 90 degrees gives about 1.5708.
FLOAT VqbRadians(FLOAT fDegrees) { return fDegrees * 3.1415927f * 0.0055555557f; }

}  // namespace

// ---- properties

void CVQ1BouncerProperties::mdPostRead(void) {
  // The checks below matter to the throw: a max exit speed that is NaN would make the cap's
  // comparison false and leave the speed unlimited, and a broken angle would spoil the whole
  // direction. The fallback direction is (0, 90, 0), which is a pitch of 90 degrees.
  SBaseProperties::mdPostRead();
  const char *strClass = vqb_strProperties;
  ep_fSpeed = gmSafeFloat(ep_fSpeed, 20.0f, strClass, "ep_fSpeed");
  ep_vDirectionHPB.x = gmSafeFloat(ep_vDirectionHPB.x, 0.0f, strClass, "ep_vDirectionHPB");
  ep_vDirectionHPB.y = gmSafeFloat(ep_vDirectionHPB.y, 90.0f, strClass, "ep_vDirectionHPB");
  ep_vDirectionHPB.z = gmSafeFloat(ep_vDirectionHPB.z, 0.0f, strClass, "ep_vDirectionHPB");
  ep_fControlTime = gmSafeFloat(ep_fControlTime, 5.0f, strClass, "ep_fControlTime");
  ep_fMaxExitSpeed = gmSafeFloat(ep_fMaxExitSpeed, 200.0f, strClass, "ep_fMaxExitSpeed");
  ep_fNormalComponentMultiplier =
    gmSafeFloat(ep_fNormalComponentMultiplier, 1.0f, strClass, "ep_fNormalComponentMultiplier");
  ep_fParallelComponentMultiplier =
    gmSafeFloat(ep_fParallelComponentMultiplier, 0.0f, strClass, "ep_fParallelComponentMultiplier");
}

void CVQ1BouncerProperties::OnPlatformMask(ULONG ulPlatformMask) {
  SBaseProperties::OnPlatformMask(ulPlatformMask);
  // Backwards: removing keeps the order of the ones not visited yet.
  for (INDEX i = ep_smlModifiers.Count() - 1; i >= 0; i--) {
    // A modifier stays if it shares at least one bit with the mask: platforms 6 against mask 2
    // gives 2 and stays, against mask 1 gives 0 and is deleted. One with no platform bits goes
    // under every mask. Null entries are left in the list.
    CShaderModifier *psm = ep_smlModifiers[i];
    if (psm != nullptr && (psm->sm_ulPlatforms & ulPlatformMask) == 0) ep_smlModifiers.RemoveAndDelete(psm);
  }
}

Box3f CVQ1BouncerProperties::GetEditorBox(void) {
  const CModelConfiguration *pmc = ep_pmcModel.Get();
  // Without a model the box is inside out, its first corner at 3e38 and its second at -3e38. That
  // marks it as empty, which a box of zeros would not, since that would be a point at the origin.
  return pmc != nullptr ? pmc->GetBoundingBox() : Box3f(3e38f, 3e38f, 3e38f, -3e38f, -3e38f, -3e38f);
}

CModelRenderable *CVQ1BouncerProperties::GetEntityModelRenderable(void) {
  // Null when there is no entity yet or when it is of another class, as the cast then fails.
  CVQ1BouncerEntity *pen = dynamic_cast<CVQ1BouncerEntity *>(ep_penEntity);
  return pen != nullptr ? pen->en_pre : nullptr;
}

BOOL CVQ1BouncerProperties::IsModelHolder_EDT(void) { return TRUE; }

BOOL CVQ1BouncerProperties::GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments) {
  strCommand = "Command.SwitchToEditor";
  // The caller's list may hold arguments of an earlier query; emptying it leaves the editor's name
  // as the sole argument.
  vlArguments.vl_avnt.PopAll();
  vlArguments.vl_avnt.Push() = CVariant::FromString("Mesh editor");
  return TRUE;
}

BOOL CVQ1BouncerProperties::GetContextCommands_EDT(INDEX iCommand, CString &strLabel, CString &strCommand,
                                                   CVariantList &vlArguments) {
  // There is one context command, at index 0. Other indices return FALSE and leave the outputs as
  // they were.
  if (iCommand != 0) return FALSE;
  strLabel = "Switch to mesh editor";
  return GetExecutionCommand_EDT(strCommand, vlArguments);
}

// The pointer form that the reflection table registers under the name GetExecutionCommand_EDT. A
// null output is refused here, because the method it forwards to takes references.
BOOL CVQ1BouncerProperties::ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments) {
  if (pstrCommand == nullptr || pvlArguments == nullptr) return FALSE;
  return GetExecutionCommand_EDT(*pstrCommand, *pvlArguments);
}

BOOL CVQ1BouncerProperties::ScriptGetContextCommands(INDEX iCommand, CString *pstrLabel, CString *pstrCommand,
                                                     CVariantList *pvlArguments) {
  // All three outputs are checked before the index is looked at, so a null one gives FALSE even
  // for index 0.
  if (pstrLabel == nullptr || pstrCommand == nullptr || pvlArguments == nullptr) return FALSE;
  return GetContextCommands_EDT(iCommand, *pstrLabel, *pstrCommand, *pvlArguments);
}

// ---- life cycle

void CVQ1BouncerEntity::DeleteMechanism(void) {
  if (en_pmch == nullptr) return;
  // The model hangs from the detector's body and must outlive it.
  if (en_pre != nullptr && en_pre->as_pasParent != nullptr) en_pre->SetParent(nullptr);
  en_pmch->Clear();
  // Deleted through the same type it was allocated with in SetUpAspects.
  memDeleteTypedObject(en_pmch, mdTypeOf<CMechanism>());
  // The null makes a second call do nothing, which the destructor relies on after OnDelete.
  en_pmch = nullptr;
}

CVQ1BouncerEntity::~CVQ1BouncerEntity() {
  // The mechanism goes first because DeleteMechanism still has to unhook the model. After OnDelete
  // both pointers are null and nothing is left to do here.
  DeleteMechanism();
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  en_pre = nullptr;
}

void CVQ1BouncerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CVQ1BouncerProperties *pbp = dynamic_cast<CVQ1BouncerProperties *>(pep);
  // An entity that already has its model keeps it and its numbers; going on would replace the
  // pointers without deleting the old objects.
  if (pbp == nullptr || en_pre != nullptr) return;
  if (pbp->ep_pmcModel.Get() == nullptr) {
    // The pad needs a model, as its detector is made from the model's hull. A new configuration
    // with one new mesh is stored in the properties, so SetUpAspects and the editor box find it
    // there too.
    CModelConfiguration *pmc = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
    pmc->AddMesh(mdlNewMesh());
    pbp->ep_pmcModel = pmc;
  }
  en_fSpeed = pbp->ep_fSpeed;
  // The bank does not turn a direction.
  const Vector3f &vHPB = pbp->ep_vDirectionHPB;
  // The angles are placed in degrees and converted here once; the throw uses the finished
  // direction.
  en_vDirection = mthAnglesToDirection(Vector3f(VqbRadians(vHPB.x), VqbRadians(vHPB.y), 0.0f));
  en_fControlTime = pbp->ep_fControlTime;
  en_fMaxExitSpeed = pbp->ep_fMaxExitSpeed;
  // The entry speed switch works by zeroing this one multiplier, so GetExitVelocity needs no
  // switch of its own. With it off, a character's motion across the direction is dropped; the
  // share along the direction is not affected.
  en_fNormalComponentMultiplier = pbp->ep_bEntrySpeed ? pbp->ep_fNormalComponentMultiplier : 0.0f;
  en_fParallelComponentMultiplier = pbp->ep_fParallelComponentMultiplier;
  SetUpAspects(pbp);
}

void CVQ1BouncerEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  // The model and the detector are not saved: made again from the placed
  // settings.
  CVQ1BouncerProperties *pbp = dynamic_cast<CVQ1BouncerProperties *>(wldFindEntityProperties(this));
  // Unlike OnCreate, this makes no substitute model: settings without one leave the entity with
  // neither model nor detector.
  if (pbp == nullptr || en_pre != nullptr || pbp->ep_pmcModel.Get() == nullptr) return;
  SetUpAspects(pbp);
  // The mechanism is new and its part hangs from nothing, so the link to the parent has to be made
  // again after SetUpAspects.
  OnUpdateProperties(pbp);
}

// Expects en_pre and en_pmch to be null, since it overwrites both, and the settings to have a
// model. Both callers check en_pre first.
void CVQ1BouncerEntity::SetUpAspects(CVQ1BouncerProperties *pbp) {
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->as_penOwner = this;
  pmr->SetModelConfiguration(pbp->ep_pmcModel.Get());
  pmr->re_mlMirrorLevel = ML_ARCHITECTURE;
  pmr->Activate();
  pmr->SetAbsolutePlacement(pbp->GetAbsolutePlacement());
  en_pre = pmr;

  CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
  // The model must have its configuration by now, because the detector takes its shape from the
  // model's hull.
  pmch->CreateFromModelHull(pmr, TRUE);
  pmch->SetCollisionType(IDENT("detector"));
  en_pmch = pmch;
}

void CVQ1BouncerEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  // Needs SetUpAspects to have run, as it is the mechanism's first part that gets the parent. The
  // model follows because it hangs from that part.
  if (pep == nullptr || en_pmch == nullptr || en_pmch->GetPartCount() == 0) return;
  CEntityProperties *pepParent = pep->ep_pepParent;
  // Settings without a parent leave the part's present link alone.
  if (pepParent == nullptr) return;
  CAspect *pasPart = en_pmch->GetPartAspect(0);
  CBaseEntity *penParent = dynamic_cast<CBaseEntity *>(pepParent->ep_penEntity);
  CAspect *pasParent = penParent != nullptr ? penParent->GetAspect(IDENT()) : nullptr;
  if (pasParent != nullptr) {
    pasPart->SetParent(pasParent);
  } else {
    // The settings name a parent, but its entity is absent or offers no aspect, so the part hangs
    // free.
    pasPart->SetParent(nullptr);
  }
}

void CVQ1BouncerEntity::OnDelete(void) {
  DeleteMechanism();
  if (en_pre != nullptr) {
    // Aspects of others that hang from the model are let go first; DeleteSubtree would otherwise
    // take them along.
    en_pre->DetachForeignChildren();
    en_pre->DeleteSubtree();
  }
  en_pre = nullptr;
  SBaseEntity::OnDelete();
}

void CVQ1BouncerEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (en_pre != nullptr) caAspects.Add(en_pre);
}

// ---- the throw

Vector3f CVQ1BouncerEntity::GetExitVelocity(const Vector3f &vIncoming) const {
  // The split below holds only for a direction of unit length. Example: direction (0, 1, 0), speed
  // 20, incoming (3, -10, 0), normal multiplier 1 and parallel 0. Along is (0, -10, 0), across is
  // (3, 0, 0), and the result is (3, 20, 0). With a parallel multiplier of 1 the fall would count
  // against the throw and give (3, 10, 0).
  const Vector3f &d = en_vDirection;
  const Vector3f vAlong = d * Dot(vIncoming, d);
  const Vector3f vAcross = vIncoming - vAlong;
  Vector3f w = d * en_fSpeed + vAcross * en_fNormalComponentMultiplier + vAlong * en_fParallelComponentMultiplier;
  const FLOAT fSpeed = Length(w);
  // Scales the whole vector, so the cap changes the speed and keeps the direction. (3, 20, 0) is
  // about 20.2 long; a cap of 10 makes it about (1.5, 9.9, 0). With a cap of zero or more, the
  // divisor here is above zero.
  if (fSpeed > en_fMaxExitSpeed) w = w * (en_fMaxExitSpeed / fSpeed);
  return w;
}

void CVQ1BouncerEntity::OnTouch(const SContactNotification &cn) {
  CEntity *penOwner = cn.cn_phuOther != nullptr ? cn.cn_phuOther->GetOwner() : nullptr;
  CLeggedPuppetEntity *pen = dynamic_cast<CLeggedPuppetEntity *>(penOwner);
  // Contacts without another hull, without an owner, or with an owner that is not a legged puppet
  // end here.
  if (pen == nullptr) return;
  // A jump 0.05 seconds ago blocks the throw; one 0.2 seconds ago does not.
  if (timToSeconds(prjGetCurrentTime() - pen->en_tmLastJump) < vqb_fJumpPause) return;
  Vector3f vIncoming(0, 0, 0);
  pen->GetLinearVelocity(vIncoming);
  // A NaN would pass through GetExitVelocity, as its cap comparison is false for NaN, and reach
  // Launch. Such a character is thrown as if it had been at rest.
  if (!(std::isfinite(vIncoming.x) && std::isfinite(vIncoming.y) && std::isfinite(vIncoming.z))) {
    vIncoming = Vector3f(0, 0, 0);
  }
  pen->Launch(GetExitVelocity(vIncoming), en_fControlTime, 0.5f, 1.0f, TRUE);
}

// ---- placement

void CVQ1BouncerEntity::SetPlacement(const QuatVect &qvPlacement) {
  // The mechanism is moved when there is one, and the model comes along as its child. The model is
  // placed directly only when it stands alone.
  if (en_pmch != nullptr) {
    en_pmch->SetPlacement(qvPlacement);
  } else if (en_pre != nullptr) {
    en_pre->SetAbsolutePlacement(qvPlacement);
  }
}

void CVQ1BouncerEntity::GetPlacement(QuatVect &qvPlacement) const {
  // Read from the model, even though SetPlacement moves the mechanism.
  qvPlacement = en_pre != nullptr ? en_pre->GetAbsolutePlacement() : QuatVect::Identity();
}

void CVQ1BouncerEntity::GetBoundingBox(Box3f &boxBounds) const {
  // The same inside-out empty box as the editor's when there is no model.
  boxBounds = en_pre != nullptr ? en_pre->GetBoundingBox() : Box3f(3e38f, 3e38f, 3e38f, -3e38f, -3e38f, -3e38f);
}

CModelRenderable *CVQ1BouncerEntity::GetModelRenderable(void) { return en_pre; }

CMechanism *CVQ1BouncerEntity::GetMechanism(void) { return en_pmch; }

namespace {
// mdByIndex(0) refers to the entry numbered 0 in _adrVQ1BouncerEntity, the smart pointer to the
// model configuration.
constexpr SDeclMember _admVQ1BouncerProperties[] = {
  MD_MEMBER(CVQ1BouncerProperties, ep_pmcModel, mdByIndex(0)).Display("Model"),
  MD_MEMBER(CVQ1BouncerProperties, ep_fSpeed, "FLOAT").Display("Speed [m/s]"),
  MD_MEMBER(CVQ1BouncerProperties, ep_vDirectionHPB, "Vector3f").Display("Direction"),
  MD_MEMBER(CVQ1BouncerProperties, ep_fControlTime, "FLOAT").Display("Control time"),
  MD_MEMBER(CVQ1BouncerProperties, ep_bEntrySpeed, "BOOL"),
  MD_MEMBER(CVQ1BouncerProperties, ep_fMaxExitSpeed, "FLOAT").Display("Max exit speed"),
  MD_MEMBER(CVQ1BouncerProperties, ep_fNormalComponentMultiplier, "FLOAT").Display("Normal component multiplier"),
  MD_MEMBER(CVQ1BouncerProperties, ep_fParallelComponentMultiplier, "FLOAT").Display("Parallel component multiplier"),
  MD_MEMBER(CVQ1BouncerProperties, ep_smlModifiers, "CShaderModifierList").Display("Shader modifiers"),
};
constexpr SDeclMember _admVQ1BouncerEntity[] = {
  // A world file keeps the model and its detector; copies make their own.
  MD_MEMBER(CVQ1BouncerEntity, en_pre, mdByIndex(1)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CVQ1BouncerEntity, en_pmch, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CVQ1BouncerEntity, en_fSpeed, "FLOAT"),
  MD_MEMBER(CVQ1BouncerEntity, en_vDirection, "Vector3f"),
  MD_MEMBER(CVQ1BouncerEntity, en_fControlTime, "FLOAT"),
  MD_MEMBER(CVQ1BouncerEntity, en_fMaxExitSpeed, "FLOAT"),
  MD_MEMBER(CVQ1BouncerEntity, en_fNormalComponentMultiplier, "FLOAT"),
  MD_MEMBER(CVQ1BouncerEntity, en_fParallelComponentMultiplier, "FLOAT"),
};
// The order and types must match the parameters of ScriptGetContextCommands, the function these
// arguments are declared for.
constexpr SDeclArgument _adaVqbContextCommands[] = {{"INDEX", "iCommand"},
                                                    {mdByIndex(3), "pstrLabel"},
                                                    {mdByIndex(3), "pstrCommand"},
                                                    {mdByIndex(4), "pvlArguments"}};
constexpr SDeclArgument _adaVqbExecutionCommand[] = {{mdByIndex(3), "pstrCommand"}, {mdByIndex(4), "pvlArguments"}};
constexpr SDeclTypeLink _adtlVQ1BouncerPropertiesMethods[] = {mdByIndex(20), mdByIndex(21), mdByIndex(22)};

// The leading numbers are what mdByIndex looks up in the tables above; they are labels, not
// positions, as the sixth entry is numbered 20. Renumbering an entry means changing each reference
// to it. The two command queries are registered under their _EDT names but bound to the Script
// forms that take pointers.
constexpr SDeclRecord _adrVQ1BouncerEntity[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdPointerType(1, "CModelRenderable*", "CModelRenderable"),
  mdPointerType(2, "CMechanism*", "CMechanism"),
  mdPointerType(3, "CString*", "CString"),
  mdPointerType(4, "CVariantList*", "CVariantList"),
  MD_METHOD_FLAGGED(0, 20, CVQ1BouncerProperties, IsModelHolder_EDT, "BOOL"),
  mdFunctionType<&CVQ1BouncerProperties::ScriptGetContextCommands, _adaVqbContextCommands>(
    21, "CVQ1BouncerProperties", "GetContextCommands_EDT", "BOOL"),
  mdFunctionGlobal<&CVQ1BouncerProperties::ScriptGetContextCommands>("CVQ1BouncerProperties::GetContextCommands_EDT",
                                                                     21),
  mdFunctionType<&CVQ1BouncerProperties::ScriptGetExecutionCommand, _adaVqbExecutionCommand>(
    22, "CVQ1BouncerProperties", "GetExecutionCommand_EDT", "BOOL"),
  mdFunctionGlobal<&CVQ1BouncerProperties::ScriptGetExecutionCommand>(
    "CVQ1BouncerProperties::GetExecutionCommand_EDT", 22),
  mdStruct<CVQ1BouncerProperties>("CVQ1BouncerProperties")
    .Base("SBaseProperties")
    .Members(_admVQ1BouncerProperties)
    .Methods(_adtlVQ1BouncerPropertiesMethods),
  mdStruct<CVQ1BouncerEntity>("CVQ1BouncerEntity").Base("SBaseEntity").Members(_admVQ1BouncerEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/Bouncers/VQ1BouncerEntity", _adrVQ1BouncerEntity);
