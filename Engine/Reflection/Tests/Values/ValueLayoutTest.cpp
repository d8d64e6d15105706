// Reading values whose layout changed since they were written: the stored
// types are built here as a file's type descriptions would build them,
// written with the old layout, then linked to the program's types.

#include "Engine/Reflection/Tests/Values/ValueStreamSupport.h"
#include "Engine/Reflection/Tests/ReflectionTestSupport.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Math/Color4f.h"
#include <cstddef>
#include <gtest/gtest.h>

namespace {

// Checks that values written with an old layout land correctly in the current one. A test
// registers the current type, builds an unregistered stored type with the old offsets, and passes
// both to WriteAndRead, which writes the old value, links the types and reads the bytes back.
// Members are matched by name through their twins, not by offset. The destination is filled
// beforehand with recognisable numbers, so a member that the stream does not supply can be seen to
// keep its value.
class ValueLayout : public ::testing::Test {
protected:
  // Owned by the fixture: Stored adds to it and TearDown deletes the types, so tests must not
  // delete them.
  std::vector<CDataType *> vl_apdtStored;

  void SetUp() override { mdDeclareBuiltinTypes(); }
  void TearDown() override {
    for (CDataType *pdt : vl_apdtStored) mdDeleteDataType(pdt);
  }

  // A stored class (not registered), deleted after the test.
  CDataType_Struct *Stored(const char *strName, SLONG slSize, CDataType *pdtBase, std::initializer_list<rtt::SMember> am) {
    CDataType_Struct *pdt = rtt::Struct(strName, slSize, "", am, 0, nullptr, "", FALSE);
    // The base is linked directly and not by name, since the name would lead to the program's
    // class, which may have a different layout.
    if (pdtBase != nullptr) pdt->dtst_dtlBase = SDataTypeLink(pdtBase);
    vl_apdtStored.push_back(pdt);
    return pdt;
  }
  // Links stored classes with the program's ones and their members by name.
  static void Link(std::initializer_list<CDataType_Struct *> apdts) {
    for (CDataType_Struct *pdts : apdts) {
      mdLinkStoredType(pdts);
      // A type that is its own twin, such as LcROld, has no current counterpart, so there are no
      // members to pair.
      if (pdts->dt_pdtTwin == pdts) continue;
      CDataType_Struct *pdtsCurrent = static_cast<CDataType_Struct *>(pdts->dt_pdtTwin);
      for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
        // Searches just the members declared by the class itself. Members of a base are paired
        // when the base is handled, which is why tests list the stored bases too.
        pdts->dtst_astmMembers[i].stm_pstmTwin = pdtsCurrent->FindOwnMember(pdts->dtst_astmMembers[i].stm_idName);
      }
    }
  }
  // Writes a value with the old layout and reads it into the current one.
  static void WriteAndRead(CDataType *pdtStored, void *pvOld, CDataType *pdtCurrent, void *pvNew,
                           std::initializer_list<CDataType_Struct *> apdtsLink, CExceptionContext &ec) {
    vst::CWriter wr;
    wr.Write(ec, pdtStored, pvOld);
    // A failing ASSERT leaves just this helper and not the test, so callers check ec again
    // afterwards.
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    Link(apdtsLink);
    vst::CReader rd(wr.All());
    rd.Open(ec);
    rd.Read(ec, pdtStored, pvNew, pdtCurrent);
    // Skipped members must still consume exactly their own bytes; one byte too many or too few
    // would show here.
    EXPECT_TRUE(rd.AtEnd());
  }
};

TEST_F(ValueLayout, RemovedMemberIsSkippedAndAddedOneKeepsItsValue) {
  CDataType *pdtCurrent = rtt::Struct("LcMembers", 12, "", {
    {"FLOAT", "a", 0, 0}, {"FLOAT", "c", 4, 0}, {"FLOAT", "added", 8, 0}});
  CDataType_Struct *pdtStored = Stored("LcMembers", 12, nullptr, {
    {"FLOAT", "a", 0, 0}, {"FLOAT", "gone", 4, 0}, {"FLOAT", "c", 8, 0}});
  FLOAT afOld[3] = {1, 2, 3};
  // Of the old 1, 2, 3 the 2 belongs to "gone" and is passed over, and "c" moves from offset 8 to
  // 4, giving 1, 3. The 7 stands in the added member, which the stream does not touch.
  FLOAT afNew[3] = {0, 0, 7};
  CExceptionContext ec;
  WriteAndRead(pdtStored, afOld, pdtCurrent, afNew, {pdtStored}, ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(afNew[0], 1.0f);
  EXPECT_EQ(afNew[1], 3.0f);
  EXPECT_EQ(afNew[2], 7.0f);
}

TEST_F(ValueLayout, InsertedBaseClassIsRead) {
  rtt::Struct("LcIBase", 4, "", {{"FLOAT", "x", 0, 0}});
  rtt::Struct("LcIMid", 8, "LcIBase", {{"FLOAT", "m", 4, 0}});
  CDataType *pdtDer = rtt::Struct("LcIDer", 12, "LcIMid", {{"FLOAT", "y", 8, 0}});
  CDataType_Struct *pdtSBase = Stored("LcIBase", 4, nullptr, {{"FLOAT", "x", 0, 0}});
  CDataType_Struct *pdtSDer = Stored("LcIDer", 8, pdtSBase, {{"FLOAT", "y", 4, 0}});
  FLOAT afOld[2] = {1, 2};
  // LcIMid did not exist when the value was written, so its member "m" keeps the 9, while "y"
  // moves from offset 4 to 8.
  FLOAT afNew[3] = {0, 9, 0};
  CExceptionContext ec;
  WriteAndRead(pdtSDer, afOld, pdtDer, afNew, {pdtSBase, pdtSDer}, ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(afNew[0], 1.0f);
  EXPECT_EQ(afNew[1], 9.0f);
  EXPECT_EQ(afNew[2], 2.0f);
}

TEST_F(ValueLayout, ReplacedBaseReadsOnlyTheCommonPart) {
  rtt::Struct("LcRRoot", 4, "", {{"FLOAT", "r", 0, 0}});
  rtt::Struct("LcRNew", 12, "LcRRoot", {{"FLOAT", "n", 4, 0}, {"FLOAT", "n2", 8, 0}});
  CDataType *pdtDer = rtt::Struct("LcRDer", 16, "LcRNew", {{"FLOAT", "y", 12, 0}});
  CDataType_Struct *pdtSRoot = Stored("LcRRoot", 4, nullptr, {{"FLOAT", "r", 0, 0}});
  CDataType_Struct *pdtSOld = Stored("LcROld", 8, pdtSRoot, {{"FLOAT", "o", 4, 0}});
  CDataType_Struct *pdtSDer = Stored("LcRDer", 12, pdtSOld, {{"FLOAT", "y", 8, 0}});
  FLOAT afOld[3] = {1, 2, 3};
  // Only LcRRoot is common to both chains of bases. The 2 written for LcROld is skipped, the 8 and
  // 9 in LcRNew stay, and "y" moves from offset 8 to 12.
  FLOAT afNew[4] = {0, 8, 9, 0};
  CExceptionContext ec;
  WriteAndRead(pdtSDer, afOld, pdtDer, afNew, {pdtSRoot, pdtSOld, pdtSDer}, ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(afNew[0], 1.0f);
  EXPECT_EQ(afNew[1], 8.0f);
  EXPECT_EQ(afNew[2], 9.0f);
  EXPECT_EQ(afNew[3], 3.0f);
}

TEST_F(ValueLayout, ShrunkArraySkipsTheSurplusAndGrownOneKeepsTheRest) {
  CDataType *pdtFloat = mdFindDataTypeByName("FLOAT");
  CDataType *pdtArr2 = rtt::Array("LcFLOAT[2]", SDataTypeLink(pdtFloat), {2});
  CDataType *pdtArr4 = rtt::Array("LcFLOAT[4]", SDataTypeLink(pdtFloat), {4});
  CDataType *pdtCurrent = rtt::Struct("LcArrays", 28, "", {
    {"", "shrink", 0, 0, pdtArr2}, {"", "grow", 8, 0, pdtArr4}, {"FLOAT", "after", 24, 0}});
  CDataType_Struct *pdtStored = Stored("LcArrays", 28, nullptr, {
    {"", "shrink", 0, 0, pdtArr4}, {"", "grow", 16, 0, pdtArr2}, {"FLOAT", "after", 24, 0}});
  FLOAT afOld[7] = {1, 2, 3, 4, 5, 6, 7};
  // "shrink" takes 1 and 2 and skips 3 and 4. "grow" takes 5 and 6 and keeps 30 and 40 in its last
  // two places. "after" must still receive 7, which proves the surplus was skipped by the right
  // amount.
  FLOAT afNew[7] = {0, 0, 0, 0, 30, 40, 0};
  CExceptionContext ec;
  WriteAndRead(pdtStored, afOld, pdtCurrent, afNew, {pdtStored}, ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(std::vector<FLOAT>(afNew, afNew + 7), (std::vector<FLOAT>{1, 2, 5, 6, 30, 40, 7}));
}

TEST_F(ValueLayout, VersionFiveArraysOpenWithAnArrayID) {
  CDataType *pdtArr = rtt::Array("LcV5FLOAT[2]", SDataTypeLink("FLOAT"), {2});
  // The stream is put together by hand: a version 5 header, the four letters, the element count 2
  // with its low byte first, then the raw floats.
  std::vector<UBYTE> aub = vst::Header(5, FALSE);
  const FLOAT af[2] = {1.5f, 2.5f};
  vst::Append(aub, {'A', 'R', 'R', 'Y', 2, 0, 0, 0});
  vst::AppendBytes(aub, af, sizeof(af));
  FLOAT afRead[2] = {0, 0};
  vst::CReader rd(aub);
  CExceptionContext ec;
  rd.Open(ec);
  EXPECT_EQ(mdGetReadVersion(), 5);
  rd.Read(ec, pdtArr, afRead, pdtArr);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(afRead[0], 1.5f);
  EXPECT_EQ(afRead[1], 2.5f);
  EXPECT_TRUE(rd.AtEnd());
}

TEST_F(ValueLayout, MemberWhoseTypeChangedIsSkippedNotOverwritten) {
  // A 2-byte value where 4 bytes live now (the default reader's check), and a
  // float where an integer lives now (the integer reader's check).
  CDataType *pdtCurrent = rtt::Struct("LcTypes", 12, "", {
    {"FLOAT", "w", 0, 0}, {"ULONG", "f", 4, 0}, {"FLOAT", "after", 8, 0}});
  CDataType_Struct *pdtStored = Stored("LcTypes", 12, nullptr, {
    {"UWORD", "w", 0, 0}, {"FLOAT", "f", 4, 0}, {"FLOAT", "after", 8, 0}});
  struct SOld { UWORD w; FLOAT f; FLOAT after; } old = {0xFFFF, 2.0f, 3.0f};
  struct SNew { FLOAT w; ULONG f; FLOAT after; } now = {-5.0f, 77, 0.0f};
  // Must exist before the read, since it collects the warnings the read logs.
  CLogLines ll(LL_WARNING);
  CExceptionContext ec;
  WriteAndRead(pdtStored, &old, pdtCurrent, &now, {pdtStored}, ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(now.w, -5.0f);
  EXPECT_EQ(now.f, 77u);
  EXPECT_EQ(now.after, 3.0f);
  const std::vector<std::string> astr = ll.Lines();
  // One warning for each mismatched member, in member order. A mismatch is no error: the read goes
  // on, and "after" still gets its 3.
  ASSERT_EQ(astr.size(), 2u);
  EXPECT_NE(astr[0].find("Cannot read a value of type 'UWORD' into 'FLOAT'"), std::string::npos) << astr[0];
  EXPECT_NE(astr[1].find("Cannot read a value of type 'FLOAT' into 'ULONG'"), std::string::npos) << astr[1];
}

}  // namespace

namespace {

// Uses no fixture, so it links the members itself and deletes the stored type at the end.
TEST(ValueLayoutSkip, RemovedPlainArrayMemberIsSkippedAsOneBlock) {
  mdDeclareBuiltinTypes();
  CDataType *pdtArray = rtt::LinkKind<CDataType_CStaticArray>("LcSkipArray", 8, SDataTypeLink("UWORD"));
  mdCheckDataType(SDataTypeLink("UWORD"), "<root>");
  struct SOld { CStaticArray<UWORD> a; FLOAT after; } old;
  // 200 elements of two bytes make 400 bytes of data to be passed over before "after" can be read.
  old.a.New(200);
  for (INDEX i = 0; i < 200; i++) old.a[i] = (UWORD)i;
  old.after = 4.5f;
  CDataType *pdtCurrent = rtt::Struct("LcSkipArrays", 4, "", {{"FLOAT", "after", 0, 0}});
  // Size and offsets come from the real struct, because the writer reads the array through them.
  CDataType_Struct *pdtStored = rtt::Struct("LcSkipArrays", sizeof(SOld), "", {
    {"", "a", offsetof(SOld, a), 0, pdtArray}, {"FLOAT", "after", offsetof(SOld, after), 0}}, 0, nullptr, "", FALSE);
  vst::CWriter wr;
  CExceptionContext ec;
  wr.Write(ec, pdtStored, &old);
  mdLinkStoredType(pdtStored);
  for (INDEX i = 0; i < pdtStored->dtst_ctMembers; i++) {
    pdtStored->dtst_astmMembers[i].stm_pstmTwin =
      static_cast<CDataType_Struct *>(pdtCurrent)->FindOwnMember(pdtStored->dtst_astmMembers[i].stm_idName);
  }
  // The current type holds a single float at offset 0, so this variable serves as the whole value.
  // Anything written for the removed array would run past it.
  FLOAT fAfter = 0;
  {
    vst::CReader rd(wr.All());
    rd.Open(ec);
    rd.Read(ec, pdtStored, &fAfter, pdtCurrent);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    EXPECT_TRUE(rd.AtEnd());
  }
  EXPECT_EQ(fAfter, 4.5f);
  mdDeleteDataType(pdtStored);
}

TEST_F(ValueLayout, AStoredBaseNeverLendsItsReadToAnotherTypeInMemory) {
  // The file gives its copy of a plain two-float record a colour as base;
  // the colour's own read would write a whole colour into the record.
  rttDeclareCore();
  CDataType *pdtColor = mdTypeOf<Color4f>();
  ASSERT_NE(pdtColor, nullptr);
  // Without a read of its own on the colour, the test would prove nothing.
  ASSERT_NE(pdtColor->FindOperation(DTO_READ), nullptr);
  CDataType *pdtCurrent = rtt::Struct("LcLent", 8, "", {{"FLOAT", "a", 0, 0}, {"FLOAT", "b", 4, 0}});
  CDataType_Struct *pdtStored = Stored("LcLent", 24, pdtColor, {{"FLOAT", "a", 16, 0}, {"FLOAT", "b", 20, 0}});
  // The first four floats fill the colour base and the last two are "a" and "b", at offsets 16 and
  // 20.
  FLOAT afOld[6] = {1, 2, 3, 4, 5, 6};
  // afAfter directly follows the 8-byte record. A whole colour of four floats written at afNew
  // would overwrite the first two of these nines.
  struct {
    FLOAT afNew[2] = {0, 0};
    FLOAT afAfter[4] = {9, 9, 9, 9};
  } s;
  CExceptionContext ec;
  WriteAndRead(pdtStored, afOld, pdtCurrent, s.afNew, {pdtStored}, ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The foreign base part is skipped, the members land, nothing beyond.
  EXPECT_EQ(s.afNew[0], 5.0f);
  EXPECT_EQ(s.afNew[1], 6.0f);
  for (const FLOAT f : s.afAfter) EXPECT_EQ(f, 9.0f);
}

}  // namespace
