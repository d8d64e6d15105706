#pragma once
// Damaged copies of a good file, for the tests that run a reader (or a fuzz
// entry) over them: a few bytes changed here and there and, every fifth
// copy, the file cut short; the same copies on every run.
//
//   CDamagedBytes db;
//   for (INDEX i = 0; i < 300; i++) Read(db.Copy(strGood, i));

#include "Engine/Base/Types.h"
#include <string>

class CDamagedBytes {
public:
  // The copy for the i-th round; an empty seed stays empty.
  std::string Copy(const std::string &strSeed, INDEX iRound) {
    std::string str = strSeed;
    if (str.empty()) return str;
    const INDEX ctChanges = 1 + Next() % 4;
    for (INDEX i = 0; i < ctChanges; i++) str[Next() % str.size()] = (char)(Next() & 0xFF);
    if (iRound % 5 == 0) str.resize(Next() % str.size());
    return str;
  }

private:
  ULONG db_ulState = 0x2545F491u;
  // A xorshift sequence: cheap and the same everywhere.
  ULONG Next(void) {
    db_ulState ^= db_ulState << 13;
    db_ulState ^= db_ulState >> 17;
    db_ulState ^= db_ulState << 5;
    return db_ulState;
  }
};
