// The main of every test executable. ctest runs each executable in several
// processes at once (its shards), so each process writes its log and reports into a folder
// of its own; otherwise one process starting its report file afresh would
// wipe what another has just written.

#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include <gtest/gtest.h>
#include <cstdlib>

// Every test meets the code guard as a fresh process would: a site that an
// earlier test of this process tripped reports again (tests count a site's
// one report).
class CTestFreshGuardSites : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo &) override { dbgRearmCodeGuardSites(); }
};

// A resource task left waiting runs (or is counted) in whichever test comes
// next, far from the test that queued it: the test that leaves one fails.
class CTestNoPendingResourceTasks : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo &) override {
    const INDEX ctPending = resGetPendingTaskCount();
    if (ctPending != 0) ADD_FAILURE() << ctPending << " resource task(s) left pending at the test's end";
  }
};

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // No test plays on the machine's sound hardware: SDL's audio output is its
  // dummy driver, which takes the frames and drops them, unless a test names
  // another for itself.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::testing::UnitTest::GetInstance()->listeners().Append(new CTestFreshGuardSites);
  ::testing::UnitTest::GetInstance()->listeners().Append(new CTestNoPendingResourceTasks);
  // A child forked by a death test ends without returning here, so only the
  // process that made the folder removes it.
  CTempFolder tfLogs("VimoTestLog.");
  if (tfLogs.IsValid()) filSetLogFolder(tfLogs.tf_strPath.c_str());
  // Relative paths land in a folder of the process's own, never in the build
  // tree; and the file systems are there as in the program.
  CTempFolder tfRoot("VimoTestRoot.");
  if (tfRoot.IsValid()) filSetRootFolder(tfRoot.tf_strPath.c_str());
  filStartup();
  return RUN_ALL_TESTS();
}
