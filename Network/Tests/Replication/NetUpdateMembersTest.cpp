// The members the network update sends: the "sync" ones, bases first, and a
// pointer among them only when it owns its object.

#include "Network/Replication/NetUpdateMembers.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A base and a derived class, described to the reflection with different hints and flags, are put
// through netGetUpdateMembers, and the names it collects are compared in order. The class here is
// only what the pointers point to. Warnings about unsupported pointers are remembered between
// calls, so the fixture clears that memory around each test.
class CNumPart : public CObject {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CNumPart>(); }
};
class CNumBase : public CObject {
public:
  INDEX nb_iBase = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CNumBase>(); }
};
class CNumEntity : public CNumBase {
public:
  INDEX nu_iValue = 0;
  CNumPart *nu_ppOwned = nullptr;
  CNumPart *nu_ppBorrowed = nullptr;
  CNumPart *nu_ppLocal = nullptr;
  FLOAT nu_fPlain = 0.0f;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CNumEntity>(); }
};

constexpr SDeclHint _adhNumSync[] = {{NET_UPDATE_HINT, ""}};
constexpr SDeclMember _admNumBase[] = {
  MD_MEMBER(CNumBase, nb_iBase, "INDEX").Hints(_adhNumSync),
};
// The three pointers have the same C++ type and differ only in this table: one is hinted and
// owned, one hinted but not owned, one not hinted at all. Only the first may be sent, and only the
// second deserves a warning.
constexpr SDeclMember _admNumEntity[] = {
  MD_MEMBER(CNumEntity, nu_iValue, "INDEX").Hints(_adhNumSync),
  MD_MEMBER(CNumEntity, nu_ppOwned, mdByIndex(0)).Flags(MDF_OWNS).Hints(_adhNumSync),
  MD_MEMBER(CNumEntity, nu_ppBorrowed, mdByIndex(0)).Hints(_adhNumSync),
  MD_MEMBER(CNumEntity, nu_ppLocal, mdByIndex(0)),
  MD_MEMBER(CNumEntity, nu_fPlain, "FLOAT"),
};
// The pointer type stands at index 0, which is what mdByIndex(0) in the members above refers to.
constexpr SDeclRecord _adrNetUpdateMembersTest[] = {
  mdPointerType(0, "CNumPart*", "CNumPart"),
  mdStruct<CNumPart>("CNumPart").Base("CObject"),
  mdStruct<CNumBase>("CNumBase").Base("CObject").Members(_admNumBase),
  mdStruct<CNumEntity>("CNumEntity").Base("CNumBase").Members(_admNumEntity),
};

}  // namespace

MD_DECLARE_BLOCK("NetUpdateMembersTest", "NetUpdateMembers", _adrNetUpdateMembersTest);

namespace {

class NetUpdateMembers : public ::testing::Test {
protected:
  void SetUp() override {
    rttDeclareCore("NetUpdateMembersTest");
    // A report left from an earlier run would suppress the warning the test waits for.
    netForgetUpdateMemberReports();
  }
  void TearDown() override { netForgetUpdateMemberReports(); }
  // Keeps the order of collection, so a comparison also checks that base members come first.
  static std::vector<std::string> Names(CDataType *pdt) {
    std::vector<const CDataType_StructMember *> apstm;
    netGetUpdateMembers(pdt, apstm);
    std::vector<std::string> astr;
    for (const CDataType_StructMember *pstm : apstm) astr.push_back(pstm->stm_idName.GetName());
    return astr;
  }
};

}  // namespace

TEST_F(NetUpdateMembers, SyncMembersBasesFirstWithoutPointersThatDoNotOwn) {
  const std::string strMessage =
    "CNumEntity.nu_ppBorrowed uses a pointer that is not owned, and that isn't supported by the network update system.\n";
  // Capturing starts before the first collection, the only one that logs.
  CLogLines ll(LL_WARNING);
  EXPECT_EQ(Names(mdTypeOf<CNumEntity>()), (std::vector<std::string>{"nb_iBase", "nu_iValue", "nu_ppOwned"}));
  EXPECT_EQ(ll.Take(), (std::vector<std::string>{strMessage}));
  // Once per class and member.
  EXPECT_EQ(Names(mdTypeOf<CNumEntity>()).size(), 3u);
  EXPECT_TRUE(ll.Take().empty());
  EXPECT_EQ(Names(mdTypeOf<CNumBase>()), (std::vector<std::string>{"nb_iBase"}));
  // A type without members, a null type and a type that is no struct each give an empty list.
  EXPECT_TRUE(Names(mdTypeOf<CNumPart>()).empty());
  EXPECT_TRUE(Names(nullptr).empty());
  EXPECT_TRUE(Names(mdFindDataTypeByName("INDEX")).empty());
}
