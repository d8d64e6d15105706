// The information files' fuzz logic over seed files and damaged copies of
// them: every cut and a changed byte at every place.

#include "Game/Fuzz/InfoFileFuzzing.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

void ReadDamagedCopies(EInfoFileReader ifr, const std::string &strSeed) {
  CFileTestRoot ftr;
  CLogLines ll;  // the damaged files are meant to warn
  const std::vector<uint8_t> aubSeed(strSeed.begin(), strSeed.end());
  for (size_t ct = 0; ct <= aubSeed.size(); ct++) lvlfuzzReadInfoFile(ifr, aubSeed.data(), ct);
  for (size_t i = 0; i < aubSeed.size(); i++) {
    for (uint8_t ub : {(uint8_t)0, (uint8_t)'"', (uint8_t)'\n', (uint8_t)0xFF}) {
      std::vector<uint8_t> aub = aubSeed;
      aub[i] = ub;
      lvlfuzzReadInfoFile(ifr, aub.data(), aub.size());
    }
  }
}

TEST(InfoFileFuzz, DamagedInformationFilesGiveSoundRecordsOrNone) {
  ReadDamagedCopies(IFR_LEVEL,
                    "LEVEL\r\nNAME=\"RORUL.A=Alpha\"\nETA=\"00:45:00\"\nMAP_TYPE=\"DM;CTF\"\n"
                    "MODEL_DISTANCE=\"2.5\"\nINTRO_MOVIE=\"I.ogv\"\nLOCKED=\"yes\"\n");
  ReadDamagedCopies(IFR_EPISODE, "\xEF\xBB\xBF" "EPISODE\nNAME=\"One\"\nTHUMBNAIL=\"T.tex\"\n");
  ReadDamagedCopies(IFR_PLAYERMODEL,
                    "NAME=\"Ann\"\nMODEL=\"M/Ann.mdl\"\nGENDER=\"female\"\nANIMATION=\"Wave\"\nDESCRIPTION=\"D\"\n");
}

}  // namespace
