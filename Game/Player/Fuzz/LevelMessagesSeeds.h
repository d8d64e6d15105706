/*
 * Keeps each seed's bytes beside the number of paths they should give, and derives from that one
 * table the plain name and byte pairs that the fuzz entry writes out as files.
 */
#pragma once
// The level messages fuzz entry's seeds (LevelMessagesFuzzing.h), named,
// with the number of paths each gives.

#include "Game/Player/Fuzz/LevelMessagesFuzzing.h"
#include <string>
#include <utility>
#include <vector>

struct SLevelMessagesSeed {
  std::string lms_strName;
  std::string lms_strBytes;
  INDEX lms_ctPaths;
};

inline std::vector<SLevelMessagesSeed> nmhLevelMessagesSeedCases(void) {
  // A repeated line counts each time, so "twice" expects 2 paths for one message. "binary" passes
  // its length, 21, because the zero byte inside would otherwise end the string early.
  return {
    {"three", nmhFuzzInfoText({"ORVANTA=" NMH_FUZZ_MESSAGES "Strategy.rsc", "ORVANTA=" NMH_FUZZ_MESSAGES "Hint.rsc",
                               "ORVANTA=" NMH_FUZZ_MESSAGES "Enemy.rsc"}), 3},
    {"quoted-and-blanks", nmhFuzzInfoText({"  ORVANTA=\"" NMH_FUZZ_MESSAGES "Weapon.rsc\"\r", "NAME=\"Level\""}), 1},
    {"twice", nmhFuzzInfoText({"ORVANTA=" NMH_FUZZ_MESSAGES "Hint.rsc", "ORVANTA=" NMH_FUZZ_MESSAGES "Hint.rsc"}), 2},
    {"empty-missing-unsafe",
     nmhFuzzInfoText({"ORVANTA=", "ORVANTA=" NMH_FUZZ_MESSAGES "Missing.rsc", "ORVANTA=../" NMH_FUZZ_MESSAGES "Hint.rsc",
                      "ORVANTA=/" NMH_FUZZ_MESSAGES "Hint.rsc", "orvanta=" NMH_FUZZ_MESSAGES "Hint.rsc"}), 0},
    {"no-text", nmhFuzzInfoText({"ORVANTA=" NMH_FUZZ_MESSAGES "Empty.rsc", "ORVANTA=" NMH_FUZZ_MESSAGES "Enemy.rsc"}), 1},
    {"no-line-end", "ORVANTA=" NMH_FUZZ_MESSAGES "Strategy.rsc", 1},
    {"binary", std::string("ORVANTA=\0\xFF\n\x80ORVANTA=x", 21), 0},
  };
}

inline std::vector<std::pair<std::string, std::string>> nmhLevelMessagesSeeds(void) {
  std::vector<std::pair<std::string, std::string>> aSeeds;
  // Drops the path counts, as a seed file holds only bytes.
  for (const SLevelMessagesSeed &lms : nmhLevelMessagesSeedCases()) aSeeds.emplace_back(lms.lms_strName, lms.lms_strBytes);
  return aSeeds;
}
