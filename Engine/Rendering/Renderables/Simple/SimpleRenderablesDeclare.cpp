// The reflection of the rope, cloth, cube, primitive, pie-slice and joint
// renderables.
#include "Engine/Rendering/Renderables/Simple/ClothRenderable.h"
#include "Engine/Rendering/Renderables/Simple/CubeRenderable.h"
#include "Engine/Rendering/Renderables/Simple/JointRenderable.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/Simple/RopeRenderable.h"
#include "Engine/Physics/SoftBodies/ClothSoftBody.h"
#include "Engine/Physics/SoftBodies/RopeSoftBody.h"
#include "Engine/Physics/Joints/JointTemplate.h"
#include "Engine/Reflection/Declare/Declare.h"

// Each override names its own class, so a call through a CRenderable pointer yields the descriptor
// of the real object's type. A class derived from one of these would report its base's descriptor
// until it has an override too.
CDataType *CRopeRenderable::mdGetDataType(void) const { return mdTypeOf<CRopeRenderable>(); }
CDataType *CClothRenderable::mdGetDataType(void) const { return mdTypeOf<CClothRenderable>(); }
CDataType *CCubeRenderable::mdGetDataType(void) const { return mdTypeOf<CCubeRenderable>(); }
CDataType *CPrimitiveRenderable::mdGetDataType(void) const { return mdTypeOf<CPrimitiveRenderable>(); }
CDataType *CPieSliceRenderable::mdGetDataType(void) const { return mdTypeOf<CPieSliceRenderable>(); }
CDataType *CJointRenderable::mdGetDataType(void) const { return mdTypeOf<CJointRenderable>(); }

namespace {
// A member's type is given as text or, through mdByIndex, as the number of a record in
// _adrSimpleRenderables: 0 is the smart pointer to the shader preset, 1 the plain pointer to the
// rope body. Renumbering a record means changing its users here.
constexpr SDeclMember _admRope[] = {
  MD_MEMBER(CRopeRenderable, rr_fRopeLength, "FLOAT"),
  MD_MEMBER(CRopeRenderable, rr_bRenderBoundingBox, "BOOL"),
  MD_MEMBER(CRopeRenderable, rr_bRenderNodes, "BOOL"),
  MD_MEMBER(CRopeRenderable, rr_pspShaderPreset, mdByIndex(0)),
  MD_MEMBER(CRopeRenderable, rr_bOpaque, "BOOL"),
  MD_MEMBER(CRopeRenderable, rr_prsb, mdByIndex(1)),
};
// Record 0 serves the rope's and the cloth's preset alike; the cloth body pointer has its own
// record, 2. The type texts are written by hand, so a member whose C++ type changes needs its text
// changed with it.
constexpr SDeclMember _admCloth[] = {
  MD_MEMBER(CClothRenderable, cr_fClothWidth, "FLOAT"),
  MD_MEMBER(CClothRenderable, cr_fClothHeight, "FLOAT"),
  MD_MEMBER(CClothRenderable, cr_ctNodesWidth, "INDEX"),
  MD_MEMBER(CClothRenderable, cr_bRenderNodes, "BOOL"),
  MD_MEMBER(CClothRenderable, cr_bRenderConstraints, "BOOL"),
  MD_MEMBER(CClothRenderable, cr_pspShaderPreset, mdByIndex(0)),
  MD_MEMBER(CClothRenderable, cr_bOpaque, "BOOL"),
  MD_MEMBER(CClothRenderable, cr_pcsb, mdByIndex(2)),
};
// The six textures have the same type and so refer to the same record, 3.
constexpr SDeclMember _admCube[] = {
  MD_MEMBER(CCubeRenderable, re_fSize, "FLOAT"),
  MD_MEMBER(CCubeRenderable, re_fBelowHorizon, "FLOAT"),
  MD_MEMBER(CCubeRenderable, re_vcolModulate, "Color3f"),
  MD_MEMBER(CCubeRenderable, re_vcolRenModulate, "Color3f"),
  MD_MEMBER(CCubeRenderable, re_fGIInfluenceLimit, "FLOAT"),
  MD_MEMBER(CCubeRenderable, re_ptxN, mdByIndex(3)),
  MD_MEMBER(CCubeRenderable, re_ptxW, mdByIndex(3)),
  MD_MEMBER(CCubeRenderable, re_ptxS, mdByIndex(3)),
  MD_MEMBER(CCubeRenderable, re_ptxE, mdByIndex(3)),
  MD_MEMBER(CCubeRenderable, re_ptxF, mdByIndex(3)),
  MD_MEMBER(CCubeRenderable, re_ptxC, mdByIndex(3)),
};
constexpr SDeclMember _admPrimitive[] = {
  MD_MEMBER(CPrimitiveRenderable, re_pdPrimitive, "CPrimitiveDesc"),
  MD_MEMBER(CPrimitiveRenderable, re_colColor, "COLOR"),
  MD_MEMBER(CPrimitiveRenderable, re_bDoubleSided, "BOOL"),
  MD_MEMBER(CPrimitiveRenderable, re_strCustomVisSectors, "CString"),
};
// The angles are reflected as they are stored, in degrees; the conversion to radians happens in
// Render.
constexpr SDeclMember _admPieSlice[] = {
  MD_MEMBER(CPieSliceRenderable, re_fRMin, "FLOAT"),
  MD_MEMBER(CPieSliceRenderable, re_fRMax, "FLOAT"),
  MD_MEMBER(CPieSliceRenderable, re_fStartAngle, "FLOAT"),
  MD_MEMBER(CPieSliceRenderable, re_fEndAngle, "FLOAT"),
  MD_MEMBER(CPieSliceRenderable, re_fHeight, "FLOAT"),
  MD_MEMBER(CPieSliceRenderable, re_colColor, "COLOR"),
};
// This member is flagged as owned and as not saved. The soft body pointers of the rope and the
// cloth carry no flags; the rope's belongs to its owner.
constexpr SDeclMember _admJoint[] = {
  MD_MEMBER(CJointRenderable, jr_pjtJointToRender, mdByIndex(4)).Flags(MDF_OWNS | MDF_NOTSAVED),
};
// Each list repeats the parameters of one setter by type and name, and is tied to it by its
// MD_METHOD record below.
constexpr SDeclArgument _adaSetShape[] = {{"CPrimitiveDesc", "pd"}};
constexpr SDeclArgument _adaSetColor[] = {{"COLOR", "col"}};
constexpr SDeclArgument _adaSetDrawFlag[] = {{"BOOL", "bDoubleSided"}};
constexpr SDeclTypeLink _adtlPrimitiveMethods[] = {mdByIndex(5), mdByIndex(6), mdByIndex(7)};

// Records 0 to 7 carry a number because the tables above refer to them; the six class records have
// a name instead. A new numbered record needs a number not yet taken in this array, or the links
// to it become ambiguous.
constexpr SDeclRecord _adrSimpleRenderables[] = {
  mdSmartPointerType(0, "Ptr<CShaderPreset>", "CShaderPreset"),
  mdPointerType(1, "CRopeSoftBody*", "CRopeSoftBody"),
  mdPointerType(2, "CClothSoftBody*", "CClothSoftBody"),
  mdSmartPointerType(3, "Ptr<CTexture>", "CTexture"),
  mdPointerType(4, "CJointTemplate*", "CJointTemplate"),
  MD_METHOD(5, CPrimitiveRenderable, SetShape, "void", _adaSetShape),
  MD_METHOD(6, CPrimitiveRenderable, SetColor, "void", _adaSetColor),
  MD_METHOD(7, CPrimitiveRenderable, SetDrawFlag, "void", _adaSetDrawFlag),
  mdStruct<CRopeRenderable>("CRopeRenderable").Base("CRenderable").Members(_admRope),
  mdStruct<CClothRenderable>("CClothRenderable").Base("CRenderable").Members(_admCloth),
  mdStruct<CCubeRenderable>("CCubeRenderable").Base("CRenderable").Members(_admCube),
  mdStruct<CPrimitiveRenderable>("CPrimitiveRenderable").Base("CRenderable").Members(_admPrimitive)
    .Methods(_adtlPrimitiveMethods),
  mdStruct<CPieSliceRenderable>("CPieSliceRenderable").Base("CRenderable").Members(_admPieSlice),
  mdStruct<CJointRenderable>("CJointRenderable").Base("CRenderable").Members(_admJoint),
};
}  // namespace
// The tables leave the anonymous namespace here, registered together as a single block.
MD_DECLARE_BLOCK("Engine", "Rendering/SimpleRenderables", _adrSimpleRenderables);
