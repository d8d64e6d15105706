/*
 * Checks the two stream implementations that refuse data operations: the dummy held by a new or
 * closed CStream, and the module file stream, which has a name but gives out no bytes. One table
 * of calls runs against either of them, and each test brings the messages it expects. Apart from
 * those refusals both must act like an empty stream that is at its end.
 */
#include "Engine/Files/Streams/DummyStream.h"
#include "Engine/Files/Modules/ModuleFileStream.h"
#include "Engine/Files/Tests/Streams/StreamTestUtil.h"
#include <gtest/gtest.h>
#include <functional>

namespace {
struct SOperationCase {
  const char *strName;
  std::function<void(CExceptionContext &, CStream &)> fnCall;
};

// Every data operation of a stream, called once each.
const SOperationCase g_aOperations[] = {
  {"Peek", [](CExceptionContext &ec, CStream &strm) { char ch; strm.Peek_t(ec, &ch, 1); }},
  {"Read", [](CExceptionContext &ec, CStream &strm) { char ch; strm.Read_t(ec, &ch, 1); }},
  {"Write", [](CExceptionContext &ec, CStream &strm) { strm.Write_t(ec, "x", 1); }},
  {"SetPos", [](CExceptionContext &ec, CStream &strm) { strm.SetPos_t(ec, 0); }},
  {"SeekEnd", [](CExceptionContext &ec, CStream &strm) { strm.SeekEnd_t(ec, 0); }},
  {"SeekRelative", [](CExceptionContext &ec, CStream &strm) { strm.SeekRelative_t(ec, 0); }},
  {"SetSize", [](CExceptionContext &ec, CStream &strm) { strm.SetSize_t(ec, 10); }},
};

// astrExpected needs one message for each entry of g_aOperations, in the same order.
void ExpectMessages(CStream &strm, const char *const *astrExpected) {
  for (INDEX i = 0; i < ARRAYCOUNT(g_aOperations); i++) {
    SCOPED_TRACE(g_aOperations[i].strName);
    // A new context for each operation, so the text compared belongs to that call alone.
    CExceptionContext ec;
    g_aOperations[i].fnCall(ec, strm);
    EXPECT_STREQ(ec.GetText(), astrExpected[i]);
  }
}

void ExpectEmptyAndAtEnd(CStream &strm) {
  CExceptionContext ec;
  EXPECT_EQ(strm.GetSize(), 0);
  EXPECT_EQ(strm.GetPos(), 0);
  EXPECT_TRUE(strm.IsAtEOF());
  EXPECT_EQ(strm.ReadAhead_t(ec, 4, nullptr), 0);
  SStreamSizes ss;
  // Set to 7 beforehand, so the zeros below prove that GetSizes filled in all three fields.
  ss.ss_slWritten = ss.ss_slWrittenAgain = ss.ss_slBacking = 7;
  strm.GetSizes(ss);
  EXPECT_EQ(ss.ss_slWritten, 0);
  EXPECT_EQ(ss.ss_slWrittenAgain, 0);
  EXPECT_EQ(ss.ss_slBacking, 0);
  // Finishing and abandoning are no data operations, so both must pass without an error.
  strm.Finish_t(ec);
  strm.Abandon_t(ec);
  EXPECT_FALSE(ec.HasException());
}
}  // namespace

TEST(StreamDummy, NewStreamHoldsAFailingDummy) {
  CStream strm;
  EXPECT_EQ(strm.GetDescription(), CString("<dummy>"));
  EXPECT_FALSE(strm.IsValid());
  EXPECT_EQ(strm.GetCredentials(), 0);
  ExpectEmptyAndAtEnd(strm);
  static const char *const astrExpected[] = {
    "Cannot peek into dummy stream!", "Cannot read from dummy stream!", "Cannot write to dummy stream!",
    "Cannot seek in dummy stream!",   "Cannot seek in dummy stream!",   "Cannot seek in dummy stream!",
    "Cannot set size to dummy stream!",
  };
  ExpectMessages(strm, astrExpected);
}

TEST(StreamDummy, CloseReplacesTheImplementation) {
  CStream strm;
  MakeMemStream(strm, "abc");
  strm.Close();
  EXPECT_EQ(strm.GetDescription(), CString("<dummy>"));
  EXPECT_FALSE(strm.IsValid());

  // A detached implementation keeps its data; the stream keeps a dummy.
  MakeMemStream(strm, "abc");
  // The test holds the bare implementation from here on and hands it back with SetImp instead of
  // deleting it.
  CStreamImp *pimp = strm.DetachImp();
  EXPECT_EQ(pimp->GetSize(), 3);
  EXPECT_FALSE(strm.IsValid());
  strm.SetImp(pimp);
  EXPECT_EQ(strm.GetSize(), 3);
}

TEST(StreamDummy, ReadingNothingTouchesNothing) {
  CStream strm;
  CExceptionContext ec;
  const ULONG ulBefore = strmGetBytesRead();
  // The stream holds the dummy, which refuses to read even one byte. A count of 0 must still
  // succeed, with a null buffer and without touching the counter.
  strm.Read_t(ec, nullptr, 0);
  EXPECT_FALSE(ec.HasException());
  EXPECT_EQ(strmGetBytesRead(), ulBefore);
}

TEST(StreamModuleFile, EveryDataOperationIsForbidden) {
  CStream strm;
  strm.SetImp(new CModuleFileStreamImp("Bin/Game.module"));
  EXPECT_EQ(strm.GetDescription(), CString("Bin/Game.module"));
  // Unlike the dummy, this stream counts as valid and reports credentials of 3, although no data
  // can be read from it.
  EXPECT_TRUE(strm.IsValid());
  EXPECT_EQ(strm.GetCredentials(), 3);
  ExpectEmptyAndAtEnd(strm);
  static const char *const astrExpected[] = {
    "Peeking is forbidden (Bin/Game.module)", "Reading is forbidden (Bin/Game.module)",
    "Writing is forbidden (Bin/Game.module)", "Seeking is forbidden (Bin/Game.module)",
    "Seeking is forbidden (Bin/Game.module)", "Seeking is forbidden (Bin/Game.module)",
    "SetSize_t is forbidden (Bin/Game.module)",
  };
  ExpectMessages(strm, astrExpected);
}
