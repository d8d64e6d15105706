// Remote-console messages and their queues: fields, the byte budget with its
// overflow marker, and reads of hostile messages that stop inside the bytes.

#include "Console/Fuzz/RConMessageFuzzing.h"
#include "Console/Completion/RConInputChoices.h"
#include "Console/RCon/RConMessage.h"
#include "Console/RCon/RConMessageQueue.h"
#include "Console/ConsoleFilters.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<UBYTE> RcmBytes(CRConMessage &rcm) {
  const SLONG slPos = rcm.GetPos();
  std::vector<UBYTE> aub((size_t)rcm.GetSize());
  CExceptionContext ec;
  rcm.Rewind();
  if (!aub.empty()) rcm.GetStream().Read_t(ec, aub.data(), (SLONG)aub.size());
  rcm.GetStream().SetPos_t(ec, slPos);
  EXPECT_FALSE(ec.HasException());
  return aub;
}

// A message of exactly that many bytes (at least 8): a type and a byte array.
void RcmMakeSized(CRConMessage &rcm, INDEX ctBytes) {
  rcm.Reset();
  rcm.WriteIndex(RMT_LOOPBACK);
  CStaticStackArray<UBYTE> aub;
  rconResizeBytes(aub, ctBytes - 8);
  for (INDEX i = 0; i < aub.Count(); i++) aub[i] = (UBYTE)i;
  rcm.WriteBytes(aub);
  ASSERT_EQ(rcm.GetSize(), ctBytes);
}

// Console lines of lengths that differ from one to the next (so that
// queued entries end at every offset), each telling which it is.
class CRConQueueTestLines {
public:
  std::string Text(INDEX i) { return "line " + std::to_string(i) + std::string((size_t)(i * 7 % 61), 'x') + "\n"; }
  void Make(CRConMessage &rcm, INDEX i) {
    rcm.Reset();
    rcm.WriteIndex(RMT_CONOUTPUT);
    rcm.WriteIndex(CMT_INFO);
    rcm.WriteString(Text(i).c_str());
  }
  void Expect(CRConMessage &rcm, INDEX i) {
    EXPECT_EQ(rcm.GetPos(), 0);
    EXPECT_EQ(rcm.ReadIndex(), RMT_CONOUTPUT);
    EXPECT_EQ(rcm.ReadIndex(), CMT_INFO);
    EXPECT_EQ(std::string(rcm.ReadString().ConstData()), Text(i));
    EXPECT_EQ(rcm.GetBytesLeft(), 0);
  }
};

class RConQueue : public ::testing::Test {
protected:
  SLONG rq_slBudgetBefore = rcon_slMaxBufferSize;
  void SetUp(void) override { rcon_slMaxBufferSize = 131072; }
  void TearDown(void) override { rcon_slMaxBufferSize = rq_slBudgetBefore; }
};

TEST(RConMessage, FieldsReadBackAsWrittenInTheirEncoding) {
  CRConMessage rcm;
  EXPECT_EQ(rcm.GetSize(), 0);
  rcm.WriteIndex(RMT_CONOUTPUT);
  rcm.WriteIndex(CMT_WARNING);
  rcm.WriteString("hi");
  CStaticStackArray<UBYTE> aub;
  aub.Push(255);
  aub.Push(1);
  rcm.WriteBytes(aub);
  const std::vector<UBYTE> aubExpected = {18, 0, 0, 0, 16, 0, 0, 0, 2, 0, 0, 0, 'h', 'i', 2, 0, 0, 0, 255, 1};
  EXPECT_EQ(RcmBytes(rcm), aubExpected);
  rcm.Rewind();
  EXPECT_EQ(rcm.ReadIndex(), RMT_CONOUTPUT);
  EXPECT_EQ(rcm.ReadIndex(), CMT_WARNING);
  EXPECT_STREQ(rcm.ReadString(), "hi");
  const CStaticStackArray<UBYTE> aubRead = rcm.ReadBytes();
  ASSERT_EQ(aubRead.Count(), 2);
  EXPECT_EQ(aubRead[0], 255);
  EXPECT_EQ(rcm.rcm_ctFieldErrors, 0);
  EXPECT_STREQ(rconGetMessageTypeName(RMT_INPUTCHANGED), "RMT_INPUTCHANGED");
  EXPECT_STREQ(rconGetMessageTypeName(RMT_COUNT), "");
  EXPECT_STREQ(rconGetMessageTypeName(-1), "");
}

TEST(RConMessage, HostileCountsStopTheReadWithAWarningAndAnEmptyValue) {
  struct SCase {
    const char *strWhat;
    std::vector<UBYTE> aubMessage;
  } acases[] = {
    {"a string longer than the bytes left", {0xE8, 0x03, 0, 0, 'a', 'b', 'c'}},
    {"a negative count", {0xFB, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c'}},
    {"a count cut short", {3, 0}},
    {"nothing at all", {}},
  };
  for (const SCase &c : acases) {
    for (INDEX iField = 0; iField < 3; iField++) {
      CRConMessage rcm;
      CExceptionContext ec;
      rcm.GetStream().CreateMemoryStream_t(ec, c.aubMessage.data(), (SLONG)c.aubMessage.size());
      CLogLines ll(LL_WARNING);
      if (iField == 0) EXPECT_STREQ(rcm.ReadString(), "") << c.strWhat;
      if (iField == 1) EXPECT_EQ(rcm.ReadBytes().Count(), 0) << c.strWhat;
      if (iField == 2) {
        CRConInputChoices arcci;
        arcci.Add("stale", "stale", 0, IDENT(), TRUE);
        EXPECT_FALSE(arcci.Read(rcm)) << c.strWhat;
        EXPECT_EQ(arcci.Count(), 0) << c.strWhat;
      }
      EXPECT_EQ(rcm.rcm_ctFieldErrors, 1) << c.strWhat;
      EXPECT_EQ(ll.Lines().size(), 1u) << c.strWhat;
    }
  }
  // An index past the end reads as 0.
  CRConMessage rcm;
  rcm.WriteString("");
  rcm.Rewind();
  EXPECT_EQ(rcm.ReadIndex(), 0);
  EXPECT_EQ(rcm.ReadIndex(), 0);
  EXPECT_EQ(rcm.rcm_ctFieldErrors, 1);
}

TEST_F(RConQueue, APushedMessagePopsWithTheSameBytesAtPositionZero) {
  CRConMessage rcm;
  rcm.WriteIndex(RMT_CMD_EXECUTE);
  rcm.WriteString("say hello");
  CRConMessageQueue rcmq;
  EXPECT_TRUE(rcmq.Push(rcm));
  EXPECT_EQ(rcmq.GetTotal(), rcm.GetSize());
  CRConMessage rcmOut;
  rcmOut.WriteString("old content");
  ASSERT_TRUE(rcmq.Pop(rcmOut));
  EXPECT_EQ(rcmOut.GetPos(), 0);
  EXPECT_EQ(RcmBytes(rcmOut), RcmBytes(rcm));
  EXPECT_TRUE(rcmq.IsEmpty());
  EXPECT_EQ(rcmq.GetTotal(), 0);
  EXPECT_FALSE(rcmq.Pop(rcmOut));
  // An empty message stores nothing.
  CRConMessage rcmEmpty;
  EXPECT_FALSE(rcmq.Push(rcmEmpty));
  EXPECT_TRUE(rcmq.IsEmpty());
}

TEST_F(RConQueue, OverTheBudgetOneMarkerStandsForEveryDroppedMessage) {
  CRConMessageQueue rcmq;
  CRConMessage rcmBig, rcmSmall;
  RcmMakeSized(rcmBig, 131072);
  RcmMakeSized(rcmSmall, 12);
  EXPECT_TRUE(rcmq.Push(rcmBig));
  EXPECT_EQ(rcmq.GetTotal(), 131072);
  EXPECT_TRUE(rcmq.Push(rcmSmall));  // at the budget, not above it
  for (INDEX i = 0; i < 10; i++) EXPECT_FALSE(rcmq.Push(rcmSmall));
  EXPECT_EQ(rcmq.Count(), 3);
  EXPECT_EQ(rcmq.GetTotal(), 131072 + 12);

  CRConMessage rcm;
  ASSERT_TRUE(rcmq.Pop(rcm));
  EXPECT_EQ(rcm.GetSize(), 131072);
  ASSERT_TRUE(rcmq.Pop(rcm));
  EXPECT_EQ(RcmBytes(rcm), RcmBytes(rcmSmall));
  ASSERT_TRUE(rcmq.Pop(rcm));
  EXPECT_EQ(rcm.GetPos(), 0);
  EXPECT_EQ(rcm.ReadIndex(), RMT_CONOUTPUT);
  EXPECT_EQ(rcm.ReadIndex(), CMT_ERROR);
  EXPECT_STREQ(rcm.ReadString(),
               "RCon buffer too small. Size can be ajdusted with 'rcon_slMaxBufferSize' cvar.\n");
  EXPECT_FALSE(rcmq.Pop(rcm));
  EXPECT_EQ(rcmq.GetTotal(), 0);
  // Drained, the queue takes messages again.
  EXPECT_TRUE(rcmq.Push(rcmSmall));
}

TEST_F(RConQueue, ARefusedPushIntoAnEmptyQueueLeavesItEmpty) {
  rcon_slMaxBufferSize = -1;
  CRConMessageQueue rcmq;
  CRConMessage rcm;
  RcmMakeSized(rcm, 8);
  EXPECT_FALSE(rcmq.Push(rcm));
  EXPECT_TRUE(rcmq.IsEmpty());
  EXPECT_EQ(rcmq.Count(), 0);
}

TEST_F(RConQueue, ManyMessagesPopInTheOrderPushed) {
  CRConMessageQueue rcmq;
  CRConMessage rcm;
  for (INDEX i = 0; i < 300; i++) {
    rcm.Reset();
    rcm.WriteIndex(i);
    rcmq.Push(rcm);
    // Popping every other round keeps the front moving while the queue grows.
    if (i % 3 == 2) {
      ASSERT_TRUE(rcmq.Pop(rcm));
    }
  }
  INDEX iLast = -1;
  while (rcmq.Pop(rcm)) {
    const INDEX i = rcm.ReadIndex();
    EXPECT_GT(i, iLast);
    iLast = i;
  }
  EXPECT_EQ(iLast, 299);
  EXPECT_EQ(rcmq.GetTotal(), 0);
}

// The queue never drains here, so its entries run round the end of its
// storage again and again, counts and bytes split at every offset; a run of
// dropped messages while they wrap still leaves one marker, in its place.
TEST_F(RConQueue, EntriesThatWrapRoundPopIntactAndInOrder) {
  rcon_slMaxBufferSize = 3000;
  CRConQueueTestLines rql;
  CRConMessageQueue rcmq;
  CRConMessage rcm;
  INDEX iPushed = 0, iPopped = 0;
  for (; iPushed < 500; iPushed++) {
    rql.Make(rcm, iPushed);
    ASSERT_TRUE(rcmq.Push(rcm));
    if (iPushed >= 3) {
      ASSERT_TRUE(rcmq.Pop(rcm));
      rql.Expect(rcm, iPopped++);
    }
  }
  // Past the budget: the first refused message is marked, the rest not again.
  while (rcmq.GetTotal() <= rcon_slMaxBufferSize) {
    rql.Make(rcm, iPushed++);
    ASSERT_TRUE(rcmq.Push(rcm));
  }
  const INDEX ctKept = rcmq.Count();
  for (INDEX i = 0; i < 5; i++) {
    rql.Make(rcm, 100000 + i);
    EXPECT_FALSE(rcmq.Push(rcm));
  }
  EXPECT_EQ(rcmq.Count(), ctKept + 1);
  while (iPopped < iPushed) {
    ASSERT_TRUE(rcmq.Pop(rcm));
    rql.Expect(rcm, iPopped++);
  }
  ASSERT_TRUE(rcmq.Pop(rcm));
  EXPECT_EQ(rcm.ReadIndex(), RMT_CONOUTPUT);
  EXPECT_EQ(rcm.ReadIndex(), CMT_ERROR);
  EXPECT_STREQ(rcm.ReadString(), RCON_OVERFLOW_TEXT);
  EXPECT_FALSE(rcmq.Pop(rcm));
  EXPECT_EQ(rcmq.GetTotal(), 0);
}

TEST_F(RConQueue, AMessagePopsIntoAFileAndReadsBackFromIt) {
  CFileTestRoot ftr;
  const char *strFile = "Temp/RCon/QueueTest.rcon";
  CRConMessageQueue rcmq;
  CRConMessage rcm;
  rcm.WriteIndex(RMT_CONOUTPUT);
  rcm.WriteIndex(CMT_INFO);
  rcm.WriteString("to the folder\n");
  rcmq.Push(rcm);
  CExceptionContext ec;
  CRConMessage rcmFile;
  rcmFile.OpenFile_t(ec, strFile, "w");
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_TRUE(rcmq.Pop(rcmFile));
  rcmFile.Close_t(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  CRConMessage rcmRead;
  rcmRead.OpenFile_t(ec, strFile, "r");
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(rcmRead.ReadIndex(), RMT_CONOUTPUT);
  EXPECT_EQ(rcmRead.ReadIndex(), CMT_INFO);
  EXPECT_STREQ(rcmRead.ReadString(), "to the folder\n");
  EXPECT_EQ(rcmRead.GetBytesLeft(), 0);
  rcmRead.Close_t(ec);
  // A mode other than reading or writing opens nothing.
  rcmRead.OpenFile_t(ec, "Temp/RCon/Other.rcon", "a");
  EXPECT_TRUE(ec.HasException());
  EXPECT_FALSE(filFileExists("Temp/RCon/Other.rcon"));
}

TEST(RConMessage, TheReadingEntryHoldsOnItsSeeds) {
  const std::vector<std::vector<UBYTE>> aaubSeeds = {
    {},
    {18, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 'h', 'i'},
    {10, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 0, 0, 0, 1, 0, 0, 0, 'b', 3, 0, 0, 0, 1, 0, 0, 0},
    {10, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1},
    {3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},
  };
  CLogLines ll(LL_WARNING);  // the seeds make warnings on purpose
  for (const std::vector<UBYTE> &aub : aaubSeeds) confuzzReadMessage(aub.data(), aub.size());
}

}  // namespace
