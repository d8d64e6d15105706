#pragma once
// An input a fuzz entry point found a fault with, kept in the source tree as
// "<folder>/Tests/Data/FuzzFindings/<entry>/<name>" (scripts/fuzz-seeds.py
// puts every such file among the entry's seeds), for the test that runs it
// through the entry's body once the fault is mended.

#include "Engine/Base/Tests/SourceRoot.h"
#include <fstream>
#include <sstream>
#include <string>

// The finding's bytes; empty when the file is missing (the test then says so).
inline std::string testReadFuzzFinding(const char *strFolder, const char *strEntry, const char *strName) {
  const std::string strPath =
    testSourcePath((std::string(strFolder) + "/Tests/Data/FuzzFindings/" + strEntry + "/" + strName).c_str());
  std::ifstream is(strPath, std::ios::binary);
  std::ostringstream os;
  os << is.rdbuf();
  return os.str();
}
