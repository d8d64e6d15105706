// The message-file fuzz bodies on damaged files of the kinds a broken or
// hostile peer leaves.

#include "Console/Fuzz/FileRConFilesFuzzing.h"
#include "Console/Tests/SharedFolder/SharedFolderFixture.h"

namespace {

class FileRConFuzzTest : public CSharedFolderTest {};

const std::string rcft_astrInputs[] = {
  std::string(),
  std::string("\x03\x00", 2),
  // A command whose text claims far more bytes than follow.
  std::string("\x03\x00\x00\x00\xff\xff\xff\x7f" "abc", 11),
  std::string("\x03\x00\x00\x00\x02\x00\x00\x00hi", 10),
  std::string("\xff\xff\xff\xff\x80\x00\x00\x00", 8),
  std::string(4000, '\x11'),
};

TEST_F(FileRConFuzzTest, DamagedRequestFilesAreTakenOrRemoved) {
  for (const std::string &str : rcft_astrInputs) {
    rcffuzzRequestFile(reinterpret_cast<const uint8_t *>(str.data()), str.size());
    EXPECT_FALSE(HasFile("Fuzz_C2S.rcon"));
  }
}

TEST_F(FileRConFuzzTest, DamagedReplyFilesAreTakenOrRemoved) {
  for (const std::string &str : rcft_astrInputs) {
    rcffuzzReplyFile(reinterpret_cast<const uint8_t *>(str.data()), str.size());
    EXPECT_FALSE(HasFile("Fuzz_S2C.rcon"));
  }
}

}  // namespace
