// Type descriptions in metadata files: written and read back they link to
// the current declarations; changed layouts convert, or fail when their
// format was not raised; hostile descriptions fail cleanly.

#include "Engine/Reflection/Tests/Values/ValueStreamSupport.h"
#include "Engine/Files/Metadata/TypeDescriptions.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include <gtest/gtest.h>
#include <functional>
#include "Engine/Base/Tests/LogLines.h"
#include <cstring>

namespace {

struct STdPoint {
  INDEX pt_iX = 0;
  INDEX pt_iY = 0;
};
struct STdRecord {
  INDEX rc_iFirst = 0;
  INDEX rc_iAdded = 77;   // added in format 2
  CString rc_strName;
};

constexpr SDeclMember _admTdPoint[] = {
  MD_MEMBER(STdPoint, pt_iX, "INDEX").Alias("1"),
  MD_MEMBER(STdPoint, pt_iY, "INDEX").Alias("2"),
};
constexpr SDeclMember _admTdRecord[] = {
  MD_MEMBER(STdRecord, rc_iFirst, "INDEX").Alias("1"),
  MD_MEMBER(STdRecord, rc_iAdded, "INDEX").Alias("2"),
  MD_MEMBER(STdRecord, rc_strName, "CString").Alias("3"),
};
constexpr SLONG _aslFour[] = {4};
constexpr SDeclRecord _adrTypeDescriptions[] = {
  mdStruct<STdPoint>("STdPoint").Format(3).Members(_admTdPoint),
  mdStruct<STdRecord>("STdRecord").Format(2).FormerName("STdOldRecord").Members(_admTdRecord),
  mdArrayType(0, "STdPoint[4]", "STdPoint", 8, _aslFour),
};
MD_DECLARE_BLOCK("TypeDescriptionTest", "Types", _adrTypeDescriptions);

CDataType *Find(const char *strName) { return mdFindDataTypeByName(strName); }

// One stored struct member: its name and the type index of its type.
struct SMember {
  const char *m_strName;
  ULONG m_ulType;
};

class TypeDescription : public ::testing::Test {
protected:
  void SetUp() override {
    mdDeclareBuiltinTypes();
    if (modFindModule("TypeDescriptionTest") == nullptr) mdDeclareModule("TypeDescriptionTest");
    // Checking finds which declarations are plain.
    mdCheckDataType(SDataTypeLink("STdPoint[4]"), "<root>");
    mdCheckDataType(SDataTypeLink("STdRecord"), "<root>");
  }
  // The opening of a description written by hand: chunk, index, name, format
  // and kind.
  static void BeginDescription(CBaseWrite *pbw, ULONG ulIndex, const char *strName, ULONG ulFormat, INDEX iKind) {
    CExceptionContext ec;
    pbw->BeginChunk_t(ec, "DataType", "DTTY");
    pbw->WriteULONG_t(ec, "DataType", ulIndex);
    pbw->WriteString_t(ec, "Name", strName);
    pbw->WriteULONG_t(ec, "Format", ulFormat);
    pbw->WriteTypeKind_t(ec, "Type", iKind);
  }
  // Writes a struct description by hand, as an older program would have.
  static void WriteStruct(CBaseWrite *pbw, ULONG ulIndex, const char *strName, ULONG ulFormat,
                          std::initializer_list<SMember> am, ULONG ulCount = (ULONG)-1) {
    CExceptionContext ec;
    BeginDescription(pbw, ulIndex, strName, ulFormat, DTK_STRUCT);
    pbw->WriteULONG_t(ec, "Base", (ULONG)-1);
    pbw->BeginArray_t(ec, "StructMembers", "STMB", ulCount != (ULONG)-1 ? (INDEX)ulCount : (INDEX)am.size());
    for (const SMember &m : am) {
      pbw->BeginChunk_t(ec, "Member", "");
      pbw->WriteString_t(ec, "Name", m.m_strName);
      pbw->WriteULONG_t(ec, "Type", m.m_ulType);
      pbw->EndChunk_t(ec);
    }
    pbw->EndArray_t(ec);
    pbw->EndChunk_t(ec);
  }
  // Reads ctDescribed descriptions after registering the external types,
  // then resolves and checks them.
  static void ReadAll(CExceptionContext &ec, vst::CReader &rd, INDEX ctDescribed,
                      std::initializer_list<std::pair<INDEX, CDataType *>> aExternal) {
    rd.Open(ec);
    for (const auto &ext : aExternal) mdRegisterReadType(ext.second, ext.first);
    for (INDEX i = 0; i < ctDescribed && !ec.HasException(); i++) mdReadDataTypeDescriptions_t(ec);
    mdResolveDataTypeLinks_t(ec);
    mdCheckDataTypes_t(ec);
  }
};

TEST_F(TypeDescription, WrittenDescriptionsLinkToTheirTypesAndKeepIdenticalLayout) {
  vst::CWriter wr;
  CExceptionContext ec;
  CDataType *pdtArray = Find("STdPoint[4]");
  ASSERT_NE(pdtArray, nullptr);
  wr.wr_pogc->RegisterType(pdtArray, TRUE);
  wr.wr_pogc->RegisterType(Find("STdPoint"), TRUE);
  wr.wr_pogc->RegisterType(Find("STdRecord"), TRUE);
  for (INDEX i = 0; i < 3; i++) mdWriteDataTypeDescriptions_t(ec, wr.wr_pogc->ogc_aogtTypes[i].ogt_pdt, wr.wr_pogc);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The members' types were listed as they were met: INDEX, CString.
  ASSERT_EQ(wr.wr_pogc->ogc_aogtTypes.Count(), 5);
  CDataType *pdtIndexed = wr.wr_pogc->ogc_aogtTypes[3].ogt_pdt;
  CDataType *pdtString = wr.wr_pogc->ogc_aogtTypes[4].ogt_pdt;

  vst::CReader rd(wr.All());
  ReadAll(ec, rd, 3, {{3, pdtIndexed}, {4, pdtString}});
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  CDataType *pdtPoint = mdGetReadType(ec, 1);
  CDataType *pdtRecord = mdGetReadType(ec, 2);
  ASSERT_NE(pdtPoint, nullptr);
  ASSERT_NE(pdtRecord, nullptr);
  EXPECT_TRUE(pdtPoint->dt_ulFlags & DTF_FROMFILE);
  EXPECT_EQ(pdtPoint->dt_pdtTwin, Find("STdPoint"));
  EXPECT_EQ(Find("STdPoint")->dt_pdtTwin, pdtPoint);
  EXPECT_TRUE(pdtPoint->dt_ulFlags & DTF_PLAIN);
  // The record is stored under its alias name and matched through it.
  EXPECT_STREQ(pdtRecord->GetNameText(), "STdRecord");
  EXPECT_EQ(pdtRecord->dt_pdtTwin, Find("STdRecord"));
  EXPECT_FALSE(pdtRecord->dt_ulFlags & DTF_PLAIN);
  CDataType_Struct *pdtsPoint = static_cast<CDataType_Struct *>(pdtPoint);
  ASSERT_EQ(pdtsPoint->dtst_ctMembers, 2);
  EXPECT_STREQ(pdtsPoint->dtst_astmMembers[0].stm_idName.GetName(), "1");
  EXPECT_EQ(pdtsPoint->dtst_astmMembers[1].stm_pstmTwin, &static_cast<CDataType_Struct *>(Find("STdPoint"))->dtst_astmMembers[1]);
  // An array of the current format version inherits the element's bit.
  CDataType *pdtStoredArray = mdGetReadType(ec, 0);
  EXPECT_TRUE(pdtStoredArray->dt_ulFlags & DTF_PLAIN);

  // Ending the file deletes the descriptions and unlinks the current types.
  mdCloseReader();
  EXPECT_EQ(Find("STdPoint")->dt_pdtTwin, Find("STdPoint"));
  EXPECT_EQ(Find("STdPoint")->dt_iFileIndex, -1);
}

TEST_F(TypeDescription, OlderFormatReadsIntoTheCurrentDeclaration) {
  // Format 1 of the record: member "1" and a member "9" that is gone; the
  // member "2" came later.
  vst::CWriter wr;
  WriteStruct(wr.wr_pbw, 0, "STdRecord", 1, {{"1", 1}, {"9", 1}});
  CExceptionContext ec;
  const INDEX aiValues[] = {5, 6};
  wr.wr_pbw->WriteBytes_t(ec, "", aiValues, sizeof(aiValues));
  vst::CReader rd(wr.All());
  CLogLines ll(LL_ERROR | LL_WARNING);
  ReadAll(ec, rd, 1, {{1, Find("INDEX")}});
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_TRUE(ll.Lines().empty());
  // While the file is read the class answers the format it was written in.
  EXPECT_EQ(Find("STdRecord")->GetStoredVersion(), 1);
  EXPECT_EQ(mdGetReadType(ec, 0)->GetStoredVersion(), 1);
  EXPECT_EQ(Find("STdPoint")->GetStoredVersion(), 3);
  STdRecord rc;
  rd.Read(ec, mdGetReadType(ec, 0), &rc, Find("STdRecord"));
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(rc.rc_iFirst, 5);
  EXPECT_EQ(rc.rc_iAdded, 77);
  EXPECT_TRUE(rd.AtEnd());
  mdCloseReader();
  EXPECT_EQ(Find("STdRecord")->GetStoredVersion(), 2);
}

TEST_F(TypeDescription, FormatNumbersDecideWhetherAChangeIsAllowed) {
  struct SCase {
    ULONG c_ulFormat;
    const char *c_strError;
  } aCases[] = {
    {3, "Type 'STdPoint', format 3: Format numbering inconsistency, format must be incremented for changed types."},
    {4, "Type 'STdPoint', format 4: Current format is 3, the file was saved by a newer version of the application."},
    {2, ""},
  };
  for (const SCase &c : aCases) {
    SCOPED_TRACE(c.c_ulFormat);
    vst::CWriter wr;
    // Member "2" is gone and a member "7" unknown here came.
    WriteStruct(wr.wr_pbw, 0, "STdPoint", c.c_ulFormat, {{"1", 1}, {"7", 1}});
    vst::CReader rd(wr.All());
    CExceptionContext ec;
    ReadAll(ec, rd, 1, {{1, Find("INDEX")}});
    const std::string strText = ec.GetText();
    if (c.c_strError[0] == 0) {
      EXPECT_EQ(strText, "");
      EXPECT_FALSE(mdGetReadType(ec, 0)->dt_ulFlags & DTF_PLAIN);
    } else {
      EXPECT_NE(strText.find(c.c_strError), std::string::npos) << strText;
      EXPECT_EQ(strText.rfind("<memory stream>", 0), 0u) << strText;
    }
  }
}

TEST_F(TypeDescription, MemberCountLimitAndArraysOfOldFiles) {
  for (ULONG ulCount : {64000UL, 64001UL}) {
    vst::CWriter wr;
    WriteStruct(wr.wr_pbw, 0, "STdUnknownStruct", 1, {}, ulCount);
    CExceptionContext ec;
    // Room for the members, so only the limit decides.
    std::vector<UBYTE> aub = wr.All();
    aub.resize(aub.size() + (size_t)ulCount * 8, 0);
    vst::CReader rd(aub);
    rd.Open(ec);
    mdRegisterReadType(Find("INDEX"), 1);
    mdReadDataTypeDescriptions_t(ec);
    if (ulCount == 64000) {
      EXPECT_FALSE(ec.HasException()) << ec.GetText();
    } else {
      EXPECT_NE(std::string(ec.GetText()).find("Invalid number of members"), std::string::npos) << ec.GetText();
    }
  }

  // An array from a file of format version 5 never has identical layout.
  std::vector<UBYTE> aub = vst::Header(5, FALSE);
  auto String = [&](const char *str) {
    vst::AppendULONG(aub, (ULONG)strlen(str));
    vst::AppendBytes(aub, str, strlen(str));
  };
  vst::Append(aub, {'D', 'T', 'T', 'Y'});
  vst::AppendULONG(aub, 0);
  String("STdPoint[4]");
  vst::AppendULONG(aub, 1);
  vst::AppendULONG(aub, DTK_ARRAY);
  vst::AppendULONG(aub, 1);  // "Of": STdPoint, external
  vst::Append(aub, {'A', 'D', 'I', 'M'});
  vst::AppendULONG(aub, 1);
  vst::AppendULONG(aub, 4);
  vst::CReader rd(aub);
  CExceptionContext ec;
  ReadAll(ec, rd, 1, {{1, Find("STdPoint")}});
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_FALSE(mdGetReadType(ec, 0)->dt_ulFlags & DTF_PLAIN);
}

TEST_F(TypeDescription, HostileDescriptionsFailCleanly) {
  const struct {
    std::function<void(CBaseWrite *)> c_pfWrite;
    const char *c_strError;
  } aCases[] = {
    // A struct that holds itself by value, directly and through another.
    {[](CBaseWrite *pbw) { WriteStruct(pbw, 0, "SLoop", 1, {{"a", 0}}); }, "Invalid recursive data type SLoop"},
    {[](CBaseWrite *pbw) {
       WriteStruct(pbw, 0, "SLoopA", 1, {{"a", 1}});
       WriteStruct(pbw, 1, "SLoopB", 1, {{"b", 0}});
     }, "Invalid recursive data type"},
    // A member type index outside the table.
    {[](CBaseWrite *pbw) { WriteStruct(pbw, 0, "SFar", 1, {{"a", 1000}}); }, "Type index out of bounds. (1000/"},
    // Another kind under the name of a program type: linked, it would take
    // that type's operations and sizes and read into the wrong layout.
    {[](CBaseWrite *pbw) {
       CExceptionContext ec;
       BeginDescription(pbw, 0, "STdPoint", 3, DTK_POINTER);
       pbw->WriteULONG_t(ec, "To", 0);
       pbw->EndChunk_t(ec);
     }, "Data type STdPoint is described as another kind than it is."},
    {[](CBaseWrite *pbw) { WriteStruct(pbw, 0, "ULONG", 1, {}); }, "Data type ULONG is described as another kind than it is."},
    // A kind that cannot be described.
    {[](CBaseWrite *pbw) {
       CExceptionContext ec;
       BeginDescription(pbw, 0, "SFunc", 1, DTK_FUNCTION);
       pbw->EndChunk_t(ec);
     }, "Invalid data type kind 9"},
    // Sizes and dimensions that read as negative.
    {[](CBaseWrite *pbw) {
       CExceptionContext ec;
       BeginDescription(pbw, 0, "U", 1, DTK_SIMPLE);
       pbw->WriteULONG_t(ec, "Bytes", 0xFFFF0001UL);
       pbw->WriteULONG_t(ec, "LBE", 1);
       pbw->EndChunk_t(ec);
     }, "Invalid size of data type U"},
    {[](CBaseWrite *pbw) {
       CExceptionContext ec;
       BeginDescription(pbw, 0, "STdPoint[-2]", 1, DTK_ARRAY);
       pbw->WriteULONG_t(ec, "Of", 1);
       pbw->BeginArray_t(ec, "Dimensions", "ADIM", 1);
       pbw->WriteULONG_t(ec, "", (ULONG)-2);
       pbw->EndArray_t(ec);
       pbw->EndChunk_t(ec);
     }, "Invalid size of data type STdPoint[-2]"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.c_strError);
    vst::CWriter wr;
    c.c_pfWrite(wr.wr_pbw);
    vst::CReader rd(wr.All());
    CExceptionContext ec;
    rd.Open(ec);
    while (!ec.HasException() && !rd.AtEnd()) mdReadDataTypeDescriptions_t(ec);
    mdResolveDataTypeLinks_t(ec);
    EXPECT_NE(std::string(ec.GetText()).find(c.c_strError), std::string::npos) << ec.GetText();
  }
}

}  // namespace
