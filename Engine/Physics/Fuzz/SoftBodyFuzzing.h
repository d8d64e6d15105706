#pragma once
// What the soft bodies' fuzz entry does with one input, shared with the test
// that runs it over damaged files: a file whose root holds a rope and a
// cloth, as a world or saved game carries them, read through the metadata
// reader; their aspect links repaired as the world repairs them; both
// placed and activated in the current world, among primitive hulls of every
// kind and field hulls, stepped, moved and stepped again.
// Needs a current world (SbfStartWorld makes one) and the engine's types.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Hulls/Fields/ForceFieldHull.h"
#include "Engine/Physics/Hulls/Fields/WindHull.h"
#include "Engine/Physics/SoftBodies/ClothSoftBody.h"
#include "Engine/Physics/SoftBodies/RopeSoftBody.h"
#include "Engine/Physics/SoftBodies/SoftBodyCandidates.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/World/Aspects/AspectTreeCheck.h"
#include <cstdint>
#include <string>
#include <vector>

// The file's root: the bodies, which it owns.
class CPhyFuzzSoftBodyFile : public CObject {
public:
  CRopeSoftBody *sbf_prsbRope = nullptr;
  CClothSoftBody *sbf_pcsbCloth = nullptr;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPhyFuzzSoftBodyFile>(); }
  ~CPhyFuzzSoftBodyFile() override {
    if (sbf_prsbRope != nullptr) obDeleteObject(sbf_prsbRope);
    if (sbf_pcsbCloth != nullptr) obDeleteObject(sbf_pcsbCloth);
  }
};

inline constexpr SDeclMember _admPhyFuzzSoftBodyFile[] = {
  MD_MEMBER(CPhyFuzzSoftBodyFile, sbf_prsbRope, mdByIndex(0)).Flags(MDF_OWNS),
  MD_MEMBER(CPhyFuzzSoftBodyFile, sbf_pcsbCloth, mdByIndex(1)).Flags(MDF_OWNS),
};
inline constexpr SDeclRecord _adrPhyFuzzSoftBodies[] = {
  mdPointerType(0, "CRopeSoftBody*", "CRopeSoftBody"),
  mdPointerType(1, "CClothSoftBody*", "CClothSoftBody"),
  mdStruct<CPhyFuzzSoftBodyFile>("CPhyFuzzSoftBodyFile").Base("CObject").Members(_admPhyFuzzSoftBodyFile),
};
MD_DECLARE_BLOCK("SoftBodyFuzz", "Types", _adrPhyFuzzSoftBodies);

inline void sbfDeclareTypes(void) {
  if (modFindModule("SoftBodyFuzz") == nullptr) mdDeclareModule("SoftBodyFuzz");
}

// Obstacles of every primitive kind, turned, and the field hulls around the
// place where the bodies are put; made once into the current world.
inline void sbfAddHulls(void) {
  const PrimitiveType aprt[] = {PRT_SPHERE, PRT_BOX, PRT_CAPSULE, PRT_CYLINDER, PRT_CONE, PRT_ELLIPSOID};
  for (INDEX i = 0; i < 6; i++) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->as_ulFlags |= ASF_OWNERLESS;
    phu->SetShape(CPrimitiveDesc(aprt[i], 1.5f, 2.0f, 1.0f));
    const Quaternion q = mthAxisAngleToQuaternion(0.3f, 1.0f, 0.2f, 0.4f * (FLOAT)i);
    phu->SetAbsolutePlacement(QuatVect(q, Vector3f(-2.5f + (FLOAT)i, -1.0f, 0.3f * (FLOAT)i)));
    phu->Activate();
  }
  CForceFieldHull *phuField = new (mdTypeOf<CForceFieldHull>()) CForceFieldHull;
  phuField->as_ulFlags |= ASF_OWNERLESS;
  phuField->hu_boxField = Box3f(Vector3f(-4, -3, -4), Vector3f(4, 3, 4));
  phuField->hu_vDirection = Vector3f(1, 0.2f, 0);
  phuField->hu_fForce = 30.0f;
  phuField->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, 0)));
  phuField->Activate();
  CWindHull *phuWind = new (mdTypeOf<CWindHull>()) CWindHull;
  phuWind->as_ulFlags |= ASF_OWNERLESS;
  phuWind->Activate();
}

// The bytes the writer gives for a file of the bodies (either may be null).
inline std::string sbfWrittenBytes(CRopeSoftBody *prsb, CClothSoftBody *pcsb) {
  CPhyFuzzSoftBodyFile *pfile = new (mdTypeOf<CPhyFuzzSoftBodyFile>()) CPhyFuzzSoftBodyFile;
  pfile->sbf_prsbRope = prsb;
  pfile->sbf_pcsbCloth = pcsb;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, pfile->mdGetDataType(), pfile);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(pfile);
  std::string str((size_t)strm.GetSize(), '\0');
  strm.SetPos_t(ec, 0);
  if (!str.empty()) strm.Read_t(ec, str.data(), (SLONG)str.size());
  FUZZ_CHECK(!ec.HasException());
  return str;
}

// A rope and a cloth as their entities set them up, not activated.
inline std::string sbfSeedBytes(ERopeFixPoints eRopeFix, INDEX eClothFix) {
  CRopeSoftBody *prsb = new (mdTypeOf<CRopeSoftBody>()) CRopeSoftBody;
  prsb->rsb_fRopeLength = 3.0f;
  prsb->rsb_ctRopeNodes = 9;
  prsb->rsb_eFixPoints = eRopeFix;
  prsb->SetUp();
  CClothSoftBody *pcsb = new (mdTypeOf<CClothSoftBody>()) CClothSoftBody;
  pcsb->csb_fClothWidth = 2.0f;
  pcsb->csb_fClothHeight = 1.5f;
  pcsb->csb_ctNodesWidth = 5;
  pcsb->csb_ctNodesHeight = 4;
  pcsb->csb_eFixPoints = eClothFix;
  pcsb->SetupNodes();
  return sbfWrittenBytes(prsb, pcsb);
}

// The file in the bytes, or null (anything else read is deleted).
inline CPhyFuzzSoftBodyFile *sbfReadFile(const uint8_t *pubData, size_t ctBytes) {
  return filFuzzReadObject<CPhyFuzzSoftBodyFile>(pubData, ctBytes);
}

// Reads, activates and steps the bodies in the bytes; answers how many
// bodies were stepped. Any bytes must be handled: only the sanitizers end
// the run.
inline INDEX sbfRunSoftBodies(const uint8_t *pubData, size_t ctBytes) {
  CPhyFuzzSoftBodyFile *pfile = sbfReadFile(pubData, ctBytes);
  if (pfile == nullptr) return 0;
  std::vector<CSoftBody *> apsb;
  if (pfile->sbf_prsbRope != nullptr) apsb.push_back(pfile->sbf_prsbRope);
  if (pfile->sbf_pcsbCloth != nullptr) apsb.push_back(pfile->sbf_pcsbCloth);
  // The aspect links come from the file too; the world repairs them before
  // use, and so does this.
  CStaticStackArray<CAspect *> apas;
  for (CSoftBody *psb : apsb) apas.Push(psb);
  asRepairAspectTrees(apas);
  for (CSoftBody *psb : apsb) {
    // What the file says of activation is the world's to decide.
    psb->as_ulFlags &= ~(ULONG)(ASF_INITIALIZED | ASF_ACTIVE | ASF_ADDEDTODOMAIN);
    psb->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0.0f, 1.0f, 0.0f)));
    psb->Activate();
  }
  for (INDEX iStep = 0; iStep < 4; iStep++) {
    for (CSoftBody *psb : apsb) psb->Step(iStep == 3 ? 0.0f : 0.05f);
  }
  for (CSoftBody *psb : apsb) {
    psb->SetAbsolutePlacement(QuatVect(mthAxisAngleToQuaternion(0, 1, 0, 0.5f), Vector3f(1.0f, 0.5f, -0.5f)));
    psb->Step(0.025f);
  }
  const INDEX ctStepped = (INDEX)apsb.size();
  obDeleteObject(pfile);
  phyClearSoftBodyCandidates();
  return ctStepped;
}
