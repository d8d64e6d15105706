#pragma once
// Mechanism templates and models made in code, for the mechanism tests and
// the mechanism holder's fuzz entry: a model whose skeleton has one bone per
// part (each bone where its part sits at rest) and whose holder has a
// template of those parts. No test framework is needed here.
//
//   Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC},
//                                            {"Lid", 0, Vector3f(0, 1, 0), Vector3f(1, 0.2f, 1), MRB_NONE}});

#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Physics/Joints/JointTemplate.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Skeletons/Skeleton.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include <string>
#include <vector>

// The name of the template that mrgModel puts in the holder.
#define MRG_TEMPLATE "Rig"

// The body a rig part gets.
enum MrgBodyKind {
  MRB_NONE,       // no body template: the mass goes to the parent's body
  MRB_DYNAMIC,
  MRB_KINEMATIC,
};

// One part: its name (also its bone's), its parent's index in the list (-1
// for the root, which must come first; parents before children), its
// position relative to the parent, the full size of its one box shape
// (zero: a shape of zero size) and its body.
struct SMrgPart {
  const char *mp_strName;
  INDEX mp_iParent;
  Vector3f mp_vRelPosition;
  Vector3f mp_vBoxSize;
  MrgBodyKind mp_eBody;
};

// An object of a reflected class by its name (the body template kinds are
// made this way); null when the class is unknown.
inline void *mrgNewByName(const char *strClass) {
  CDataType *pdt = mdFindDataTypeByName(strClass);
  if (pdt == nullptr) return nullptr;
  CExceptionContext ec;
  CMetaPointer mp;
  mdCreateObject_t(mp, ec, pdt);
  return ec.HasException() ? nullptr : mp.mp_pvObject;
}

// A box hull template of the full size at a placement in the part.
inline CPrimitiveHullTemplate *mrgNewBoxShape(const Vector3f &vSize, const Vector3f &vPosition = Vector3f(0, 0, 0)) {
  CPrimitiveHullTemplate *pht = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
  pht->pht_pdPrimitive = CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z);
  pht->hut_qvRelPlacement = QuatVect(Quaternion::Identity(), vPosition);
  return pht;
}

// Fills a part template from a rig part: name, placement, body and one
// box shape.
inline void mrgFillPart(CMechanismPartTemplate &mpt, const SMrgPart &part) {
  mpt.mpt_idPartName = IDENT(part.mp_strName);
  mpt.mpt_qvRelPlacement = QuatVect(Quaternion::Identity(), part.mp_vRelPosition);
  if (part.mp_eBody == MRB_DYNAMIC) mpt.mpt_pbtBody = (CBodyTemplate *)mrgNewByName("CDynamicBodyTemplate");
  if (part.mp_eBody == MRB_KINEMATIC) mpt.mpt_pbtBody = (CBodyTemplate *)mrgNewByName("CKinematicBodyTemplate");
  mpt.mpt_astShapes.New(1);
  mpt.mpt_astShapes[0].mst_phtHull = mrgNewBoxShape(part.mp_vBoxSize);
}

// Builds the children of part iPart below its template, recursively.
inline void mrgFillChildren(CMechanismPartTemplate &mpt, INDEX iPart, const std::vector<SMrgPart> &aparts) {
  INDEX ctChildren = 0;
  for (const SMrgPart &part : aparts) ctChildren += part.mp_iParent == iPart;
  mpt.mpt_aptChildren.New(ctChildren);
  INDEX iChild = 0;
  for (INDEX i = 0; i < (INDEX)aparts.size(); i++) {
    if (aparts[i].mp_iParent != iPart) continue;
    mrgFillPart(mpt.mpt_aptChildren[iChild], aparts[i]);
    mrgFillChildren(mpt.mpt_aptChildren[iChild], i, aparts);
    iChild++;
  }
}

// A new template of the parts (the first is the root) and total mass.
inline CMechanismTemplate *mrgNewTemplate(const char *strName, const std::vector<SMrgPart> &aparts,
                                          FLOAT fTotalMass = 100.0f) {
  CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
  pmt->mt_idTemplateName = IDENT(strName);
  pmt->mt_fTotalMass = fTotalMass;
  if (!aparts.empty()) {
    mrgFillPart(pmt->mt_mptRoot, aparts[0]);
    mrgFillChildren(pmt->mt_mptRoot, 0, aparts);
  }
  return pmt;
}

// A skeleton of one bone per part, each bone at its part's rest position
// (the relative positions summed along the parents), identity rotations.
inline Ptr<CSkeleton> mrgSkeleton(const std::vector<SMrgPart> &aparts) {
  Ptr<CSkeleton> psk = CSkeleton::CreateObject();
  psk->skl_aslodSkeletonLODs.New(1);
  CSkeletonLOD &slod = psk->skl_aslodSkeletonLODs[0];
  slod.slod_fMaxDistance = 1e9f;
  std::vector<Vector3f> avAbsolute;
  for (const SMrgPart &part : aparts) {
    const Vector3f vParent = part.mp_iParent >= 0 ? avAbsolute[part.mp_iParent] : Vector3f(0, 0, 0);
    const Vector3f vAbs = vParent + part.mp_vRelPosition;
    avAbsolute.push_back(vAbs);
    SkeletonBone &sb = slod.slod_asbBones.Push();
    sb.sb_idName = IDENT(part.mp_strName);
    sb.sb_idParent = part.mp_iParent >= 0 ? IDENT(aparts[part.mp_iParent].mp_strName) : IDENT("");
    sb.sb_qvRelPlacement = QuatVect(Quaternion::Identity(), part.mp_vRelPosition);
    sb.sb_mAbsPlacement = Matrix34f(1, 0, 0, vAbs.x, 0, 1, 0, vAbs.y, 0, 0, 1, vAbs.z);
    sb.sb_mInvAbsPlacement = Matrix34f(1, 0, 0, -vAbs.x, 0, 1, 0, -vAbs.y, 0, 0, 1, -vAbs.z);
  }
  psk->RebuildDerivedData();
  return psk;
}

// A model whose skeleton has the parts' bones (bWithBones) and whose holder
// has the template MRG_TEMPLATE of the parts.
inline Ptr<CModelConfiguration> mrgModel(const std::vector<SMrgPart> &aparts, BOOL bWithBones = TRUE,
                                         FLOAT fTotalMass = 100.0f) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  if (bWithBones) pmc->mc_psklSkeletion = mrgSkeleton(aparts);
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmth->mts_cmtMechanisms.Add(mrgNewTemplate(MRG_TEMPLATE, aparts, fTotalMass));
  pmc->mc_pmthMechanisms = pmth;
  return pmc;
}

// The bytes of the holder's ".mch" file; empty when writing failed.
inline std::string mrgHolderBytes(CMechanismTemplateHolder *pmth) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, pmth->mdGetDataType(), pmth);
  if (ec.HasException()) return std::string();
  std::string str((size_t)strm.GetSize(), '\0');
  strm.SetPos_t(ec, 0);
  if (!str.empty()) strm.Read_t(ec, str.data(), (SLONG)str.size());
  return ec.HasException() ? std::string() : str;
}

// The holder in ".mch" bytes; null (the reader's message in strError) when
// they hold none.
inline Ptr<CMechanismTemplateHolder> mrgReadHolder(const std::string &strBytes, std::string &strError) {
  // A stream that could not take the bytes stays empty, which the reader
  // refuses.
  CExceptionContext ecMake;
  CStream strm;
  strm.CreateMemoryStream_t(ecMake, (const UBYTE *)strBytes.data(), (SLONG)strBytes.size());
  CExceptionContext ec;
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  if (ec.HasException()) strError = ec.GetText();
  if (ec.HasException() || mp.mp_pvObject == nullptr) return nullptr;
  if (!mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CMechanismTemplateHolder>())) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return nullptr;
  }
  return static_cast<CMechanismTemplateHolder *>(mp.mp_pvObject);
}

// A model with the parts' bones whose holder went through its ".mch" bytes:
// a holder with the template (taken over) is written and read back. Null
// (the reader's message in strError) when the bytes held none.
inline Ptr<CModelConfiguration> mrgModelThroughFile(CMechanismTemplate *pmt, const std::vector<SMrgPart> &aparts,
                                                    std::string &strError) {
  std::string strBytes;
  {
    Ptr<CMechanismTemplateHolder> pmthWritten = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
    pmthWritten->mts_cmtMechanisms.Add(pmt);
    strBytes = mrgHolderBytes(pmthWritten.Get());
  }
  Ptr<CMechanismTemplateHolder> pmth = mrgReadHolder(strBytes, strError);
  if (pmth.Get() == nullptr) return nullptr;
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->mc_psklSkeletion = mrgSkeleton(aparts);
  pmc->mc_pmthMechanisms = pmth;
  return pmc;
}

// Every part template below the template (itself included) that has a body
// but no joint template gets a new joint template of the class (by name)
// with the relative placement; the count given. None for an unknown class.
inline INDEX mrgAddJointTemplates(CMechanismPartTemplate &mpt, const char *strJointTemplateClass,
                                  const QuatVect &qvRel, INDEX iDepth = 0) {
  // Deeper trees are not built either.
  if (iDepth >= 256) return 0;
  INDEX ct = 0;
  if (mpt.mpt_pbtBody != nullptr && mpt.mpt_pjtJoint == nullptr) {
    mpt.mpt_pjtJoint = (CJointTemplate *)mrgNewByName(strJointTemplateClass);
    if (mpt.mpt_pjtJoint != nullptr) {
      mpt.mpt_pjtJoint->jt_qvRelPlacement = qvRel;
      ct++;
    }
  }
  for (CMechanismPartTemplate &mptChild : mpt.mpt_aptChildren) {
    ct += mrgAddJointTemplates(mptChild, strJointTemplateClass, qvRel, iDepth + 1);
  }
  return ct;
}
