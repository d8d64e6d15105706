// The kinds of debug objects as reflected types: each object is charged to
// its kind, and the kinds without an accessor (circles, matrices) are made
// by class name. They have no reflected members.
#include "Debug/Objects/DebugValues.h"
#include "Engine/Reflection/Declare/Declare.h"

// The template argument repeats the class before the double colon, and the two must agree. The
// return type is CDataType * in all of these definitions, so a line copied for a new kind with the
// old argument left in still compiles, but it reports the type of the other class.
CDataType *CDebugObject::mdGetDataType(void) const { return mdTypeOf<CDebugObject>(); }
CDataType *CDebugViewPoint::mdGetDataType(void) const { return mdTypeOf<CDebugViewPoint>(); }
CDataType *CDebugViewLine::mdGetDataType(void) const { return mdTypeOf<CDebugViewLine>(); }
CDataType *CDebugViewPointVector::mdGetDataType(void) const { return mdTypeOf<CDebugViewPointVector>(); }
CDataType *CDebugViewQuatVect::mdGetDataType(void) const { return mdTypeOf<CDebugViewQuatVect>(); }
CDataType *CDebugViewMatrix::mdGetDataType(void) const { return mdTypeOf<CDebugViewMatrix>(); }
CDataType *CDebugViewCircle::mdGetDataType(void) const { return mdTypeOf<CDebugViewCircle>(); }
CDataType *CDebugViewBoundingBox::mdGetDataType(void) const { return mdTypeOf<CDebugViewBoundingBox>(); }
CDataType *CDebugViewPlane::mdGetDataType(void) const { return mdTypeOf<CDebugViewPlane>(); }
CDataType *CDebugViewAngle::mdGetDataType(void) const { return mdTypeOf<CDebugViewAngle>(); }
// The two angle kinds report types of their own instead of sharing that of CDebugViewAngle, so a
// heading slice and a pitch slice stay distinguishable by type although they inherit the same
// fields.
CDataType *CDebugViewAngleH::mdGetDataType(void) const { return mdTypeOf<CDebugViewAngleH>(); }
CDataType *CDebugViewAngleP::mdGetDataType(void) const { return mdTypeOf<CDebugViewAngleP>(); }
CDataType *CDebugViewEntityPath::mdGetDataType(void) const { return mdTypeOf<CDebugViewEntityPath>(); }
CDataType *CDebugString::mdGetDataType(void) const { return mdTypeOf<CDebugString>(); }
CDataType *CDebugIndex::mdGetDataType(void) const { return mdTypeOf<CDebugIndex>(); }
CDataType *CDebugBool::mdGetDataType(void) const { return mdTypeOf<CDebugBool>(); }
CDataType *CDebugFloat::mdGetDataType(void) const { return mdTypeOf<CDebugFloat>(); }
CDataType *CDebugVector3f::mdGetDataType(void) const { return mdTypeOf<CDebugVector3f>(); }
CDataType *CDebugAngle::mdGetDataType(void) const { return mdTypeOf<CDebugAngle>(); }
CDataType *CDebugAngle3f::mdGetDataType(void) const { return mdTypeOf<CDebugAngle3f>(); }
CDataType *CDebugQuatVect::mdGetDataType(void) const { return mdTypeOf<CDebugQuatVect>(); }

namespace {
// One record for each class defined above, pairing the C++ type with the name it is known by. The
// base is given as text and has to follow the inheritance in the class declarations:
// CDebugViewAngleH and CDebugViewAngleP name CDebugViewAngle, the other derived kinds name
// CDebugObject, and CDebugObject itself names none. A new kind needs a record here as well as its
// mdGetDataType. The table is constexpr, so it is a compile-time constant and does not depend on
// the order in which static objects are constructed.
constexpr SDeclRecord _adrDebugObjectKinds[] = {
  mdStruct<CDebugObject>("CDebugObject"),
  mdStruct<CDebugViewPoint>("CDebugViewPoint").Base("CDebugObject"),
  mdStruct<CDebugViewLine>("CDebugViewLine").Base("CDebugObject"),
  mdStruct<CDebugViewPointVector>("CDebugViewPointVector").Base("CDebugObject"),
  mdStruct<CDebugViewQuatVect>("CDebugViewQuatVect").Base("CDebugObject"),
  mdStruct<CDebugViewMatrix>("CDebugViewMatrix").Base("CDebugObject"),
  mdStruct<CDebugViewCircle>("CDebugViewCircle").Base("CDebugObject"),
  mdStruct<CDebugViewBoundingBox>("CDebugViewBoundingBox").Base("CDebugObject"),
  mdStruct<CDebugViewPlane>("CDebugViewPlane").Base("CDebugObject"),
  mdStruct<CDebugViewAngle>("CDebugViewAngle").Base("CDebugObject"),
  mdStruct<CDebugViewAngleH>("CDebugViewAngleH").Base("CDebugViewAngle"),
  mdStruct<CDebugViewAngleP>("CDebugViewAngleP").Base("CDebugViewAngle"),
  mdStruct<CDebugViewEntityPath>("CDebugViewEntityPath").Base("CDebugObject"),
  mdStruct<CDebugString>("CDebugString").Base("CDebugObject"),
  mdStruct<CDebugIndex>("CDebugIndex").Base("CDebugObject"),
  mdStruct<CDebugBool>("CDebugBool").Base("CDebugObject"),
  mdStruct<CDebugFloat>("CDebugFloat").Base("CDebugObject"),
  mdStruct<CDebugVector3f>("CDebugVector3f").Base("CDebugObject"),
  mdStruct<CDebugAngle>("CDebugAngle").Base("CDebugObject"),
  mdStruct<CDebugAngle3f>("CDebugAngle3f").Base("CDebugObject"),
  mdStruct<CDebugQuatVect>("CDebugQuatVect").Base("CDebugObject"),
};
}  // namespace
// The table has internal linkage through the unnamed namespace, so the block that hands it over
// has to stand in the same source file.
MD_DECLARE_BLOCK("Engine", "Debug/Objects/DebugObjectKinds", _adrDebugObjectKinds);
