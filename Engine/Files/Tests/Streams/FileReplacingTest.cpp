// Replacing a file while other writers replace it too (two program runs
// sharing a cache, two threads saving): every write succeeds, the file ends
// whole as one writer's content, and no temporary file is left behind.

#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Base/Log/Exception.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(FileReplacing, ConcurrentWritersEachLeaveAWholeFile) {
  char strFolder[] = "/tmp/VimoReplacingXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::string strPath = std::string(strFolder) + "/Shared.bin";
  constexpr int ctWriters = 4;
  constexpr int ctRounds = 25;
  std::vector<std::string> astrContent;
  for (int i = 0; i < ctWriters; i++) astrContent.push_back(std::string(64 * 1024, (char)('A' + i)));

  std::vector<int> actErrors(ctWriters, 0);
  std::vector<std::thread> athr;
  for (int i = 0; i < ctWriters; i++) {
    athr.emplace_back([&, i]() {
      for (int iRound = 0; iRound < ctRounds; iRound++) {
        CExceptionContext ec;
        filWriteFileReplacing_t(ec, strPath.c_str(), astrContent[i].data(), (SLONG)astrContent[i].size(), 0600);
        if (ec.HasException()) actErrors[i]++;
      }
    });
  }
  for (std::thread &thr : athr) thr.join();

  for (int i = 0; i < ctWriters; i++) EXPECT_EQ(actErrors[i], 0) << "writer " << i;
  std::ifstream strm(strPath, std::ios::binary);
  const std::string strRead((std::istreambuf_iterator<char>(strm)), std::istreambuf_iterator<char>());
  bool bWhole = false;
  for (const std::string &str : astrContent) bWhole = bWhole || strRead == str;
  EXPECT_TRUE(bWhole) << "the file mixes writers or is cut: " << strRead.size() << " bytes";
  int ctFiles = 0;
  for (const auto &de : std::filesystem::directory_iterator(strFolder)) {
    (void)de;
    ctFiles++;
  }
  EXPECT_EQ(ctFiles, 1);
  std::error_code ec;
  std::filesystem::remove_all(strFolder, ec);
}

}  // namespace
