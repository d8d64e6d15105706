// Saved-game files: identifiers and sequence numbers, the name and
// information texts, the replacing write, and the world a ".sav" names.

#include "Engine/Files/Tests/GameData/SavTestUtil.h"
#include "Engine/Files/GameData/SavedGameFiles.h"
#include "Engine/Files/GameData/SavedGameWorld.h"
#include "Engine/Files/Streams/InfoStream.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <random>

namespace {

// A ".sav" as the saved-game writer lays it out, with any comment, and with
// the world's name in the signed data when one is given (a save written
// before that had none).
std::string SavWriteStateFile(const char *strFile, const char *strComment, const std::string &strState,
                              const char *strSignedName = nullptr) {
  CStreamStack ss;
  CExceptionContext ec;
  // The mode, the credentials and the comment are set before the file is opened. After that each
  // step runs only while no exception is pending, so the first failure is the one whose text comes
  // back.
  ss.SetMode("w");
  ss.SetCredentials(STRM_CREDENTIALS_LOCAL, TRUE, FALSE);
  ss.SetGzipComment(strComment);
  ss.OpenFile(ec, strFile);
  if (!ec.HasException()) ss.PushCompressedLayer(ec);
  if (!ec.HasException()) sgnReadSignatureStream(ec, ss);
  if (ec.HasException()) return ec.GetText();
  CStream &strm = ss.Build();
  // The name goes in ahead of the state and through the same signed stream. The comment set above
  // is a separate copy of the name, which is how a test can make the two disagree.
  if (strSignedName != nullptr) strmWriteInformationHeader_t(ec, strm, strSignedName);
  if (!ec.HasException()) strm.Write_t(ec, strState.data(), (SLONG)strState.size());
  if (!ec.HasException()) ss.Finish_t(ec);
  // An empty text means success, which is why the callers compare the result with "".
  return ec.GetText();
}

std::string SavRandomBytes(size_t ct) {
  // The fixed seed gives the same bytes in each run, so the size of the packed file does not vary
  // between runs.
  std::mt19937 rng(7);
  std::string str(ct, '\0');
  for (char &ch : str) ch = (char)(rng() & 0xFF);
  return str;
}

TEST(SavedGameNames, IdentifiersAndSequenceNumbers) {
  // The number is padded to ten digits, which is just enough for the largest one, 2147483647.
  // Identifiers therefore sort as text in the order of their numbers.
  EXPECT_STREQ(savFormatIdentifier(0, "QuickSave"), "0000000000_QuickSave");
  EXPECT_STREQ(savFormatIdentifier(1, "Manual"), "0000000001_Manual");
  EXPECT_STREQ(savFormatIdentifier(2147483647, "A"), "2147483647_A");
  const struct {
    const char *strNewest;
    INDEX iNext;
  } acase[] = {
    {"0000000000_QuickSave", 1},
    {"0000000041_Manual", 42},
    {"QuickSave", 0},                       // no number
    {"", 0},
    {"2147483646_X", 2147483647},
    {"2147483647_X", 2147483647},           // clamped
    {"99999999999999999999999999_X", 2147483647},
  };
  // The next number is the leading number plus one: "0000000041_Manual" gives 42. At 2147483647 it
  // stays where it is instead of wrapping to a negative number, and a number too long to hold ends
  // at the same limit.
  for (const auto &c : acase) EXPECT_EQ(savNextSequenceNumber(c.strNewest), c.iNext) << c.strNewest;

  EXPECT_STREQ(savGameNamePrefix("0000000003_QuickSave"), "0000000003_");
  // The display identifier is what follows the prefix of ten digits and an underscore. For
  // "0000000003_QuickSave" the first 11 characters go and "QuickSave" is left.
  EXPECT_STREQ(savGetDisplayIdentifier("0000000003_QuickSave"), "QuickSave");
  EXPECT_TRUE(savIsQuickSaveIdentifier("0000000003_QuickSave"));
  // The kind is recognised anywhere in the identifier and whatever the case of its letters, so
  // "myquicksaveX" counts as a quick save too.
  EXPECT_TRUE(savIsQuickSaveIdentifier("0000000004_myquicksaveX"));
  EXPECT_FALSE(savIsQuickSaveIdentifier("0000000005_Manual"));
  // Too short to have a display identifier: the code guard, nothing else.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_STREQ(savGetDisplayIdentifier("0000000003_"), "");
  EXPECT_STREQ(savGameNamePrefix(nullptr), "");
  // The count is compared over both calls together, so this proves at least one report, not one
  // for each call.
  EXPECT_GT(dbgGetCodeGuardReportCount(), ctReports);
}

TEST(SavedGameNames, TextFilesKeepTheirTextWithoutSurroundingBlanks) {
  savtest::CSaveFolder sf;
  CExceptionContext ec;
  savWriteTextFile_t(ec, "save:/SavedGames/A_Name.nfo", "My game");
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The raw bytes show the UTF-8 byte order mark that the writer puts in front. The reader takes
  // it off again, so callers see neither the mark nor the surrounding blanks.
  EXPECT_EQ(sf.Read("SavedGames/A_Name.nfo"), "\xEF\xBB\xBFMy game");
  EXPECT_STREQ(savReadTextFile("save:/SavedGames/A_Name.nfo"), "My game");

  sf.Write("SavedGames/B_Name.nfo", "\xEF\xBB\xBF   Padded name \n");
  EXPECT_STREQ(savReadTextFile("save:/SavedGames/B_Name.nfo"), "Padded name");
  // A missing file is simply empty.
  CLogLines ll;
  EXPECT_STREQ(savReadTextFile("save:/SavedGames/Missing_Name.nfo"), "");
  EXPECT_TRUE(ll.Lines().empty());
  EXPECT_FALSE(sf.HasTemporaryFiles("SavedGames"));
}

TEST(SavedGameNames, AWriteThatFailsHalfWayKeepsTheOldFile) {
  savtest::CSaveFolder sf;
  // The sizes bracket the limit set below: the old 4000 bytes fit under 100000, while the new
  // 200000 do not. The write therefore starts and breaks off part of the way through, rather than
  // failing at once.
  const std::string strOld(4000, 'o');
  sf.Write("SavedGames/C.sav", strOld);
  const std::string strNew(200000, 'n');
  CExceptionContext ec;
  {
    savtest::CFileSizeLimit fsl(100000);
    savWriteFileReplacing_t(ec, "save:/SavedGames/C.sav", strNew.data(), (SLONG)strNew.size());
  }
  EXPECT_TRUE(ec.HasException());
  // The old contents must be whole after the failure, so the target may be touched only once all
  // new bytes have been written elsewhere.
  EXPECT_EQ(sf.Read("SavedGames/C.sav"), strOld);
  EXPECT_FALSE(sf.HasTemporaryFiles("SavedGames"));
  // Without the limit the same write replaces it.
  CExceptionContext ecAgain;
  savWriteFileReplacing_t(ecAgain, "save:/SavedGames/C.sav", strNew.data(), (SLONG)strNew.size());
  EXPECT_FALSE(ecAgain.HasException()) << ecAgain.GetText();
  EXPECT_EQ(sf.Read("SavedGames/C.sav"), strNew);
  EXPECT_FALSE(sf.HasTemporaryFiles("SavedGames"));
}

TEST(SavedGameWorld, AWorldPathIsItsOwnWorldWithoutOpeningAFile) {
  BOOL bFailed = FALSE;
  // No such level exists for this test, so the answer can come only from the path itself. A path
  // that already names a world is returned unchanged and is not a failure.
  EXPECT_STREQ(ProbeWorldFileOfSavedGame("Content/Levels/Nowhere.wld", bFailed), "Content/Levels/Nowhere.wld");
  EXPECT_FALSE(bFailed);
  EXPECT_STREQ(GetWorldFileOfSavedGame("Content/Levels/Nowhere.wld"), "Content/Levels/Nowhere.wld");
  EXPECT_STREQ(GetPreloadListFileName("Content/Levels/Nowhere.wld"), "Content/Levels/Nowhere.wld.preload");
}

TEST(SavedGameWorld, TheCommentNamesTheWorldOnlyAsAContentPath) {
  savtest::CSaveFolder sf;
  const struct {
    const char *strWorld;
    bool bAccepted;
  } acase[] = {
    {"Content/Levels/Test.wld", true},
    {"$/x.wld", false},
    {"../x.wld", false},
    {"Content/../x.wld", false},
    {"/etc/x.wld", false},
    {"Content/Levels/Test.txt", false},
  };
  for (const auto &c : acase) {
    // Each case writes the same file again, so the probe below sees only the comment of its own
    // case. There is no signed name here, which leaves the comment as the one source of the
    // world's name.
    ASSERT_EQ(SavWriteStateFile("save:/SavedGames/W.sav", savMakeWorldFileComment(c.strWorld), "state"), "");
    BOOL bFailed = FALSE;
    const CString strWorld = ProbeWorldFileOfSavedGame("save:/SavedGames/W.sav", bFailed);
    // The accepted name starts in "Content/", ends in ".wld" and has no ".." part; each other row
    // breaks one of these rules. A refused name sets the flag, and the probe hands back the path
    // it was given.
    EXPECT_EQ(bFailed == FALSE, c.bAccepted) << c.strWorld;
    EXPECT_STREQ(strWorld, c.bAccepted ? c.strWorld : "save:/SavedGames/W.sav") << c.strWorld;
    EXPECT_STREQ(GetPreloadListFileName("save:/SavedGames/W.sav"),
                 CString::PrintF("%1.preload", c.bAccepted ? c.strWorld : "save:/SavedGames/W.sav"));
  }
  // A saved game that names no world has no preload list.
  ASSERT_EQ(SavWriteStateFile("save:/SavedGames/N.sav", "", "state"), "");
  EXPECT_STREQ(GetPreloadListFileName("save:/SavedGames/N.sav"), "");
  // Missing and damaged files fail.
  BOOL bFailed = FALSE;
  EXPECT_STREQ(ProbeWorldFileOfSavedGame("save:/SavedGames/Missing.sav", bFailed), "save:/SavedGames/Missing.sav");
  EXPECT_TRUE(bFailed);
  // The eight bytes begin as a gzip header does and then end in plain letters. The length is
  // passed explicitly and covers four header bytes and the four letters of "junk".
  sf.Write("SavedGames/Junk.sav", std::string("\x1F\x8B\x08\x10junk", 8));
  bFailed = FALSE;
  ProbeWorldFileOfSavedGame("save:/SavedGames/Junk.sav", bFailed);
  EXPECT_TRUE(bFailed);
}

TEST(SavedGameWorld, ACommentThatDiffersFromTheSignedNameIsRefused) {
  savtest::CSaveFolder sf;
  const CString strA = savMakeWorldFileComment("Content/Levels/A.wld");
  const CString strB = savMakeWorldFileComment("Content/Levels/B.wld");
  // Both names agree: the world is the signed one.
  ASSERT_EQ(SavWriteStateFile("save:/SavedGames/S.sav", strA, "state", strA), "");
  BOOL bFailed = FALSE;
  EXPECT_STREQ(ProbeWorldFileOfSavedGame("save:/SavedGames/S.sav", bFailed), "Content/Levels/A.wld");
  EXPECT_FALSE(bFailed);
  // The comment names another world (or none): refused.
  for (const CString &strComment : {strB, CString()}) {
    ASSERT_EQ(SavWriteStateFile("save:/SavedGames/S.sav", strComment, "state", strA), "");
    // The flag is cleared before each probe, so that TRUE can only come from this call and not
    // from the round before.
    bFailed = FALSE;
    EXPECT_STREQ(ProbeWorldFileOfSavedGame("save:/SavedGames/S.sav", bFailed), "save:/SavedGames/S.sav");
    EXPECT_TRUE(bFailed);
    // The log is collected only from here on, after the probe, so the line found below comes from
    // the next call. That call has no failure flag: it reports through the log and returns the
    // path it was given.
    CLogLines ll(LL_ERROR);
    EXPECT_STREQ(GetWorldFileOfSavedGame("save:/SavedGames/S.sav"), "save:/SavedGames/S.sav");
    EXPECT_TRUE(ll.HasSubstring("Saved game names another world than its signed data"));
  }
}

TEST(SavedGameWorld, TheWorldIsReadFromTheHeaderWithoutUnpackingTheState) {
  savtest::CSaveFolder sf;
  // Random bytes do not pack: the file is as large as the state.
  const std::string strState = SavRandomBytes(2 * 1024 * 1024);
  ASSERT_EQ(SavWriteStateFile("save:/SavedGames/Big.sav", savMakeWorldFileComment("Content/Levels/Big.wld"), strState),
            "");
  // The counter is a running total, so only the difference across the probe counts.
  const ULONG ulBefore = strmGetBytesRead();
  BOOL bFailed = FALSE;
  EXPECT_STREQ(ProbeWorldFileOfSavedGame("save:/SavedGames/Big.sav", bFailed), "Content/Levels/Big.wld");
  EXPECT_FALSE(bFailed);
  // The file holds over 2097152 bytes and the bound is 524288, a quarter of that. Unpacking the
  // whole state would have to read past the bound.
  EXPECT_LT(strmGetBytesRead() - ulBefore, 512u * 1024u);
}

}  // namespace
