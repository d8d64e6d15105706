// The external joint: its joint built from the template, linked to the
// ends' part bodies and attachments, broken by the physics, replicated to
// clients, and its reflection.

#include "Game/WorldObjects/Joints/ExternalJointEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Physics/Joints/JointTemplate.h"
#include "Engine/Physics/Joints/Kinds/BallJoint.h"
#include "Engine/Physics/Joints/Kinds/ManipulatorJoint.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Rendering/Renderables/Simple/JointRenderable.h"
#include "Engine/World/Aspects/ParentPartAspect.h"
#include "Engine/World/Passes/EntityIterator.h"
#include "Network/Replication/NetUpdateMembers.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <algorithm>
#include <cmath>

// Joins a body of one entity to a body of another, or to the world, with a joint made from a
// duplicated template. BuildJoint makes the marker and a joint that is not attached yet; LinkJoint
// then finds the bodies from the stored ends and attaches it, and does nothing while there is no
// joint. The entity owns the joint, the marker and the template. For the network, PrepareNetSync
// copies the joint's anchors into en_qvSrc and en_qvDst, and ApplyReceivedState puts received ones
// on the local joint.
CDataType *CExternalJointProperties::mdGetDataType(void) const { return mdTypeOf<CExternalJointProperties>(); }
CDataType *CExternalJointEntity::mdGetDataType(void) const { return mdTypeOf<CExternalJointEntity>(); }

namespace {

// The network priority: the scale and the distance past which it is lowest.
constexpr FLOAT exj_fPriorityScale = 5.0f;
constexpr FLOAT exj_fPriorityRange = 200.0f;

// One NaN or infinity among the seven numbers fails the whole placement. The length of the
// quaternion is not tested.
BOOL ExjIsFinite(const QuatVect &qv) {
  return std::isfinite(qv.q.x) && std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w) &&
         std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z);
}

// The placement seen from a frame.
QuatVect ExjRelative(const QuatVect &qvFrame, const QuatVect &qvAbsolute) {
  // The conjugate undoes the rotation only when the frame's quaternion has unit length. With an
  // unrotated frame at (10, 0, 0), an absolute position of (12, 0, 0) becomes (2, 0, 0).
  const Quaternion qInv(-qvFrame.q.x, -qvFrame.q.y, -qvFrame.q.z, qvFrame.q.w);
  return QuatVect(qInv * qvAbsolute.q, qInv.Rotate(qvAbsolute.v - qvFrame.v));
}

// A duplicate of the template through the reflection; null for none.
CJointTemplate *ExjDuplicate(const CJointTemplate *pjt) {
  if (pjt == nullptr) return nullptr;
  // The template's own data type is passed, so a derived template is duplicated as what it is. The
  // caller owns the result.
  const CMetaPointer mp = mdDuplicateObject(CMetaPointer(), pjt->mdGetDataType(), (void *)pjt);
  return static_cast<CJointTemplate *>(mp.mp_pvObject);
}

// Takes the pointer by reference and clears it, so OnDelete followed by the destructor frees the
// template once.
void ExjDeleteTemplate(CJointTemplate *&pjt) {
  if (pjt != nullptr) mdDeleteObject(pjt->mdGetDataType(), pjt);
  pjt = nullptr;
}

// The attachment's absolute placement; FALSE without an entity or such an
// attachment.
BOOL ExjAttachment(CEntity *pen, const IDENT &idAttachment, QuatVect &qv) {
  CBaseEntity *penBase = dynamic_cast<CBaseEntity *>(pen);
  if (penBase == nullptr || idAttachment.IsEmpty()) return FALSE;
  Matrix34f m;
  if (!penBase->GetAttachmentAbsolutePlacement(idAttachment, m)) return FALSE;
  qv = mthMatrixToPlacement(m);
  // qv is already written when this returns FALSE for a broken placement, so callers must go by
  // the result and not by qv.
  return ExjIsFinite(qv);
}

// Puts a body back to the activity noted before a relink. The null case is the side that is joined
// to the world.
void ExjRestoreActivity(CBody *pbo, BOOL bWasActive) {
  if (pbo == nullptr) return;
  if (bWasActive) {
    pbo->WakeUp();
  } else {
    pbo->Sleep();
  }
}

}  // namespace

// ---- properties

CExternalJointProperties::~CExternalJointProperties() { ExjDeleteTemplate(ep_pjtJoint); }

void CExternalJointProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  ep_fBreakForce = gmSafeFloat(ep_fBreakForce, -1.0f, "CExternalJointProperties", "ep_fBreakForce");
}

Box3f CExternalJointProperties::GetEditorBox(void) { return Box3f(-0.1f, -0.1f, -0.1f, 0.1f, 0.1f, 0.1f); }

// ---- life cycle

CExternalJointEntity::~CExternalJointEntity() {
  // Covers an entity destroyed without OnDelete. After OnDelete the three pointers are null, and
  // these steps do nothing.
  DeleteJoint();
  if (en_preJoint != nullptr) en_preJoint->DeleteSubtree();
  en_preJoint = nullptr;
  ExjDeleteTemplate(en_pjtJoint);
}

void CExternalJointEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  en_fBreakForce = gmSafeFloat(en_fBreakForce, -1.0f, "CExternalJointEntity", "en_fBreakForce");
  // A placement is replaced as a whole: one broken number resets both its rotation and its
  // position.
  if (!ExjIsFinite(en_qvPlacement)) en_qvPlacement = QuatVect::Identity();
  if (!ExjIsFinite(en_qvRelTemplatePlacement)) en_qvRelTemplatePlacement = QuatVect::Identity();
  if (!ExjIsFinite(en_qvSrc)) en_qvSrc = QuatVect::Identity();
  if (!ExjIsFinite(en_qvDst)) en_qvDst = QuatVect::Identity();
}

void CExternalJointEntity::mdPostCopy(void) {
  SBaseEntity::mdPostCopy();
  // The template came over as a duplicate of its own (an owned member); the
  // copy joins nothing until it is linked.
  en_henSrc = nullptr;
  en_henDst = nullptr;
}

void CExternalJointEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  // The joint and its marker are not saved: made again from the saved
  // template and linked to the saved ends.
  if (en_pjoJoint != nullptr) return;
  // The order matters: LinkJoint returns at once while there is no joint.
  BuildJoint();
  LinkJoint(IDENT(), IDENT());
}

void CExternalJointEntity::BuildJoint(void) {
  // The marker is made only when missing, so building a joint again keeps the marker with its
  // parent and placement.
  if (en_preJoint == nullptr) {
    CJointRenderable *pre = new (mdTypeOf<CJointRenderable>()) CJointRenderable;
    // The marker gets a duplicate of its own, so replacing or deleting en_pjtJoint does not pull
    // the template away from under it.
    pre->jr_pjtJointToRender = ExjDuplicate(en_pjtJoint);
    pre->as_penOwner = this;
    pre->SetAbsolutePlacement(en_qvPlacement);
    pre->Activate();
    en_preJoint = pre;
  }
  CJoint *pjo = en_pjtJoint != nullptr ? en_pjtJoint->CreateJoint() : nullptr;
  // The ball joint covers both cases: no template, and a template that creates nothing.
  if (pjo == nullptr) pjo = new (mdTypeOf<CBallJoint>()) CBallJoint;
  pjo->jo_fBreakForce = en_fBreakForce;
  SetJoint(pjo);
}

void CExternalJointEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CExternalJointProperties *pejp = dynamic_cast<CExternalJointProperties *>(pep);
  // An entity that already has its joint keeps it, together with its template and placement.
  if (en_pjoJoint != nullptr) return;
  // Made without properties (a client's copy of a placed joint): from the
  // joint template it has.
  if (pejp == nullptr) {
    BuildJoint();
    return;
  }
  // Must be set before BuildJoint, which places a new marker here and gives the new joint the
  // break force.
  en_qvPlacement = pejp->GetAbsolutePlacement();
  en_fBreakForce = pejp->ep_fBreakForce;
  const CJointTemplate *pjt = pejp->ep_pjtJoint;
  // Kept apart from the template because this member is marked for replication and the template is
  // not; LinkJoint reads it from here.
  en_qvRelTemplatePlacement = pjt != nullptr ? pjt->jt_qvRelPlacement : QuatVect::Identity();
  if (!ExjIsFinite(en_qvRelTemplatePlacement)) en_qvRelTemplatePlacement = QuatVect::Identity();
  // Frees a template the entity may already hold before the pointer is overwritten.
  ExjDeleteTemplate(en_pjtJoint);
  en_pjtJoint = ExjDuplicate(pejp->ep_pjtJoint);

  BuildJoint();
}

void CExternalJointEntity::OnUpdateProperties(CEntityProperties *pep) {
  CExternalJointProperties *pejp = dynamic_cast<CExternalJointProperties *>(pep);
  if (pejp == nullptr) return;
  CEntityProperties *pepSrc = pejp->ep_hepSrc.Get();
  CEntityProperties *pepDst = pejp->ep_hepDst.Get();
  // An end without properties becomes null. LinkJoint then joins the other end's body to the
  // world, or leaves the joint detached when both are missing.
  en_henSrc = pepSrc != nullptr ? pepSrc->ep_penEntity : nullptr;
  en_henDst = pepDst != nullptr ? pepDst->ep_penEntity : nullptr;
  en_idSrcPart = pejp->ep_idSrcPart;
  en_idDstPart = pejp->ep_idDstPart;
  en_idParentPart = pejp->ep_idParentPart;
  if (CAspect *pasParent = FindParentPartAspect(pep, en_idParentPart)) {
    // Parented before linking, because LinkJoint takes the marker's absolute placement as the
    // default anchor.
    if (en_preJoint != nullptr) en_preJoint->SetParent(pasParent);
  }
  LinkJoint(IDENT(), IDENT());
}

void CExternalJointEntity::OnDelete(void) {
  DeleteJoint();
  if (en_preJoint != nullptr) {
    // What others have hung from the marker is taken off first, so that it does not go with the
    // marker's subtree.
    en_preJoint->DetachForeignChildren();
    en_preJoint->DeleteSubtree();
  }
  en_preJoint = nullptr;
  ExjDeleteTemplate(en_pjtJoint);
  SBaseEntity::OnDelete();
}

void CExternalJointEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  // A world file keeps no joint: one read from it is built here.
  if (en_pjoJoint == nullptr) BuildJoint();
  // LinkJoint detaches before it attaches, so a joint that was linked earlier is simply linked
  // afresh.
  LinkJoint(IDENT(), IDENT());
}

void CExternalJointEntity::OnDestroy(INDEX iReason) {
  // Only detaches: the joint object stays until OnDelete or the destructor deletes it.
  if (en_pjoJoint != nullptr) en_pjoJoint->Detach();
  SBaseEntity::OnDestroy(iReason);
}

void CExternalJointEntity::GetPlacement(QuatVect &qvPlacement) const {
  // The marker's placement comes first because it may hang from a parent; the stored one serves
  // while there is no marker.
  qvPlacement = en_preJoint != nullptr ? en_preJoint->GetAbsolutePlacement() : en_qvPlacement;
}

void CExternalJointEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (en_preJoint != nullptr) caAspects.Add(en_preJoint);
}

void CExternalJointEntity::DeleteJoint(void) {
  if (en_pjoJoint == nullptr) return;
  // Deleting a joint wakes its bodies and unlinks it.
  CJoint *pjo = en_pjoJoint;
  // Cleared before the deletion, so code reached while the joint goes finds the entity without
  // one.
  en_pjoJoint = nullptr;
  memDeleteTypedObject(pjo, pjo->mdGetDataType());
}

void CExternalJointEntity::SetJoint(CJoint *pjo) {
  // Setting the joint it already has must do nothing, or DeleteJoint would free the very object
  // that is stored next.
  if (pjo == en_pjoJoint) return;
  DeleteJoint();
  en_pjoJoint = pjo;
}

// ---- linking

CBody *CExternalJointEntity::FindPartBody(CEntity *pen, const IDENT &idPart) {
  if (pen == nullptr) return nullptr;
  // A part that is missing and a part that is no body both give null.
  return dynamic_cast<CBody *>(pen->GetAspect(idPart));
}

void CExternalJointEntity::Link(const Handle<CEntity> &henSrc, const Handle<CEntity> &henDst, const IDENT &idSrcPart,
                                const IDENT &idDstPart, const IDENT &idSrcAttachment,
                                const IDENT &idDstAttachment) {
  // The ends and parts are stored, so later relinks find them again. The attachment names are not:
  // a relink from OnBoot or ApplyReceivedState starts from the marker.
  en_henSrc = henSrc;
  en_henDst = henDst;
  en_idSrcPart = idSrcPart;
  en_idDstPart = idDstPart;
  LinkJoint(idSrcAttachment, idDstAttachment);
}

void CExternalJointEntity::Unlink(void) {
  if (en_pjoJoint != nullptr) en_pjoJoint->Detach();
}

void CExternalJointEntity::LinkJoint(const IDENT &idSrcAttachment, const IDENT &idDstAttachment) {
  CJoint *pjo = en_pjoJoint;
  if (pjo == nullptr) return;
  CEntity *penSrc = en_henSrc.Get();
  CEntity *penDst = en_henDst.Get();
  CBody *pboSrc = FindPartBody(penSrc, en_idSrcPart);
  CBody *pboDst = FindPartBody(penDst, en_idDstPart);
  // With no body at all the joint still lets go of the bodies it had.
  if (pboSrc == nullptr && pboDst == nullptr) {
    pjo->Detach();
    return;
  }
  // One body on both sides joins it to the world.
  if (pboSrc == pboDst) pboDst = nullptr;

  QuatVect qvAnchor = en_preJoint != nullptr ? en_preJoint->GetAbsolutePlacement() : en_qvPlacement;
  QuatVect qvSrcAttachment = QuatVect::Identity(), qvDstAttachment = QuatVect::Identity();
  BOOL bBothAttachments = FALSE;
  // The destination's attachment is looked up only when the source's was found. The source's
  // replaces the marker as the anchor even when the destination's is missing.
  if (ExjAttachment(penSrc, idSrcAttachment, qvSrcAttachment)) {
    qvAnchor = qvSrcAttachment;
    bBothAttachments = ExjAttachment(penDst, idDstAttachment, qvDstAttachment);
  }

  // The first body must not be null, so a lone destination moves into first place: source null and
  // destination B attaches (B, null).
  CBody *pboFirst = pboSrc != nullptr ? pboSrc : pboDst;
  CBody *pboSecond = pboSrc != nullptr ? pboDst : nullptr;
  // Noted before the detach and attach, since both can change whether the bodies are awake.
  const BOOL bFirstActive = (pboFirst->as_ulFlags & ASF_ACTIVE) != 0;
  const BOOL bSecondActive = pboSecond != nullptr && (pboSecond->as_ulFlags & ASF_ACTIVE) != 0;

  pjo->Detach();
  // The template's offset is applied in the anchor's own frame: an unrotated anchor at (5, 0, 0)
  // with an offset of (0, 1, 0) attaches at (5, 1, 0).
  pjo->Attach(this, pboFirst, pboSecond, qvAnchor * en_qvRelTemplatePlacement);

  if (pboSecond != nullptr && bBothAttachments) {
    // Each attachment is expressed in the frame of its own body. The two may lie apart in the
    // world, and that gap is what the joint then closes.
    const QuatVect qvInFirst = ExjRelative(pboFirst->GetAbsolutePlacement(), qvSrcAttachment);
    const QuatVect qvInSecond = ExjRelative(pboSecond->GetAbsolutePlacement(), qvDstAttachment);
    if (CManipulatorJoint *pjoManipulator = dynamic_cast<CManipulatorJoint *>(pjo)) {
      pjoManipulator->jo_fMaxLinVel = EXJ_PULL_LINEAR_SPEED;
      pjoManipulator->jo_fMaxAngVel = EXJ_PULL_ANGULAR_SPEED;
      // Close to the largest float, so force and torque are practically unlimited and the two
      // speeds above govern the pull. Other kinds of joint keep their own limits.
      pjoManipulator->jo_fMaxForce = 3e38f;
      pjoManipulator->jo_fMaxTorque = 3e38f;
    }
    // The joint pulls the source's attachment onto the destination's.
    pjo->SetAnchors(qvInFirst, qvInSecond);
    // Leaves without restoring the activity: bodies sent back to sleep here would not be drawn
    // together.
    return;
  }
  // A plain link moves nothing by itself, so a body that was asleep goes back to sleep and one
  // that was active stays awake.
  ExjRestoreActivity(pboFirst, bFirstActive);
  ExjRestoreActivity(pboSecond, bSecondActive);
}

// ---- physics

void CExternalJointEntity::OnJointOverload(CJoint *pjo, FLOAT) {
  // The null test is needed on its own: without a joint, en_pjoJoint is null too and would equal a
  // null pjo.
  if (pjo == nullptr || pjo != en_pjoJoint) return;
  // The joint is detached but kept, so a script that hears of the break can link it again.
  pjo->Detach();
  // Without a script interface nobody can listen.
  if (conGetCurrentConsole() != nullptr) scrPostEntityEvent(this, IDENT("Broken"));
}

// ---- iteration and network

void CExternalJointEntity::OrderForIteration(void) {
  // Ends that (through others) hang from this joint again must not order
  // it without end.
  static INDEX ctDepth = 0;
  // The counter is static and so measures the nesting through all joints together. In a ring of
  // joints, the call that finds it at 16 skips its ends and orders just itself.
  if (ctDepth < 16) {
    ctDepth++;
    for (CEntity *pen : {en_henSrc.Get(), en_henDst.Get()}) {
      // Ends that are no longer pending are already ordered, and an end that is this entity would
      // call itself.
      if (pen != nullptr && pen != this && wldIsPendingForIteration(pen)) pen->OrderForIteration();
    }
    ctDepth--;
  }
  // Comes after the ends, so that they are ordered ahead of the joint.
  SBaseEntity::OrderForIteration();
}

ENetBehavior CExternalJointEntity::GetNetBehavior(void) const { return NEB_DYNAMIC; }

FLOAT CExternalJointEntity::GetNetworkPriority(void) const {
  QuatVect qvThis;
  GetPlacement(qvThis);
  FLOAT fDistance = 0.0f;
  // The search radius is practically unlimited. When no puppet is found the distance stays 0 and
  // is raised to 1 below, which gives the highest priority.
  if (CPlayerPuppetEntity *ppup = GetClosestPlayerPuppet(qvThis.v, 3e38f, TRUE)) {
    QuatVect qvPlayer;
    ppup->GetPlacement(qvPlayer);
    fDistance = Length(qvPlayer.v - qvThis.v);
  }
  // A distance that is no number counts as the farthest.
  fDistance = std::isfinite(fDistance) ? std::clamp(fDistance, 1.0f, exj_fPriorityRange) : exj_fPriorityRange;
  // At 1 m this gives 5 x (1.01 - 0.005) = 5.025, at 100 m 2.55, and from 200 m on 0.05. The extra
  // 0.01 keeps the farthest joint above zero.
  return exj_fPriorityScale * (1.01f - fDistance / exj_fPriorityRange);
}

FLOAT CExternalJointEntity::GetRelevantDistance(void) const {
  if (en_pjoJoint == nullptr) return 0.0f;
  FLOAT fDistance = 0.0f;
  // Goes by the bodies the joint holds now, not by the stored ends. Owners with distances of 80
  // and 150 give 150.
  for (const CBody *pbo : {en_pjoJoint->jo_pboSrc, en_pjoJoint->jo_pboDst}) {
    const CEntity *pen = pbo != nullptr ? pbo->GetOwner() : nullptr;
    // An owner that is this entity is skipped, or the call would recurse into itself without end.
    if (pen != nullptr && pen != this) fDistance = std::max(fDistance, pen->GetRelevantDistance());
  }
  return fDistance;
}

void CExternalJointEntity::PrepareNetSync(void) {
  SBaseEntity::PrepareNetSync();
  if (CODEGUARD_CHECK(en_pjoJoint == nullptr)) return;
  // The joint holds the current anchors; the two members are just the copy that is sent, so they
  // are refreshed before each sync.
  en_pjoJoint->GetAnchors(en_qvSrc, en_qvDst);
}

void CExternalJointEntity::ApplyReceivedState(INDEX iArgument) {
  SBaseEntity::ApplyReceivedState(iArgument);
  if (CODEGUARD_CHECK(en_pjoJoint == nullptr)) return;
  CJoint *pjo = en_pjoJoint;
  // Compares only whether each side is there, a held body against a resolved entity, so an update
  // that agrees on both sides is spared the detach and attach.
  const BOOL bSrcDiffers = (pjo->jo_pboSrc != nullptr) != (en_henSrc.Get() != nullptr);
  const BOOL bDstDiffers = (pjo->jo_pboDst != nullptr) != (en_henDst.Get() != nullptr);
  if (bSrcDiffers || bDstDiffers) LinkJoint(IDENT(), IDENT());
  // Anchors that are no numbers would tear the bodies apart: this update
  // keeps the ones it has.
  if (!ExjIsFinite(en_qvSrc) || !ExjIsFinite(en_qvDst)) return;
  // Must follow the relink, because LinkJoint attaches at the marker and would overwrite the
  // received anchors.
  pjo->SetAnchors(en_qvSrc, en_qvDst);
}

namespace {
// Members that carry this hint are the replicated ones.
constexpr SDeclHint _adhExternalJointSync[] = {{NET_UPDATE_HINT, ""}};
constexpr SDeclMember _admExternalJointProperties[] = {
  MD_MEMBER(CExternalJointProperties, ep_hepSrc, mdByIndex(0)).Display("Src"),
  MD_MEMBER(CExternalJointProperties, ep_idSrcPart, "IDENT").Display("Src part"),
  MD_MEMBER(CExternalJointProperties, ep_hepDst, mdByIndex(0)).Display("Dst"),
  MD_MEMBER(CExternalJointProperties, ep_idDstPart, "IDENT").Display("Dst part"),
  MD_MEMBER(CExternalJointProperties, ep_pjtJoint, mdByIndex(1)).Flags(MDF_OWNS).Display("Joint type"),
  MD_MEMBER(CExternalJointProperties, ep_idParentPart, "IDENT").Display("Parent part"),
  MD_MEMBER(CExternalJointProperties, ep_fBreakForce, "FLOAT").Display("Joint break force"),
};
// The joint and its marker are neither saved nor copied, which is why OnAfterRestore and OnBoot
// build them. The template is owned and saved, so there is something to build them from.
constexpr SDeclMember _admExternalJointEntity[] = {
  MD_MEMBER(CExternalJointEntity, en_pjoJoint, mdByIndex(2)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CExternalJointEntity, en_preJoint, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CExternalJointEntity, en_henSrc, mdByIndex(4)).Hints(_adhExternalJointSync),
  MD_MEMBER(CExternalJointEntity, en_idSrcPart, "IDENT").Hints(_adhExternalJointSync),
  MD_MEMBER(CExternalJointEntity, en_henDst, mdByIndex(4)).Hints(_adhExternalJointSync),
  MD_MEMBER(CExternalJointEntity, en_idDstPart, "IDENT").Hints(_adhExternalJointSync),
  MD_MEMBER(CExternalJointEntity, en_qvPlacement, "QuatVect").Hints(_adhExternalJointSync),
  MD_MEMBER(CExternalJointEntity, en_qvRelTemplatePlacement, "QuatVect").Hints(_adhExternalJointSync),
  MD_MEMBER(CExternalJointEntity, en_pjtJoint, mdByIndex(1)).Flags(MDF_OWNS),
  MD_MEMBER(CExternalJointEntity, en_idParentPart, "IDENT").Hints(_adhExternalJointSync),
  MD_MEMBER(CExternalJointEntity, en_fBreakForce, "FLOAT").Hints(_adhExternalJointSync),
  MD_MEMBER(CExternalJointEntity, en_qvSrc, "QuatVect").Hints(_adhExternalJointSync),
  MD_MEMBER(CExternalJointEntity, en_qvDst, "QuatVect").Hints(_adhExternalJointSync),
};
// The order must match the parameters of Link, as arguments are described by position.
constexpr SDeclArgument _adaLink[] = {{mdByIndex(4), "henSrc"},         {mdByIndex(4), "henDst"},
                                      {"IDENT", "idSrcPart"},           {"IDENT", "idDstPart"},
                                      {"IDENT", "idSrcAttachment"},     {"IDENT", "idDstAttachment"}};
constexpr SDeclTypeLink _adtlExternalJointMethods[] = {mdByIndex(20), mdByIndex(21)};

// The numbers given to the types and methods here are the ones mdByIndex refers to in the tables
// above, so changing one means changing both.
constexpr SDeclRecord _adrExternalJointEntity[] = {
  mdHandleType(0, "Handle<CEntityProperties>", "CEntityProperties"),
  mdPointerType(1, "CJointTemplate*", "CJointTemplate"),
  mdPointerType(2, "CJoint*", "CJoint"),
  mdPointerType(3, "CJointRenderable*", "CJointRenderable"),
  mdHandleType(4, "Handle<CEntity>", "CEntity"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 20, CExternalJointEntity, Link, "void", _adaLink),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 21, CExternalJointEntity, Unlink, "void"),
  mdStruct<CExternalJointProperties>("CExternalJointProperties")
    .Base("SBaseProperties")
    .Members(_admExternalJointProperties),
  mdStruct<CExternalJointEntity>("CExternalJointEntity")
    .Base("SBaseEntity")
    .Members(_admExternalJointEntity)
    .Methods(_adtlExternalJointMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/ExternalJointEntity", _adrExternalJointEntity);
