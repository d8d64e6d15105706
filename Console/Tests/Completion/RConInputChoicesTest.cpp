// The choice list: adding, sorting and de-duplicating choices, and its
// encoding in messages, read back as written and refused when damaged.

#include "Console/Completion/RConInputChoices.h"
#include "Console/RCon/RConMessage.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> RcicNames(const CRConInputChoices &rcic) {
  std::vector<std::string> astr;
  for (INDEX i = 0; i < rcic.Count(); i++) astr.push_back(rcic[i].rcci_strName.ConstData());
  return astr;
}

TEST(RConInputChoices, SortIgnoresCaseAndDuplicatesGiveWayToTheLastChoice) {
  CRConInputChoices rcic;
  for (const char *str : {"beta", "Alpha", "gamma", "alpha", "Beta"}) rcic.Add(str, str, 0, IDENT(), TRUE);
  rcic.Sort();
  // Equal names keep their order.
  EXPECT_EQ(RcicNames(rcic), (std::vector<std::string>{"Alpha", "alpha", "beta", "Beta", "gamma"}));
  // A removed choice is replaced by the last one, so the list is no longer sorted afterwards:
  // "gamma" now stands before "beta". Code that needs both has to sort again after removing.
  rcic.RemoveDuplicates();
  // "alpha" goes and the last, "gamma", takes its place; then "Beta" goes.
  EXPECT_EQ(RcicNames(rcic), (std::vector<std::string>{"Alpha", "gamma", "beta"}));

  CRConInputChoices rcicSame;
  // The four choices differ only in priority, and just the first has it high, which shows which of
  // them is kept.
  for (INDEX i = 0; i < 4; i++) rcicSame.Add("same", "same", 4, IDENT(), i == 0);
  rcicSame.RemoveDuplicates();
  ASSERT_EQ(rcicSame.Count(), 1);
  EXPECT_TRUE(rcicSame[0].rcci_bHighPriority);  // the first one stays
  EXPECT_EQ(rcicSame.rcic_arcciChoices.sa_ctAllocationStep, 16);
}

TEST(RConInputChoices, TheTypesAreReflectedWithTheirMembersInOrder) {
  // The core declarations alone must hold these types; the completion tests' own module is not
  // needed here.
  rttDeclareCore();
  CDataType_Struct *pdts = static_cast<CDataType_Struct *>(mdFindDataTypeByName("CRConChoiceItem"));
  ASSERT_NE(pdts, nullptr);
  ASSERT_EQ(pdts->dtst_ctMembers, 5);
  // Both the names and their order are checked, so a member added to or moved within
  // CRConChoiceItem needs the same change here.
  const char *astrMembers[] = {"rcci_strName", "rcci_idType", "rcci_strFullLine", "rcci_iCursorOffset",
                               "rcci_bHighPriority"};
  for (INDEX i = 0; i < 5; i++) EXPECT_STREQ(pdts->dtst_astmMembers[i].stm_idName.GetName(), astrMembers[i]);
  CDataType_Struct *pdtsList = static_cast<CDataType_Struct *>(mdFindDataTypeByName("CRConInputChoices"));
  ASSERT_NE(pdtsList, nullptr);
  ASSERT_EQ(pdtsList->dtst_ctMembers, 1);
  EXPECT_STREQ(pdtsList->dtst_astmMembers[0].stm_idName.GetName(), "rcic_arcciChoices");
}

TEST(RConInputChoices, ADamagedListIsRefusedWhole) {
  CRConInputChoices rcicGood;
  // Cursor 15 is the end of the 15-character line and still allowed, so this list is good before
  // it is cut.
  rcicGood.Add("cmpt_iAlpha", "x = cmpt_iAlpha", 15, IDENT("CvarType.Variable"), TRUE);
  rcicGood.Add("cmptRun()", "cmptRun()", 8, IDENT("CvarType.Function"), TRUE);
  CRConMessage rcmGood;
  rcicGood.Write(rcmGood);
  const SLONG slSize = rcmGood.GetSize();
  // Every cut of the message short of its end.
  for (SLONG slCut = 0; slCut < slSize; slCut++) {
    std::vector<UBYTE> aub((size_t)slSize);
    // The read below moves the position of the one good message, so it goes back to the start for
    // each cut.
    rcmGood.Rewind();
    CExceptionContext ec;
    rcmGood.GetStream().Read_t(ec, aub.data(), slSize);
    ASSERT_FALSE(ec.HasException());
    CRConMessage rcm;
    // The new message holds just the first slCut bytes, from none at all up to one byte short of
    // the whole.
    rcm.GetStream().CreateMemoryStream_t(ec, aub.data(), slCut);
    CLogLines ll(LL_WARNING);
    CRConInputChoices rcic;
    // A choice from before shows that a failed Read empties the list: neither old choices nor
    // those read before the damage may stay.
    rcic.Add("stale", "stale", 0, IDENT(), TRUE);
    EXPECT_FALSE(rcic.Read(rcm)) << slCut;
    EXPECT_EQ(rcic.Count(), 0) << slCut;
    EXPECT_GE(rcm.rcm_ctFieldErrors, 1) << slCut;
  }
  // A cursor outside its full line.
  for (INDEX iCursor : {-1, 16}) {
    CRConInputChoices rcicBad;
    rcicBad.Add("a", "x = cmpt_iAlpha", iCursor, IDENT(), TRUE);
    CRConMessage rcm;
    rcicBad.Write(rcm);
    // Writing leaves the position at the end, so the message is rewound before it is read.
    rcm.Rewind();
    CLogLines ll(LL_WARNING);
    CRConInputChoices rcic;
    EXPECT_FALSE(rcic.Read(rcm)) << iCursor;
    EXPECT_EQ(rcic.Count(), 0);
    EXPECT_TRUE(ll.Has("Invalid cursor offset of a choice in a remote console message.\n"));
  }
}

TEST(RConInputChoices, ACountBeyondTheBytesLeftIsRefusedBeforeAnyChoice) {
  CRConMessage rcm;
  rcm.WriteIndex(3);  // three choices need 60 bytes at the least
  // Ten zeros are 40 bytes. At 20 bytes or more for a choice that is enough for two but not for
  // the three announced.
  for (INDEX i = 0; i < 10; i++) rcm.WriteIndex(0);
  rcm.Rewind();
  CRConInputChoices rcic;
  EXPECT_FALSE(rcic.Read(rcm));
  EXPECT_EQ(rcic.Count(), 0);
  // Position 4 is just past the count, so Read stopped there without trying a choice.
  EXPECT_EQ(rcm.GetPos(), 4);
}

TEST(RConInputChoices, AListReadsBackAsWritten) {
  CRConInputChoices arcci;
  // The cursor lies inside the line here, after the 14 characters of the name and before " = 1".
  arcci.Add("con_bFiltering", "con_bFiltering = 1", 14, IDENT("CvarType.Variable"), TRUE);
  // An empty full line is allowed with the cursor at 0, which is both its start and its end.
  arcci.Add("second", "", 0, IDENT(), FALSE);
  arcci.Add("", "", 0, IDENT("RConTestUnknownKind"), FALSE);
  CRConMessage rcm;
  // The list is written between a message type and a word, as in a server reply. Reading the word
  // correctly at the end proves that Read takes exactly the bytes that Write put in.
  rcm.WriteIndex(RMT_AUTOCOMPLETELIST);
  arcci.Write(rcm);
  rcm.WriteString("con_b");
  rcm.Rewind();
  EXPECT_EQ(rcm.ReadIndex(), RMT_AUTOCOMPLETELIST);
  CRConInputChoices arcciRead;
  ASSERT_TRUE(arcciRead.Read(rcm));
  ASSERT_EQ(arcciRead.Count(), 3);
  EXPECT_STREQ(arcciRead[0].rcci_strName, "con_bFiltering");
  EXPECT_EQ(arcciRead[0].rcci_idType, IDENT("CvarType.Variable"));
  EXPECT_STREQ(arcciRead[0].rcci_strFullLine, "con_bFiltering = 1");
  EXPECT_EQ(arcciRead[0].rcci_iCursorOffset, 14);
  EXPECT_TRUE(arcciRead[0].rcci_bHighPriority);
  EXPECT_STREQ(arcciRead[1].rcci_strName, "second");
  EXPECT_TRUE(arcciRead[1].rcci_idType.IsEmpty());
  EXPECT_FALSE(arcciRead[1].rcci_bHighPriority);
  // An unknown kind does not make the list fail; the choice is kept and its kind is read as empty.
  EXPECT_TRUE(arcciRead[2].rcci_idType.IsEmpty());  // only the known kinds are taken
  EXPECT_STREQ(rcm.ReadString(), "con_b");
}

}  // namespace
