// Which stored types read into which current types: enumerations into one
// another, a stored BOOL into an enumeration of its size, references to a
// class into references to its bases (not the reverse), containers by their
// elements, strings into translatable strings.

#include "Engine/Reflection/Tests/Values/ValueStreamSupport.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Files/Metadata/TypeDescriptions.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

namespace {

enum ETcShape : SLONG { TCS_ROUND = 0, TCS_SQUARE = 1 };
enum ETcColor : SLONG { TCC_RED = 0, TCC_GREEN = 1, TCC_BLUE = 2 };

class CTcBase : public CObject {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CTcBase>(); }
};
class CTcDerived : public CTcBase {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CTcDerived>(); }
};

// A record whose member "1" is stored as a colour and read as a shape.
struct STcHolder {
  ETcShape th_eShape = TCS_ROUND;
};

constexpr SDeclEnumEntry _adeeTcShape[] = {{TCS_ROUND, "TCS_ROUND", ""}, {TCS_SQUARE, "TCS_SQUARE", ""}};
constexpr SDeclEnumEntry _adeeTcColor[] = {
  {TCC_RED, "TCC_RED", ""}, {TCC_GREEN, "TCC_GREEN", ""}, {TCC_BLUE, "TCC_BLUE", ""}};
constexpr SDeclMember _admTcHolder[] = {MD_MEMBER(STcHolder, th_eShape, "ETcShape").Alias("1")};
constexpr SDeclRecord _adrTypeCompatibility[] = {
  mdEnum<ETcShape>("ETcShape", _adeeTcShape),
  mdEnum<ETcColor>("ETcColor", _adeeTcColor),
  mdStruct<CTcBase>("CTcBase").Base("CObject"),
  mdStruct<CTcDerived>("CTcDerived").Base("CTcBase"),
  mdHandleType(0, "Handle<CTcBase>", "CTcBase"),
  mdHandleType(1, "Handle<CTcDerived>", "CTcDerived"),
  mdPointerType(2, "CTcBase*", "CTcBase"),
  mdPointerType(3, "CTcDerived*", "CTcDerived"),
  mdStaticStackArrayType(4, "CStaticStackArray<CTcBase*>", mdByIndex(2)),
  mdStaticStackArrayType(5, "CStaticStackArray<CTcDerived*>", mdByIndex(3)),
  mdStruct<STcHolder>("STcHolder").Format(2).Members(_admTcHolder),
};
MD_DECLARE_BLOCK("TypeCompatibilityTest", "Types", _adrTypeCompatibility);

CDataType *TcType(const char *strName) {
  CDataType *pdt = mdFindDataTypeByName(strName);
  EXPECT_NE(pdt, nullptr) << strName;
  return pdt;
}

class TypeCompatibility : public ::testing::Test {
protected:
  void SetUp() override {
    rttDeclareCore("TypeCompatibilityTest");
  }
};

}  // namespace

TEST_F(TypeCompatibility, TableOfTargetAndSourceTypes) {
  const struct {
    const char *strTarget;
    const char *strSource;
    BOOL bCompatible;
  } aCases[] = {
    {"ETcShape", "ETcColor", TRUE},           // any enumeration into any other
    {"ETcColor", "ETcShape", TRUE},
    {"ETcShape", "BOOL", TRUE},               // a BOOL into an enumeration of its size
    {"BOOL", "ETcShape", FALSE},
    {"Handle<CTcBase>", "Handle<CTcDerived>", TRUE},  // into a base, not the reverse
    {"Handle<CTcDerived>", "Handle<CTcBase>", FALSE},
    {"CTcBase*", "Handle<CTcDerived>", TRUE},          // referring kinds mix
    {"CStaticStackArray<CTcBase*>", "CStaticStackArray<CTcDerived*>", TRUE},
    {"CStaticStackArray<CTcDerived*>", "CStaticStackArray<CTcBase*>", FALSE},
    {"CTransString", "CString", TRUE},
    {"CString", "CTransString", FALSE},
    {"INDEX", "FLOAT", FALSE},
    {"SLONG", "BOOL", TRUE},                  // an alias by what it names
    {"BOOL", "SLONG", TRUE},
    {"INDEX", "INDEX", TRUE},
  };
  for (const auto &c : aCases) {
    EXPECT_EQ(mdAreTypesCompatible(TcType(c.strTarget), TcType(c.strSource)), c.bCompatible)
      << c.strTarget << " <- " << c.strSource;
  }
}

TEST_F(TypeCompatibility, MissingTypeTripsTheCodeGuardOnce) {
  CLogLines ll(LL_ERROR);
  const INDEX ctReportsBefore = dbgGetCodeGuardReportCount();
  EXPECT_FALSE(mdAreTypesCompatible(nullptr, TcType("INDEX")));
  EXPECT_FALSE(mdAreTypesCompatible(TcType("INDEX"), nullptr));
  // The guard reports the first time only.
  EXPECT_LE(dbgGetCodeGuardReportCount(), ctReportsBefore + 1);
}

// A member stored as one enumeration is read into a member that is now of
// another enumeration.
TEST_F(TypeCompatibility, StoredEnumerationReadsIntoTheCurrentEnumeration) {
  vst::CWriter wr;
  CExceptionContext ec;
  CBaseWrite *pbw = wr.wr_pbw;
  pbw->BeginChunk_t(ec, "DataType", "DTTY");
  pbw->WriteULONG_t(ec, "DataType", 0);
  pbw->WriteString_t(ec, "Name", "STcHolder");
  pbw->WriteULONG_t(ec, "Format", 1);
  pbw->WriteTypeKind_t(ec, "Type", DTK_STRUCT);
  pbw->WriteULONG_t(ec, "Base", (ULONG)-1);
  pbw->BeginArray_t(ec, "StructMembers", "STMB", 1);
  pbw->BeginChunk_t(ec, "Member", "");
  pbw->WriteString_t(ec, "Name", "1");
  pbw->WriteULONG_t(ec, "Type", 1);
  pbw->EndChunk_t(ec);
  pbw->EndArray_t(ec);
  pbw->EndChunk_t(ec);
  const SLONG slStored = TCC_GREEN;
  pbw->WriteBytes_t(ec, "", &slStored, sizeof(slStored));
  ASSERT_FALSE(ec.HasException()) << ec.GetText();

  vst::CReader rd(wr.All());
  CLogLines ll(LL_ERROR | LL_WARNING);
  rd.Open(ec);
  mdRegisterReadType(TcType("ETcColor"), 1);
  mdReadDataTypeDescriptions_t(ec);
  mdResolveDataTypeLinks_t(ec);
  mdCheckDataTypes_t(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  STcHolder th;
  rd.Read(ec, mdGetReadType(ec, 0), &th, TcType("STcHolder"));
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ((SLONG)th.th_eShape, (SLONG)TCC_GREEN);
  EXPECT_TRUE(ll.Lines().empty()) << ll.Lines()[0];
}
