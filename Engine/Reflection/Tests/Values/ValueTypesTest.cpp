// The math types and Time as the reflection declares them with the core.
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareProcess.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Math/Color4f.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace {

std::string MemberNames(const CDataType_Struct *pdts) {
  std::string str;
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    if (i > 0) str += " ";
    const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
    str += stm.stm_idName.GetName();
    str += ":" + std::string(stm.stm_dtlType.dtl_idName.GetName()) + "@" + std::to_string(stm.stm_slOffset);
  }
  return str;
}

TEST(ValueTypes, MathTypesAndTimeAreFoundByName) {
  rttDeclareCore();
  const struct {
    const char *strName;
    SLONG slSize;
    INDEX ctMembers;
  } aCases[] = {
    {"Vector2f", 8, 2},   {"Vector2l", 8, 2},   {"Vector3f", 12, 3},  {"Vector4f", 16, 4},
    {"Vector4l", 16, 4},  {"Matrix33f", 36, 9}, {"Matrix34f", 48, 12}, {"Matrix44f", 64, 16},
    {"Quaternion4f", 16, 4}, {"QuatVect", 28, 2}, {"Box1f", 8, 2},   {"Box2f", 16, 4},
    {"Box2l", 16, 4},     {"Box3f", 24, 6},     {"OBox3f", 60, 2},    {"Plane4f", 16, 4},
    {"Ray3f", 24, 2},     {"Color3f", 12, 3},   {"Color4f", 16, 4},   {"Time", 8, 1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    CDataType *pdt = mdFindDataTypeByName(c.strName);
    ASSERT_NE(pdt, nullptr);
    ASSERT_EQ(pdt->dt_slKind, DTK_STRUCT);
    EXPECT_EQ(pdt->dt_slSize, c.slSize);
    EXPECT_EQ(static_cast<CDataType_Struct *>(pdt)->dtst_ctMembers, c.ctMembers);
    // Plain records: their members fill them, so values copy byte for byte.
    EXPECT_TRUE(mdCheckDataType(SDataTypeLink(c.strName), "<test>"));
    EXPECT_TRUE(pdt->IsPlain());
  }
  // Under the member names and in the storage order the types have.
  EXPECT_EQ(MemberNames(static_cast<CDataType_Struct *>(mdFindDataTypeByName("QuatVect"))),
            "q:Quaternion4f@0 v:Vector3f@16");
  EXPECT_EQ(MemberNames(static_cast<CDataType_Struct *>(mdFindDataTypeByName("Box3f"))),
            "x0:FLOAT@0 y0:FLOAT@4 z0:FLOAT@8 x1:FLOAT@12 y1:FLOAT@16 z1:FLOAT@20");
  EXPECT_EQ(MemberNames(static_cast<CDataType_Struct *>(mdFindDataTypeByName("Time"))), "value:SQUAD@0");
  // The C++ types know their data types.
  EXPECT_EQ(mdTypeOf<Quaternion>(), mdFindDataTypeByName("Quaternion4f"));
  EXPECT_EQ(mdTypeOf<Time>(), mdFindDataTypeByName("Time"));
  // Declared once: the record found by name is the one with the colour
  // operations (packed colours read into it).
  EXPECT_EQ(mdTypeOf<Color4f>(), mdFindDataTypeByName("Color4f"));
  EXPECT_NE(static_cast<CDataType_Struct *>(mdFindDataTypeByName("Color4f"))->dtst_ulDeclaredOperationBits & DTOB_READ,
            0u);
  EXPECT_EQ(mdFindDataTypeByName("Quaternion"), nullptr);
}

}  // namespace
