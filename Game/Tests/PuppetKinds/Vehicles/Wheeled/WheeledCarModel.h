#pragma once
// A model made in code for wheeled vehicles: a chassis 2 m wide and 4 m long
// on wheel parts jointed where they sit by wheel joints (steering stops at
// -30 and 30 degrees), every mechanism a list of wheels with their hull and
// what they do. The chassis never meets its wheels. Header only: the tests
// and the benchmark build the same car.
//
//   Ptr<CModelConfiguration> pmc = tstWheeledCarModel({{"Default", tstFourWheels(0.8f)}});

#include "Engine/Physics/Tests/Support/MechanismTemplates.h"
#include "Engine/Physics/Joints/Kinds/WheelJoint.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Model/Meshes/Mesh.h"
#include <algorithm>
#include <string>
#include <vector>

constexpr FLOAT WCM_MASS = 140.0f;            // the whole car
constexpr FLOAT WCM_STEERING_STOP = 30.0f;    // degrees each way
constexpr INDEX WCM_MAX_WHEEL_PARTS = 16;

enum WcmHull {
  WCH_PRIMITIVE,  // the wheel's primitive
  WCH_MESH,       // a hull of the model's mesh
  WCH_NONE,       // no hull at all
};

struct SWcmWheel {
  WcmHull ww_eHull = WCH_PRIMITIVE;
  CPrimitiveDesc ww_pd = CPrimitiveDesc(PRT_SPHERE, 0.8f, 0.8f, 0.8f);
  BOOL ww_bDriving = FALSE;
  BOOL ww_bSteering = FALSE;
  BOOL ww_bInvertSteering = FALSE;
  BOOL ww_bWheelParameters = TRUE;  // the part's wheel parameters
  BOOL ww_bWheelJoint = TRUE;       // else the part hangs on no joint
};

struct SWcmMechanism {
  const char *wm_strName;
  std::vector<SWcmWheel> wm_awWheels;
  const char *wm_strChassis = "Chassis";  // the root part's name
};

// Where wheel part i sits below the chassis: the first four at its corners
// (front left, front right, rear left, rear right; the front is -z), the
// others further back in pairs.
inline Vector3f wcmWheelPosition(INDEX i) {
  const FLOAT fX = (i % 2 == 0) ? -1.0f : 1.0f;
  const FLOAT fZ = i < 2 ? -1.5f : 1.5f + (FLOAT)((i - 2) / 2);
  return Vector3f(fX, -0.4f, fZ);
}
inline std::string wcmWheelName(INDEX i) { return "Wheel" + std::to_string(i); }

// The four wheels of a car: spheres of the diameter, the front two steering
// and the rear two driving.
inline std::vector<SWcmWheel> tstFourWheels(FLOAT fDiameter) {
  std::vector<SWcmWheel> aw(4);
  for (INDEX i = 0; i < 4; i++) {
    aw[i].ww_pd = CPrimitiveDesc(PRT_SPHERE, fDiameter, fDiameter, fDiameter);
    aw[i].ww_bSteering = i < 2;
    aw[i].ww_bDriving = i >= 2;
  }
  return aw;
}

inline CMechanismTemplate *wcmNewCarTemplate(const SWcmMechanism &wm) {
  std::vector<SMrgPart> aparts = {{wm.wm_strChassis, -1, Vector3f(0, 0, 0), Vector3f(2, 0.4f, 4), MRB_DYNAMIC}};
  const INDEX ctWheels = std::min((INDEX)wm.wm_awWheels.size(), WCM_MAX_WHEEL_PARTS);
  std::vector<std::string> astrNames;
  for (INDEX i = 0; i < ctWheels; i++) astrNames.push_back(wcmWheelName(i));
  for (INDEX i = 0; i < ctWheels; i++) {
    aparts.push_back({astrNames[i].c_str(), 0, wcmWheelPosition(i), Vector3f(0.5f, 0.5f, 0.5f), MRB_DYNAMIC});
  }
  CMechanismTemplate *pmt = mrgNewTemplate(wm.wm_strName, aparts, WCM_MASS);
  for (INDEX i = 0; i < ctWheels; i++) {
    const SWcmWheel &w = wm.wm_awWheels[i];
    CMechanismPartTemplate &mpt = pmt->mt_mptRoot.mpt_aptChildren[i];
    CPrimitiveHullTemplate *pht = static_cast<CPrimitiveHullTemplate *>(mpt.mpt_astShapes[0].mst_phtHull);
    pht->pht_pdPrimitive = w.ww_pd;
    // Round kinds stand along Y: laid along the axle (X) they roll.
    if (w.ww_pd.pd_prtType == PRT_CAPSULE || w.ww_pd.pd_prtType == PRT_CYLINDER) {
      pht->hut_qvRelPlacement.q = mthAnglesToQuaternion(Vector3f(0, 0, MTH_PI / 2.0f));
    }
    if (w.ww_eHull == WCH_MESH) {
      mdDeleteObject(pht->mdGetDataType(), pht);
      mpt.mpt_astShapes[0].mst_phtHull = (CHullTemplate *)mrgNewByName("CModelHullTemplate");
    } else if (w.ww_eHull == WCH_NONE) {
      mpt.mpt_astShapes.Clear();
    }
    if (w.ww_bWheelParameters) {
      CMechanismPartParametersWheel *pmppw =
        new (mdTypeOf<CMechanismPartParametersWheel>()) CMechanismPartParametersWheel;
      pmppw->mppw_bDriving = w.ww_bDriving;
      pmppw->mppw_bSteering = w.ww_bSteering;
      pmppw->mppw_bInvertSteering = w.ww_bInvertSteering;
      mpt.mpt_pmppParameters = pmppw;
    }
    if (w.ww_bWheelJoint) {
      CWheelJointTemplate *pjt = new (mdTypeOf<CWheelJointTemplate>()) CWheelJointTemplate;
      pjt->jt_fLimitLo_Steer = -WCM_STEERING_STOP;
      pjt->jt_fLimitHi_Steer = WCM_STEERING_STOP;
      mpt.mpt_pjtJoint = pjt;
    }
  }
  // The chassis never meets a wheel: the pairs (0, j) of the triangular table.
  const INDEX ctParts = ctWheels + 1;
  for (INDEX iByte = 0; iByte < (ctParts * (ctParts - 1) / 2 + 7) / 8; iByte++) {
    pmt->mt_aubIntercollisionTable.Push() = 0;
  }
  for (INDEX j = 1; j < ctParts; j++) {
    const INDEX iBit = j * (j - 1) / 2;
    pmt->mt_aubIntercollisionTable[iBit / 8] |= (UBYTE)(1u << (iBit % 8));
  }
  return pmt;
}

// A model with a bone for the chassis (named as the first mechanism names
// it) and for every wheel part any of the mechanisms has, and a template of
// each mechanism.
inline Ptr<CModelConfiguration> tstWheeledCarModel(const std::vector<SWcmMechanism> &awm) {
  INDEX ctBones = 0;
  for (const SWcmMechanism &wm : awm) {
    ctBones = std::max(ctBones, std::min((INDEX)wm.wm_awWheels.size(), WCM_MAX_WHEEL_PARTS));
  }
  std::vector<std::string> astrNames;
  for (INDEX i = 0; i < ctBones; i++) astrNames.push_back(wcmWheelName(i));
  const char *strChassis = awm.empty() ? "Chassis" : awm[0].wm_strChassis;
  std::vector<SMrgPart> aparts = {{strChassis, -1, Vector3f(0, 0, 0), Vector3f(2, 0.4f, 4), MRB_DYNAMIC}};
  for (INDEX i = 0; i < ctBones; i++) {
    aparts.push_back({astrNames[i].c_str(), 0, wcmWheelPosition(i), Vector3f(0.5f, 0.5f, 0.5f), MRB_DYNAMIC});
  }
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  pmc->mc_psklSkeletion = mrgSkeleton(aparts);
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  for (const SWcmMechanism &wm : awm) pmth->mts_cmtMechanisms.Add(wcmNewCarTemplate(wm));
  pmc->mc_pmthMechanisms = pmth;
  return pmc;
}
