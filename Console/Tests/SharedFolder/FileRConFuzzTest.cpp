// The request-file fuzz body on damaged files of the kinds a broken or
// hostile client leaves.

#include "Console/Fuzz/FileRConRequestFuzzing.h"
#include "Console/Tests/SharedFolder/SharedFolderFixture.h"

namespace {

class FileRConFuzzTest : public CSharedFolderTest {};

TEST_F(FileRConFuzzTest, DamagedRequestFilesAreTakenOrRemoved) {
  const std::string astrInputs[] = {
    std::string(),
    std::string("\x03\x00", 2),
    // A command whose text claims far more bytes than follow.
    std::string("\x03\x00\x00\x00\xff\xff\xff\x7f" "abc", 11),
    std::string("\x03\x00\x00\x00\x02\x00\x00\x00hi", 10),
    std::string("\xff\xff\xff\xff\x80\x00\x00\x00", 8),
    std::string(4000, '\x11'),
  };
  for (const std::string &str : astrInputs) {
    rcffuzzRequestFile(reinterpret_cast<const uint8_t *>(str.data()), str.size());
    EXPECT_FALSE(HasFile("Fuzz_C2S.rcon"));
  }
}

}  // namespace
