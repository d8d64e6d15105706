#pragma once
// The old level file for the puzzle's tests: an image of its bytes whose
// cells are set one by one, written signed (it is content) under a test
// root.

#include "Game/Fuzz/LevelPackFuzzing.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Sound/Tests/SoundTestFiles.h"
#include <gtest/gtest.h>
#include <vector>
#include <string>

class CBinLevelFile {
public:
  std::string blf_strBytes = std::string(MLV_BIN_FILE_BYTES, '\0');

  void Set(INDEX iLevel, INDEX iColumn, INDEX iRow, UBYTE ubCode) {
    mlvFuzzSetCell(blf_strBytes, iLevel, iColumn, iRow, ubCode);
  }
  // A brick wall around columns 1 to 18 and rows 1 to 14 of the level.
  void Wall(INDEX iLevel) {
    for (INDEX x = 1; x <= 18; x++) {
      Set(iLevel, x, 1, 1);
      Set(iLevel, x, 14, 1);
    }
    for (INDEX y = 1; y <= 14; y++) {
      Set(iLevel, 1, y, 1);
      Set(iLevel, 18, y, 1);
    }
  }
  // Under the test root that is current, while a CSoundTestSigning lives
  // (it signs the file and then lets it be read).
  void Write(size_t ctBytes = MLV_BIN_FILE_BYTES) const {
    const std::vector<UBYTE> aub(blf_strBytes.begin(), blf_strBytes.begin() + ctBytes);
    ASSERT_TRUE(stfWriteFile(MLV_BIN_LEVEL_FILE, aub));
  }
};
