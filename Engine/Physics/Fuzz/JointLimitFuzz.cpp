// A joint limit and a joint kind from outside bytes, as a saved game holds
// them (the limit's members by their numbers, the joint's active mask and
// kept forces): read through the metadata reader, then the limit's angular
// and linear rows go into an equation block sized by the joint's maximum,
// and the joint's warm start reads and writes a force vector of that size.
// Nothing may be written past either; the mask keeps only the kind's row
// kinds and the kept forces are finite.

#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Joints/AnchoredJoint.h"
#include "Engine/Physics/Joints/JointLimit.h"
#include "Engine/Physics/Solver/SolverEquations.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// The angle's rows take kinds 0 to 2 and the distance's kinds 3 and 4.
class CJlfLimitJoint : public CWarmStartedJoint {
public:
  CJointLimit jlf_jolLimit;
  FLOAT jlf_fAngle = 0.0f;
  FLOAT jlf_fPosition = 0.0f;
  FLOAT jlf_fStepTime = 0.01f;
  BOOL jlf_bDestination = TRUE;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CJlfLimitJoint>(); }
  INDEX GetMaxEquations(void) const override { return 5; }
  INDEX GetWarmStartedRows(void) const override { return 5; }
};

constexpr SDeclMember _admJlfLimitJoint[] = {
  MD_MEMBER(CJlfLimitJoint, jlf_jolLimit, "CJointLimit"),
  MD_MEMBER(CJlfLimitJoint, jlf_fAngle, "FLOAT"),
  MD_MEMBER(CJlfLimitJoint, jlf_fPosition, "FLOAT"),
  MD_MEMBER(CJlfLimitJoint, jlf_fStepTime, "FLOAT"),
  MD_MEMBER(CJlfLimitJoint, jlf_bDestination, "BOOL"),
};
constexpr SDeclRecord _adrJlfTypes[] = {
  mdStruct<CJlfLimitJoint>("CJlfLimitJoint").Base("CWarmStartedJoint").Members(_admJlfLimitJoint),
};
MD_DECLARE_BLOCK("JointLimitFuzz", "Types", _adrJlfTypes);

void JlfStart(void) {
  texFuzzStart();
  if (modFindModule("JointLimitFuzz") == nullptr) mdDeclareModule("JointLimitFuzz");
}

// A joint with a limit that has its stops, a drive and a desired position.
std::string JlfSeed(FLOAT fLo, FLOAT fHi, FLOAT fFmax, FLOAT fDesired, FLOAT fAngle, UWORD uwActive) {
  CJlfLimitJoint *pjo = new (mdTypeOf<CJlfLimitJoint>()) CJlfLimitJoint;
  pjo->jlf_jolLimit.jol_fLoStop = fLo;
  pjo->jlf_jolLimit.jol_fHiStop = fHi;
  pjo->jlf_jolLimit.jol_fFmax = fFmax;
  pjo->jlf_jolLimit.jol_fVelocity = 2.0f;
  pjo->jlf_jolLimit.jol_fDesiredPosition = fDesired;
  pjo->jlf_fAngle = fAngle;
  pjo->jlf_fPosition = fAngle * 0.5f;
  pjo->jo_uwActiveEquation = uwActive;
  pjo->jo_afSolution[1] = 3.0f;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CJlfLimitJoint>(), pjo);
  FUZZ_CHECK(!ec.HasException());
  mdDeleteObject(mdTypeOf<CJlfLimitJoint>(), pjo);
  return fuzzStreamBytes(strm);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  JlfStart();
  fuzzWriteSeed("JointLimitFuzz", "stops", JlfSeed(-1.0f, 1.0f, 0.0f, PHY_NO_DESIRED_POSITION, 1.5f, 0x1F));
  fuzzWriteSeed("JointLimitFuzz", "drive", JlfSeed(-1.0f, 1.0f, 10.0f, 0.5f, 5.0f, 0xFFFF));
  fuzzWriteSeed("JointLimitFuzz", "locked", JlfSeed(0.25f, 0.25f, 4.0f, PHY_NO_DESIRED_POSITION, -2.0f, 0));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  JlfStart();
  CJlfLimitJoint *pjo = texFuzzReadObject<CJlfLimitJoint>(pubData, ctBytes);
  if (pjo == nullptr) return 0;
  // What reading keeps of the warm start.
  FUZZ_CHECK((pjo->jo_uwActiveEquation & ~0x1F) == 0);
  for (FLOAT f : pjo->jo_afSolution) FUZZ_CHECK(std::isfinite(f));

  CDynamicBody boSrc, boDst;
  boDst.bo_iDof = pjo->jlf_bDestination & 1 ? 6 : 3;
  SSolverEquations se;
  const INDEX ctMax = pjo->GetMaxEquations();
  se.SetupRows(ctMax);
  se.ResetRows();
  se.se_fStepTime = pjo->jlf_fStepTime;
  const CBody *pboDst = (pjo->jlf_bDestination & 2) ? nullptr : &boDst;
  INDEX iRow = 0;
  pjo->jlf_jolLimit.AddAngularRows(se, Vector3f(0, 1, 0), pjo->jlf_fAngle, &boSrc, pboDst, iRow,
                                   pjo->jo_uwActiveEquation, 0);
  pjo->jlf_jolLimit.AddLinearRows(se, Vector3f(1, 0, 0), pjo->jlf_fPosition, &boSrc, pboDst, iRow,
                                  pjo->jo_uwActiveEquation, 3);
  // At most two rows each; the block was never written past (its arrays
  // are exactly as long as the maximum).
  FUZZ_CHECK(iRow >= 0 && iRow <= 4);
  FUZZ_CHECK(se.se_afBias.size() == (size_t)ctMax && se.se_mJacobianSrc.size() == (size_t)ctMax * 6);
  FUZZ_CHECK((pjo->jo_uwActiveEquation & ~0x1F) == 0);
  FUZZ_CHECK((pjo->jo_uwActiveEquation & 1) == 0);
  // The warm start over a force vector of the joint's rows.
  std::vector<FLOAT> afForces((size_t)ctMax, 1.0f);
  pjo->WriteWarmStart(afForces.data(), 0);
  pjo->ReadSolution(afForces.data(), 0);
  FUZZ_CHECK((pjo->jo_uwActiveEquation & 0x1F) == 0);
  mdDeleteObject(pjo->mdGetDataType(), pjo);
  fuzzForgetFiles();
  return 0;
}
