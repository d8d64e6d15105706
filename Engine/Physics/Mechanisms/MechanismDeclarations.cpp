// Mechanisms, their parts and their templates as reflected types, with the
// member names and display names their files and editors use.

#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Joints/JointTemplate.h"
#include "Engine/Reflection/Declare/Declare.h"

// mdTypeOf answers for the class written between the brackets, not for the object at hand, so each
// class names itself here and a new one needs its own line.
CDataType *CMechanism::GetDataType(void) const { return mdTypeOf<CMechanism>(); }
CDataType *CMechanismTemplate::mdGetDataType(void) const { return mdTypeOf<CMechanismTemplate>(); }
CDataType *CMechanismTemplateHolder::mdGetDataType(void) const { return mdTypeOf<CMechanismTemplateHolder>(); }
CDataType *CMechanismPartParametersWheel::mdGetDataType(void) const {
  return mdTypeOf<CMechanismPartParametersWheel>();
}
CDataType *CWheelData::mdGetDataType(void) const { return mdTypeOf<CWheelData>(); }
// Its record below gives a base but no member table, so reflection knows the type and lists no
// fields of its own.
CDataType *CEditMechanismTemplateHolder::mdGetDataType(void) const { return mdTypeOf<CEditMechanismTemplateHolder>(); }

namespace {

// The parent is an index into the same mechanism's mch_aptMechanismParts, with -1 for the root, so
// reordering that array means renumbering it. None of the pointers is flagged MDF_OWNS: joint,
// body, hull and parameters are taken down by CMechanism::Clear.
constexpr SDeclMember _admMechanismPart[] = {
  MD_MEMBER(CMechanismPart, mp_idPartName, "IDENT").Display("Name"),
  MD_MEMBER(CMechanismPart, mp_pjoJoint, mdByIndex(0)).Display("Joint"),
  MD_MEMBER(CMechanismPart, mp_pboBody, mdByIndex(1)).Display("Body"),
  MD_MEMBER(CMechanismPart, mp_iParent, "INDEX").Display("Parent part"),
  MD_MEMBER(CMechanismPart, mp_phuHull, mdByIndex(2)).Display("Main hull"),
  MD_MEMBER(CMechanismPart, mp_qvAspectOffset, "QuatVect").Display("Aspect offset"),
  MD_MEMBER(CMechanismPart, mp_pmppParameters, mdByIndex(3)).Display("Parameters"),
  MD_MEMBER(CMechanismPart, mp_bDisableMotionHandler, "BOOL").Display("Disable motion handler"),
};
// No member here has a display name. Fields the class uses but this table omits, such as
// mch_penOwner and mch_cmechIgnoreList, are not described to reflection. The intercollision table
// is packed bits in bytes, so its count is not a count of pairs: parts 2 and 4 are bit 2 + 4 * 3 /
// 2 = 8, the lowest bit of byte 1.
constexpr SDeclMember _admMechanism[] = {
  MD_MEMBER(CMechanism, mch_aptMechanismParts, mdByIndex(4)),
  MD_MEMBER(CMechanism, mch_qvRenderableOrg, "QuatVect"),
  MD_MEMBER(CMechanism, mch_pmmhMotionHandler, mdByIndex(5)),
  MD_MEMBER(CMechanism, mch_fMass, "FLOAT"),
  MD_MEMBER(CMechanism, mch_hmchParentMechanism, mdByIndex(6)),
  MD_MEMBER(CMechanism, mch_pre, mdByIndex(7)),
  MD_MEMBER(CMechanism, mch_pma, mdByIndex(8)),
  MD_MEMBER(CMechanism, mch_aubIntercollisionTable, mdByIndex(9)),
  MD_MEMBER(CMechanism, mch_idMechanismName, "IDENT"),
  MD_MEMBER(CMechanism, mch_vVelocity, "Vector3f"),
};

// The hull template belongs to the shape, while the material goes through the smart pointer type
// without MDF_OWNS. The density counts only in ComputePartInertia; ComputePartMassProperties takes
// a shape's mass from the size of its box. Both pass over a shape whose hull is null.
constexpr SDeclMember _admShapeTemplate[] = {
  MD_MEMBER(CMechanismShapeTemplate, mst_bVirtual, "BOOL").Display("Virtual"),
  MD_MEMBER(CMechanismShapeTemplate, mst_fRelativeDensity, "FLOAT").Display("Rel. density"),
  MD_MEMBER(CMechanismShapeTemplate, mst_phtHull, mdByIndex(10)).Display("Hull").Flags(MDF_OWNS),
  MD_MEMBER(CMechanismShapeTemplate, mst_pmaMaterial, mdByIndex(8)).Display("Material"),
};
// Only the wheel's own fields are listed; its record names CMechanismPartParameters as base, the
// type through which parts and part templates point to their parameters. CWheelData has the same
// three switches.
constexpr SDeclMember _admWheelParameters[] = {
  MD_MEMBER(CMechanismPartParametersWheel, mppw_bDriving, "BOOL").Display("Driving"),
  MD_MEMBER(CMechanismPartParametersWheel, mppw_bSteering, "BOOL").Display("Steering"),
  MD_MEMBER(CMechanismPartParametersWheel, mppw_bInvertSteering, "BOOL").Display("Invert steering"),
};
// Children are an array of this same type, so a template is a tree of parts. The balance switch
// drops the centre weighted from the shapes but not the COM offset: with a weighted centre of (0,
// 2, 0) and an offset of (0, -0.5, 0) the centre is (0, 1.5, 0) without it and (0, -0.5, 0) with
// it, before stretching. The relative mass is multiplied in after the centre is found and does not
// move it.
constexpr SDeclMember _admPartTemplate[] = {
  MD_MEMBER(CMechanismPartTemplate, mpt_idPartName, "IDENT").Display("Name"),
  MD_MEMBER(CMechanismPartTemplate, mpt_qvRelPlacement, "QuatVect").Display("Placement"),
  MD_MEMBER(CMechanismPartTemplate, mpt_pbtBody, mdByIndex(11)).Display("Body").Flags(MDF_OWNS),
  MD_MEMBER(CMechanismPartTemplate, mpt_pjtJoint, mdByIndex(12)).Display("Joint").Flags(MDF_OWNS),
  MD_MEMBER(CMechanismPartTemplate, mpt_astShapes, mdByIndex(13)).Display("Shapes"),
  MD_MEMBER(CMechanismPartTemplate, mpt_aptChildren, mdByIndex(14)).Display("Children"),
  MD_MEMBER(CMechanismPartTemplate, mpt_bCenterOfMassInPartPosition, "BOOL").Display("Balance center of mass"),
  MD_MEMBER(CMechanismPartTemplate, mpt_vMassCenterOffset, "Vector3f").Display("COM offset"),
  MD_MEMBER(CMechanismPartTemplate, mpt_fRelativeMass, "FLOAT").Display("Relative mass factor"),
  MD_MEMBER(CMechanismPartTemplate, mpt_pmaMaterial, mdByIndex(8)).Display("Material"),
  MD_MEMBER(CMechanismPartTemplate, mpt_bDisableMotionHandler, "BOOL").Display("Disable motion handler"),
  MD_MEMBER(CMechanismPartTemplate, mpt_pmppParameters, mdByIndex(3)).Display("Parameters").Flags(MDF_OWNS),
};
// The root part is held by value and named by its type, so it needs no pointer record and cannot
// be null. The parts below it are reached through its children.
constexpr SDeclMember _admTemplate[] = {
  MD_MEMBER(CMechanismTemplate, mt_idTemplateName, "IDENT").Display("Name"),
  MD_MEMBER(CMechanismTemplate, mt_fTotalMass, "FLOAT").Display("Mass"),
  MD_MEMBER(CMechanismTemplate, mt_mptRoot, "CMechanismPartTemplate").Display("Root"),
  MD_MEMBER(CMechanismTemplate, mt_bQuickSleep, "BOOL").Display("Quick sleep"),
  MD_MEMBER(CMechanismTemplate, mt_bDamping, "BOOL").Display("Damping"),
  MD_MEMBER(CMechanismTemplate, mt_bForceSphereInertia, "BOOL").Display("Force sphere inertia"),
  MD_MEMBER(CMechanismTemplate, mt_bRootControlsSleeping, "BOOL").Display("Root controls sleeping"),
  MD_MEMBER(CMechanismTemplate, mt_pmaMaterial, mdByIndex(8)).Display("Material"),
  MD_MEMBER(CMechanismTemplate, mt_aubIntercollisionTable, mdByIndex(9)),
};
// The two members are flagged in opposite ways: the container owns its templates, while the edit
// holder is marked to stay out of files and copies.
constexpr SDeclMember _admTemplateHolder[] = {
  MD_MEMBER(CMechanismTemplateHolder, mts_cmtMechanisms, mdByIndex(15)).Flags(MDF_OWNS),
  MD_MEMBER(CMechanismTemplateHolder, mts_pemthEdit, mdByIndex(16)).Flags(MDF_NOTSAVEDORCOPIED),
};
// Shape masses run parallel to the template's mpt_astShapes, with 0 for a shape that has no hull.
// The template pointer must be set before ComputePartMassProperties, which reads through it
// untested. That method first fills the inertia with a sphere estimate: a unit box and mass 10
// give radius 0.5 and 0.4 * 10 * 0.25 = 1 on each axis. ComputePartInertia replaces it and needs
// the offset already computed.
constexpr SDeclMember _admMassProperties[] = {
  MD_MEMBER(CMechanismPartMassProperties, mpmp_afShapeMass, mdByIndex(17)),
  MD_MEMBER(CMechanismPartMassProperties, mpmp_fMass, "FLOAT"),
  MD_MEMBER(CMechanismPartMassProperties, mpmp_vInertia, "Vector3f"),
  MD_MEMBER(CMechanismPartMassProperties, mpmp_qvOffset, "QuatVect"),
  MD_MEMBER(CMechanismPartMassProperties, mpmp_pmpTemplate, mdByIndex(18)),
};
// Body and joint are held through the handle types of records 19 and 20, where a mechanism part
// has the plain pointers of records 1 and 0.
constexpr SDeclMember _admWheelData[] = {
  MD_MEMBER(CWheelData, wd_hbo, mdByIndex(19)),
  MD_MEMBER(CWheelData, wd_hjoWheel, mdByIndex(20)),
  MD_MEMBER(CWheelData, wd_bDriving, "BOOL"),
  MD_MEMBER(CWheelData, wd_bSteering, "BOOL"),
  MD_MEMBER(CWheelData, wd_bInvertSteering, "BOOL"),
  MD_MEMBER(CWheelData, wd_fRadius, "FLOAT"),
  MD_MEMBER(CWheelData, wd_fDrivingAngularVelocity, "FLOAT"),
  MD_MEMBER(CWheelData, wd_fSteeringLimitLo, "FLOAT"),
  MD_MEMBER(CWheelData, wd_fSteeringLimitHi, "FLOAT"),
  MD_MEMBER(CWheelData, wd_fCurrentSteeringLimitDeg, "FLOAT"),
  MD_MEMBER(CWheelData, wd_fI, "FLOAT"),
};
constexpr SDeclMember _admJointTemplate[] = {
  MD_MEMBER(CJointTemplate, jt_qvRelPlacement, "QuatVect").Display("Rel. placement"),
};

// mdByIndex(n) in the tables above means the record numbered n here, and the numbers match the
// positions from 0 to 20. Inserting or renumbering one silently changes the type of every member
// that uses a later index, so a new type record takes the next free number after 20. Several
// members may share one: 8 serves the materials of mechanism, template, part and shape. Pointed-to
// and element types are given by name, so their own records may come later or not be in this
// table.
constexpr SDeclRecord _adrMechanisms[] = {
  mdPointerType(0, "CJoint*", "CJoint"),
  mdPointerType(1, "CBody*", "CBody"),
  mdPointerType(2, "CHull*", "CHull"),
  mdPointerType(3, "CMechanismPartParameters*", "CMechanismPartParameters"),
  mdStaticStackArrayType(4, "CStaticStackArray<CMechanismPart>", "CMechanismPart"),
  mdPointerType(5, "CMechanismMotionHandler*", "CMechanismMotionHandler"),
  mdHandleType(6, "Handle<CMechanism>", "CMechanism"),
  mdPointerType(7, "CModelRenderable*", "CModelRenderable"),
  mdSmartPointerType(8, "Ptr<CMaterialAttributes>", "CMaterialAttributes"),
  mdStaticStackArrayType(9, "CStaticStackArray<UBYTE>", "UBYTE"),
  mdPointerType(10, "CHullTemplate*", "CHullTemplate"),
  mdPointerType(11, "CBodyTemplate*", "CBodyTemplate"),
  mdPointerType(12, "CJointTemplate*", "CJointTemplate"),
  mdStaticArrayType(13, "CStaticArray<CMechanismShapeTemplate>", "CMechanismShapeTemplate"),
  mdStaticArrayType(14, "CStaticArray<CMechanismPartTemplate>", "CMechanismPartTemplate"),
  mdDynamicContainerType(15, "CDynamicContainer<CMechanismTemplate>", "CMechanismTemplate"),
  mdPointerType(16, "CEditMechanismTemplateHolder*", "CEditMechanismTemplateHolder"),
  mdStaticStackArrayType(17, "CStaticStackArray<FLOAT>", "FLOAT"),
  mdPointerType(18, "CMechanismPartTemplate*", "CMechanismPartTemplate"),
  mdHandleType(19, "Handle<CBody>", "CBody"),
  mdHandleType(20, "Handle<CJoint>", "CJoint"),
  mdStruct<CMechanismPart>("CMechanismPart").Members(_admMechanismPart),
  mdStruct<CMechanism>("CMechanism").Members(_admMechanism),
  mdStruct<CJointTemplate>("CJointTemplate").Base("CObject").Members(_admJointTemplate),
  mdStruct<CMechanismShapeTemplate>("CMechanismShapeTemplate").Members(_admShapeTemplate),
  mdStruct<CMechanismPartParameters>("CMechanismPartParameters").Base("CObject"),
  mdStruct<CMechanismPartParametersWheel>("CMechanismPartParametersWheel").Base("CMechanismPartParameters")
    .Members(_admWheelParameters),
  mdStruct<CMechanismPartTemplate>("CMechanismPartTemplate").Members(_admPartTemplate),
  mdStruct<CMechanismTemplate>("CMechanismTemplate").Base("CObject").Members(_admTemplate),
  mdStruct<CMechanismTemplateHolder>("CMechanismTemplateHolder").Base("CResource").Members(_admTemplateHolder),
  mdStruct<CMechanismPartMassProperties>("CMechanismPartMassProperties").Members(_admMassProperties),
  mdStruct<CWheelData>("CWheelData").Base("CObject").Members(_admWheelData),
  mdStruct<CEditMechanismTemplateHolder>("CEditMechanismTemplateHolder").Base("CObject"),
};

}  // namespace

// The table has internal linkage, so this has to stay in the same source file and below it.
MD_DECLARE_BLOCK("Engine", "Physics/Mechanisms", _adrMechanisms);
