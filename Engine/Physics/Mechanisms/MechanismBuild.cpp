// Building a mechanism from a template of its model: the template looked up
// by name, the masses worked out over the whole template, then the parts
// from the root down, each with its body, hulls and parameters.

#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Mechanisms/MechanismMotionLink.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Physics/Templates/PartHulls.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Physics/Joints/JointTemplate.h"
#include "Engine/Physics/Hulls/DummyHull.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Skeletons/Skeleton.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include <cmath>

// Deeper part trees than this are not built: data that nests parts without
// end would otherwise exhaust the stack.
static constexpr INDEX MCH_MAX_PART_DEPTH = 256;

static FLOAT MchLength(const Vector3f &v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Every missing link (renderable, configuration, template holder) ends in -1, the same result as
// an unknown name. An index of 0 or more therefore also proves that the configuration and the
// holder exist, which CreateFromModel relies on when it dereferences both without testing them
// again.
INDEX CMechanism::FindTemplate(const IDENT &idName, CModelRenderable *pmr) {
  if (pmr == nullptr) return -1;
  CModelConfiguration *pmc = pmr->GetModelConfiguration();
  if (pmc == nullptr) return -1;
  CMechanismTemplateHolder *pmth = pmc->mc_pmthMechanisms.Get();
  if (pmth == nullptr) return -1;
  return pmth->FindTemplate(idName);
}

// Sums over every shape of a part template and its children: the shapes'
// diagonals and their weights (relative densities).
static void MchSumShapes(const CMechanismPartTemplate &mpt, FLOAT &fSizeTotal, FLOAT &fWeightTotal, INDEX iDepth) {
  // The same depth limit as in CreatePart, so parts too deep to be built add nothing to the totals
  // either.
  if (iDepth >= MCH_MAX_PART_DEPTH) return;
  for (const CMechanismShapeTemplate &mst : mpt.mpt_astShapes) {
    // A shape without a hull counts in neither total; its density would otherwise thin out the
    // mass given to the others.
    if (mst.mst_phtHull == nullptr) continue;
    Box3f box;
    mst.mst_phtHull->GetLocalBox(box);
    // The diagonal of the unstretched local box: one of 3 x 4 x 12 adds 13.
    fSizeTotal += MchLength(box.Max() - box.Min());
    fWeightTotal += mst.mst_fRelativeDensity;
  }
  for (const CMechanismPartTemplate &mptChild : mpt.mpt_aptChildren) {
    MchSumShapes(mptChild, fSizeTotal, fWeightTotal, iDepth + 1);
  }
}

void CMechanism::PrepareMasses(const Vector3f &vStretch) {
  const CMechanismTemplate &mt = *mch_pmtTemplate;
  // A stretch of (1, 1, 1) has length sqrt(3), so the mass stays as the template gives it. It
  // grows linearly and not with volume: (2, 2, 2) doubles the mass.
  mch_fMass = mt.mt_fTotalMass * MchLength(vStretch) / std::sqrt(3.0f);
  FLOAT fSizeTotal = 0.0f, fWeightTotal = 0.0f;
  MchSumShapes(mt.mt_mptRoot, fSizeTotal, fWeightTotal, 0);
  // Uses the template's own mass, without the stretch, because the diagonals summed above are
  // unstretched too. A total of 0 is replaced by 1 here and below, so that a template without
  // shapes does not divide by zero.
  mch_fMassPerShapeSize = mt.mt_fTotalMass / (fSizeTotal > 0.0f ? fSizeTotal : 1.0f);
  mch_fShapeWeightTotal = fWeightTotal > 0.0f ? fWeightTotal : 1.0f;
  // With a stretched mass of 100 and two shapes of relative density 1 and 3, each unit of weight
  // stands for 25.
  mch_fMassPerShapeWeight = mch_fMass / mch_fShapeWeightTotal;
}

// Expects an empty mechanism: parts are appended and the motion handler pointer is overwritten
// without a delete, so one that was built before has to go through Clear first. When the template
// is not found, no member has been changed.
void CMechanism::CreateFromModel(const IDENT &idName, CModelRenderable *pmr) {
  const INDEX iTemplate = FindTemplate(idName, pmr);
  if (iTemplate < 0) {
    const CString strModel = pmr != nullptr && pmr->GetModelInstance() != nullptr
                               ? pmr->GetModelInstance()->GetConfigurationName()
                               : CString("Unknown");
    conWarning("Mechanism '%1' not found in model '%2'!\n", idName.GetName(), strModel);
    return;
  }
  CMechanismTemplate *pmt = pmr->GetModelConfiguration()->mc_pmthMechanisms->mts_cmtMechanisms[iTemplate];
  if (pmt == nullptr) return;

  // The template and the renderable are set before PrepareMasses and CreatePart run, since both
  // read them from the members.
  mch_pmtTemplate = pmt;
  mch_pre = pmr;
  mch_aubIntercollisionTable = pmt->mt_aubIntercollisionTable;
  mch_hmchParentMechanism = nullptr;
  mch_pmmhMotionHandler = nullptr;
  mch_qvRenderableOrg = pmr->GetAbsolutePlacement();
  mch_penOwner = pmr->as_penOwner;
  const Vector3f vStretch = pmr->GetStretch();
  PrepareMasses(vStretch);
  // A material of a file is shared; one made in place is the mechanism's own.
  CMaterialAttributes *pma = pmt->mt_pmaMaterial.Get();
  if (pma != nullptr && !pma->IsInFile()) {
    CMetaPointer mpCopy = mdDuplicateObject(CMetaPointer(), pma->mdGetDataType(), pma);
    pma = static_cast<CMaterialAttributes *>(mpCopy.mp_pvObject);
  }
  mch_pma = pma;
  mch_vVelocity = Vector3f(0, 0, 0);

  // Null when the renderable has no parent or its parent is not a body; the root part's joint then
  // holds to the world.
  CAspect *pasCollisionParent = dynamic_cast<CBody *>(pmr->as_pasParent);
  CreatePart(pmt->mt_mptRoot, mch_qvRenderableOrg, pasCollisionParent, -1, 0);
  // The parts start where the model's pose has their bones.
  PlacePartsOnBones();

  if (mch_aptMechanismParts.Count() == 0) {
    CODEGUARD_CHECK(TRUE);
    return;
  }
  if (pmt->mt_bQuickSleep) SetQuickSleep();
  if (pmt->mt_bDamping) SetDamping();
  // Has to follow the cast above, which needs the renderable's former parent. Part 0 has an aspect
  // to hang from even without body or shapes, because CreatePart gives such a part a dummy hull.
  pmr->SetParent(GetPartAspect(0));
  // Two or more parts always get a handler. A single part gets one only if a bone of the first
  // skeleton LOD has its name; without a handler phyMatchPhysicsToAnim leaves the mechanism alone.
  BOOL bHandler = mch_aptMechanismParts.Count() >= 2;
  if (!bHandler) {
    CModelConfiguration *pmc = pmr->GetModelConfiguration();
    CSkeleton *psk = pmc != nullptr ? pmc->mc_psklSkeletion.Get() : nullptr;
    if (psk != nullptr && psk->skl_aslodSkeletonLODs.Count() > 0) {
      const CSkeletonLOD &slod = psk->skl_aslodSkeletonLODs[0];
      for (INDEX i = 0; i < slod.slod_asbBones.Count(); i++) {
        if (slod.slod_asbBones[i].sb_idName == mch_aptMechanismParts[0].mp_idPartName) bHandler = TRUE;
      }
    }
  }
  if (bHandler) phyAddMechanismMotionHandler(*this);
  mch_idMechanismName = idName;
}

// Appends the part before recursing into its children, which keeps each parent's index below those
// of its children: a root with children A and B, A having one child, gives root 0, A 1, A's child
// 2, B 3.
void CMechanism::CreatePart(const CMechanismPartTemplate &mpt, const QuatVect &qvParent, CAspect *pasCollisionParent,
                            INDEX iParent, INDEX iDepth) {
  if (iDepth >= MCH_MAX_PART_DEPTH) {
    conWarning("CMechanism::CreateFromModel(): the parts of mechanism '%1' nest deeper than %2 levels; the deeper "
               "ones are left out.\n", mch_pmtTemplate != nullptr ? mch_pmtTemplate->mt_idTemplateName.GetName() : "",
               MCH_MAX_PART_DEPTH);
    return;
  }
  const QuatVect qvPart = GetPartPlacement(mpt, qvParent);
  const Vector3f vStretch = mch_pre != nullptr ? mch_pre->GetStretch() : Vector3f(1, 1, 1);

  const INDEX iPart = mch_aptMechanismParts.Count();
  {
    CMechanismPart &mp = mch_aptMechanismParts.Push();
    mp.mp_idPartName = mpt.mpt_idPartName;
    mp.mp_iParent = iParent;
    mp.mp_bDisableMotionHandler = mpt.mpt_bDisableMotionHandler;
  }

  CMechanismPartMassProperties mpmp;
  mpmp.mpmp_pmpTemplate = &mpt;
  ComputePartMassProperties(mpmp, vStretch);
  // Stored before CreatePartBody is called, which reads this offset to put the body at the centre
  // of mass.
  mch_aptMechanismParts[iPart].mp_qvAspectOffset = mpmp.mpmp_qvOffset;
  // The sphere estimate from the call above stays in use only if the template forces it; otherwise
  // the sum over the shapes replaces it.
  if (mch_pmtTemplate == nullptr || !mch_pmtTemplate->mt_bForceSphereInertia) {
    ComputePartInertia(mpt, vStretch, mpmp);
  }

  // The body comes before the hulls and the joint: CreatePartBody clears the main hull pointer
  // when it makes a body, and CreatePartJoint does nothing for a part whose body is not set yet.
  CreatePartBody(mpt, iPart, pasCollisionParent, qvPart, mpmp.mpmp_fMass, mpmp.mpmp_vInertia);
  phyCreatePartHulls(*this, mpt, mch_aptMechanismParts[iPart], qvPart, pasCollisionParent, mpmp, vStretch);

  CMechanismPart &mp = mch_aptMechanismParts[iPart];
  CreatePartJoint(mpt, mp, qvPart, pasCollisionParent);
  // The part owns its parameters, so it gets a duplicate and the template keeps its own. The type
  // test is what makes the static_cast below valid.
  if (mpt.mpt_pmppParameters != nullptr &&
      mdIsDerivedFrom(mpt.mpt_pmppParameters->mdGetDataType(), mdTypeOf<CMechanismPartParameters>())) {
    CMetaPointer mpCopy = mdDuplicateObject(CMetaPointer(), mpt.mpt_pmppParameters->mdGetDataType(),
                                            mpt.mpt_pmppParameters);
    mp.mp_pmppParameters = static_cast<CMechanismPartParameters *>(mpCopy.mp_pvObject);
  }

  // Also reached when the body template yields no body. The dummy hull gives the part an aspect to
  // hold its placement; without one GetPlacement would return the identity.
  if (mp.mp_pboBody == nullptr && mp.mp_phuHull == nullptr) {
    CDummyHull *phu = new (mdTypeOf<CDummyHull>()) CDummyHull;
    phu->hu_pmchMechanism = this;
    phu->hu_iPartIndex = iPart;
    phu->as_penOwner = mch_penOwner;
    phu->SetAbsolutePlacement(qvPart);
    phu->SetBody(phyGetBodyOfAspect(pasCollisionParent));
    phu->SetParent(pasCollisionParent);
    phu->Activate();
    mp.mp_phuHull = phu;
  }

  // A bodiless part hands on its own collision parent, so its children are jointed to the nearest
  // body above, while their mp_iParent still names the bodiless part. It is worked out before the
  // loop because each child's Push can grow the array mp refers into.
  CAspect *pasChildParent = mp.mp_pboBody != nullptr ? mp.mp_pboBody : pasCollisionParent;
  for (const CMechanismPartTemplate &mptChild : mpt.mpt_aptChildren) {
    CreatePart(mptChild, qvPart, pasChildParent, iPart, iDepth + 1);
  }
}

void CMechanism::CreatePartBody(const CMechanismPartTemplate &mpt, INDEX iPart, CAspect *pasParent,
                                const QuatVect &qvPart, FLOAT fMass, const Vector3f &vInertia) {
  CMechanismPart &mp = mch_aptMechanismParts[iPart];
  if (mpt.mpt_pbtBody == nullptr) {
    mp.mp_pboBody = nullptr;
    // The mass goes to the nearest body above: a parent of 10 with a bodiless part of 2 becomes
    // 12. For a bodiless root that is the body the renderable hung from, if there is one.
    if (CBody *pboParent = dynamic_cast<CBody *>(pasParent)) pboParent->bo_fMass += fMass;
    return;
  }
  CBody *pbo = mpt.mpt_pbtBody->CreateBody(vInertia.x, vInertia.y, vInertia.z, fMass);
  if (pbo == nullptr) return;
  pbo->bo_pmchMechanism = this;
  pbo->bo_iMechanismPart = iPart;
  if (mch_pmtTemplate != nullptr && mch_pmtTemplate->mt_bRootControlsSleeping) {
    pbo->as_ulFlags |= ASF_ROOTCONTROLSSLEEPING;
  }
  // The body sits at the part's centre of mass; the offset turns nothing.
  pbo->as_penOwner = mch_penOwner;
  // For a part at (5, 0, 0) turned 180 degrees about z, an offset of (0, 1, 0) rotates to (0, -1,
  // 0) and the body lands at (5, -1, 0).
  pbo->SetAbsolutePlacement(QuatVect(qvPart.q, qvPart.q.Rotate(mp.mp_qvAspectOffset.v) + qvPart.v));
  pbo->Activate();
  mp.mp_pboBody = pbo;
  mp.mp_phuHull = nullptr;
}

void CMechanism::CreatePartJoint(const CMechanismPartTemplate &mpt, CMechanismPart &mp, const QuatVect &qvPart,
                                 CAspect *pasCollisionParent) {
  mp.mp_pjoJoint = nullptr;
  // A part without a body has nothing for a joint to hold.
  if (mpt.mpt_pjtJoint == nullptr || mp.mp_pboBody == nullptr) return;
  CJoint *pjo = mpt.mpt_pjtJoint->CreateJoint();
  if (pjo == nullptr) return;
  // Without a body to hang from (a root part whose renderable hangs from
  // none) the joint holds the part to the world.
  const QuatVect qvFrame = qvPart * mpt.mpt_pjtJoint->jt_qvRelPlacement;
  pjo->Attach(mch_penOwner, mp.mp_pboBody, phyGetBodyOfAspect(pasCollisionParent), qvFrame);
  mp.mp_pjoJoint = pjo;
}

// Walks the finished part list, so it takes effect only after CreatePart has run; bodiless parts
// are passed over.
void CMechanism::SetQuickSleep(void) {
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) {
    if (CBody *pbo = mch_aptMechanismParts[i].mp_pboBody) pbo->as_ulFlags |= ASF_QUICKSLEEP;
  }
}

void CMechanism::SetDamping(void) {
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) {
    if (CBody *pbo = mch_aptMechanismParts[i].mp_pboBody) pbo->as_ulFlags |= ASF_DAMPING;
  }
}
