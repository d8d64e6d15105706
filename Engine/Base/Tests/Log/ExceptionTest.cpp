#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Exception classes have no declared types: their counts land in the unknown
// data type, or in the start-up totals while it does not exist.
SLONG UntypedLiveObjects(void) {
  SLONG sl = memGetStartUpTotals().mc_slLiveObjects;
  if (md_pdtUnknown != nullptr) sl += md_pdtUnknown->dt_mcMemory.mc_slLiveObjects;
  return sl;
}

}  // namespace

TEST(ExceptionFile, MessageNamesTheFileInParentheses) {
  const struct {
    const char *strText;
    const char *strFile;
    const char *strMessage;
    const char *strFileName;
  } aCases[] = {
    {"Cannot open file", "Content/Levels/Intro.wld", "Cannot open file (Content/Levels/Intro.wld)",
     "Content/Levels/Intro.wld"},
    {"", "a.txt", " (a.txt)", "a.txt"},
    {"Bad header", "", "Bad header ()", ""},
    {nullptr, nullptr, " ()", ""},
  };
  for (const auto &c : aCases) {
    CFileException fe(c.strText, c.strFile);
    EXPECT_STREQ(fe.GetText(), c.strMessage);
    EXPECT_STREQ(fe.GetFileName(), c.strFileName);
  }
}

TEST(ExceptionFile, CopyOwnsItsOwnStrings) {
  CFileException *pfe = excNew<CFileException>("Cannot read", "Data/x.bin");
  CFileException feCopy(*pfe);
  EXPECT_NE(feCopy.fe_pStrings, pfe->fe_pStrings);
  excDelete(pfe);
  EXPECT_STREQ(feCopy.GetText(), "Cannot read (Data/x.bin)");
  EXPECT_STREQ(feCopy.GetFileName(), "Data/x.bin");
}

TEST(ExceptionContext, SetErrorFormatsTheMessage) {
  CExceptionContext ec;
  EXPECT_FALSE(ec.HasException());
  EXPECT_STREQ(ec.GetText(), "");
  ec.SetErrorF("Invalid integer '%1' at line %2", "x12", 7);
  ASSERT_TRUE(ec.HasException());
  EXPECT_STREQ(ec.GetText(), "Invalid integer 'x12' at line 7");
}

TEST(ExceptionContext, LocalContextsAreEnclosedByTheRoot) {
  CExceptionContext ecOuter;
  CExceptionContext ecInner(&ecOuter);
  EXPECT_EQ(ecOuter.ec_pecEnclosing, &exc_ecRoot);
  EXPECT_EQ(ecInner.ec_pecEnclosing, &ecOuter);
  EXPECT_EQ(exc_ecRoot.ec_pecEnclosing, nullptr);
}

// Destroying a context deletes its exception with everything the exception
// owns, and takes it out of the memory statistics.
TEST(ExceptionContext, DestroyingTheContextFreesThePendingException) {
  const UQUAD uqBytes = memGetHeapByteTotal();
  const SLONG slObjects = UntypedLiveObjects();
  {
    CExceptionContext ec;
    ec.SetFileError("Cannot open file", "Temp/Some/Long/Path/Name.txt");
    EXPECT_GT(UntypedLiveObjects(), slObjects);
    EXPECT_GT(memGetHeapByteTotal(), uqBytes);
  }
  EXPECT_EQ(UntypedLiveObjects(), slObjects);
  EXPECT_EQ(memGetHeapByteTotal(), uqBytes);

  {
    CExceptionContext ec;
    ec.SetErrorF("Out of %1", "luck");
    ec.ClearException();
    EXPECT_FALSE(ec.HasException());
  }
  EXPECT_EQ(UntypedLiveObjects(), slObjects);
  EXPECT_EQ(memGetHeapByteTotal(), uqBytes);
}

namespace {

struct SChain {
  std::vector<std::string> ch_astrRan;
  INDEX ch_iFailing;

  void Step_t(CExceptionContext &ec, INDEX iStep) {
    ch_astrRan.push_back("step" + std::to_string(iStep));
    if (iStep == ch_iFailing) ec.SetErrorF("Step %1 failed", iStep);
  }
  // Three _t calls, each tested before the next.
  void Run_t(CExceptionContext &ec) {
    Step_t(ec, 1);
    if (ec.HasException()) return;
    Step_t(ec, 2);
    if (ec.HasException()) return;
    Step_t(ec, 3);
  }
};

}  // namespace

TEST(ExceptionContext, ChainStopsAtTheFirstFailure) {
  SChain ch{{}, 2};
  CExceptionContext ec;
  ch.Run_t(ec);
  EXPECT_EQ(ch.ch_astrRan, (std::vector<std::string>{"step1", "step2"}));
  ASSERT_TRUE(ec.HasException());
  EXPECT_STREQ(ec.GetText(), "Step 2 failed");
}

// A context is never meant to get a second exception; when it does, the first
// failure stays the reported one and the newcomer does not leak.
TEST(ExceptionContext, FirstExceptionStays) {
  const UQUAD uqBytes = memGetHeapByteTotal();
  {
    CExceptionContext ec;
    ec.SetErrorF("first");
    ec.SetErrorF("second");
    ec.SetFileError("third", "f.txt");
    ec.SetException(excNew<CSimpleException>("fourth"));
    EXPECT_STREQ(ec.GetText(), "first");
  }
  EXPECT_EQ(memGetHeapByteTotal(), uqBytes);
}

TEST(ExceptionContext, ExceptionsMovedBetweenContexts) {
  const UQUAD uqBytes = memGetHeapByteTotal();
  {
    CExceptionContext ecLocal;
    CExceptionContext ec;
    ecLocal.SetFileError("Cannot write", "a.txt");
    ec.TakeException(ecLocal);
    EXPECT_FALSE(ecLocal.HasException());
    EXPECT_STREQ(ec.GetText(), "Cannot write (a.txt)");
    // Into a context that already failed: the first failure stays, the
    // moved one goes.
    ecLocal.SetErrorF("later");
    ec.TakeException(ecLocal);
    EXPECT_FALSE(ecLocal.HasException());
    EXPECT_STREQ(ec.GetText(), "Cannot write (a.txt)");
    ec.TakeException(ec);
    EXPECT_STREQ(ec.GetText(), "Cannot write (a.txt)");
  }
  EXPECT_EQ(memGetHeapByteTotal(), uqBytes);
}
