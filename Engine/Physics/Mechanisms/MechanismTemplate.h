#pragma once
// Mechanism templates: the stored description of a model's physical make-up.
// A holder (a ".mch" resource that a model configuration refers to) keeps
// named templates; each is a tree of part templates that name a body
// template, a joint template, shape templates (hull templates with their
// weights) and optional part parameters. CMechanism::CreateFromModel builds
// one into a mechanism.
//
//   CMechanismTemplateHolder *pmth = ...;  // read from a ".mch" file
//   INDEX i = pmth->FindTemplate(IDENT("Default"));
//   const CMechanismTemplate &mt = *pmth->mts_cmtMechanisms[i];
//
// Templates are immutable while the game runs; they own everything they
// point to.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Resources/Resource.h"

class CBody;
class CBodyTemplate;
class CHullTemplate;
class CJoint;
class CJointTemplate;
class CMaterialAttributes;
class CEditMechanismTemplateHolder;

class CMechanismShapeTemplate {
public:
  BOOL mst_bVirtual = FALSE;           // weighs, but makes no hull
  FLOAT mst_fRelativeDensity = 1.0f;
  CHullTemplate *mst_phtHull = nullptr;  // owned
  Ptr<CMaterialAttributes> mst_pmaMaterial;

  CMechanismShapeTemplate() = default;
  CMechanismShapeTemplate(const CMechanismShapeTemplate &) = delete;
  CMechanismShapeTemplate &operator=(const CMechanismShapeTemplate &) = delete;
  // Deletes the hull template.
  ~CMechanismShapeTemplate();
};

// Extra settings of a part, by kind.
class CMechanismPartParameters : public CObject {
public:
  CDataType *mdGetDataType(void) const override = 0;
};

class CMechanismPartParametersWheel : public CMechanismPartParameters {
public:
  BOOL mppw_bDriving = FALSE;
  BOOL mppw_bSteering = FALSE;
  BOOL mppw_bInvertSteering = FALSE;
  CDataType *mdGetDataType(void) const override;
};

class CMechanismPartTemplate {
public:
  IDENT mpt_idPartName;
  QuatVect mpt_qvRelPlacement = QuatVect::Identity();  // in the parent part
  CBodyTemplate *mpt_pbtBody = nullptr;    // owned; null: no body
  CJointTemplate *mpt_pjtJoint = nullptr;  // owned; null: no joint
  CStaticArray<CMechanismShapeTemplate> mpt_astShapes;
  CStaticArray<CMechanismPartTemplate> mpt_aptChildren;
  BOOL mpt_bCenterOfMassInPartPosition = FALSE;
  Vector3f mpt_vMassCenterOffset = Vector3f(0, 0, 0);
  FLOAT mpt_fRelativeMass = 1.0f;
  Ptr<CMaterialAttributes> mpt_pmaMaterial;
  BOOL mpt_bDisableMotionHandler = FALSE;
  CMechanismPartParameters *mpt_pmppParameters = nullptr;  // owned

  CMechanismPartTemplate() = default;
  CMechanismPartTemplate(const CMechanismPartTemplate &) = delete;
  CMechanismPartTemplate &operator=(const CMechanismPartTemplate &) = delete;
  // Deletes the body and joint templates and the parameters and releases
  // the material; then the children and the shapes go with their arrays.
  ~CMechanismPartTemplate();
};

class CMechanismTemplate : public CObject {
public:
  IDENT mt_idTemplateName = IDENT("Unnamed");
  FLOAT mt_fTotalMass = 100.0f;  // before stretching
  CMechanismPartTemplate mt_mptRoot;
  BOOL mt_bQuickSleep = FALSE;
  BOOL mt_bDamping = FALSE;
  BOOL mt_bForceSphereInertia = TRUE;
  BOOL mt_bRootControlsSleeping = FALSE;
  Ptr<CMaterialAttributes> mt_pmaMaterial;
  CStaticStackArray<UBYTE> mt_aubIntercollisionTable;

  CMechanismTemplate() { mt_aubIntercollisionTable.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;
};

// Editing data of a holder; only the editing interface makes and deletes it.
class CEditMechanismTemplateHolder : public CObject {
public:
  CDataType *mdGetDataType(void) const override;
};

class CMechanismTemplateHolder : public CResource {
public:
  CDynamicContainer<CMechanismTemplate> mts_cmtMechanisms;  // owned
  CEditMechanismTemplateHolder *mts_pemthEdit = nullptr;     // editing only

  CMechanismTemplateHolder() { mts_cmtMechanisms.SetAllocationStep(16); }
  CMechanismTemplateHolder(const CMechanismTemplateHolder &) = delete;
  CMechanismTemplateHolder &operator=(const CMechanismTemplateHolder &) = delete;
  // Releases the editing object, then deletes every template.
  ~CMechanismTemplateHolder() override;
  CDataType *mdGetDataType(void) const override;

  // The index of the first template of the name, or -1.
  INDEX FindTemplate(const IDENT &idName) const;
};

// The mass record of one part while a mechanism is built.
class CMechanismPartMassProperties {
public:
  CStaticStackArray<FLOAT> mpmp_afShapeMass;  // one per shape template
  FLOAT mpmp_fMass = 0.0f;
  Vector3f mpmp_vInertia = Vector3f(0, 0, 0);
  // The centre of mass in the part's frame; the rotation stays the identity.
  QuatVect mpmp_qvOffset = QuatVect::Identity();
  const CMechanismPartTemplate *mpmp_pmpTemplate = nullptr;  // not owned

  CMechanismPartMassProperties() { mpmp_afShapeMass.SetAllocationStep(16); }
};

// One wheel of a wheeled vehicle.
class CWheelData : public CObject {
public:
  Handle<CBody> wd_hbo;
  Handle<CJoint> wd_hjoWheel;
  BOOL wd_bDriving = FALSE;
  BOOL wd_bSteering = FALSE;
  BOOL wd_bInvertSteering = FALSE;
  FLOAT wd_fRadius = 1.0f;
  FLOAT wd_fDrivingAngularVelocity = 1.0f;
  FLOAT wd_fSteeringLimitLo = 0.0f;
  FLOAT wd_fSteeringLimitHi = 0.0f;
  FLOAT wd_fCurrentSteeringLimitDeg = 0.0f;
  FLOAT wd_fI = 1.0f;
  CDataType *mdGetDataType(void) const override;
};

// The "MechanismTemplate" service: the holder's file type for the resource
// browser.
void svcStartMechanismTemplate(void);
void svcStopMechanismTemplate(void);
