#pragma once
// Any text as a path through the parent-path step: it ends, and what it gives
// is a folder (empty or ending in "/"), the path itself, or, for a file, the
// front part of the path.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include <cstddef>
#include <cstdint>
#include <string>

inline void filFuzzParentPath(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes > 4096) return;
  // A path is a C text: it ends at the first zero byte.
  const std::string strBytes((const char *)pubData, ctBytes);
  const CString strPath(strBytes.c_str());
  const CString strParent = filGetParentPath(strPath);
  const INDEX ctParent = strParent.Length();
  const BOOL bFolder = ctParent == 0 || strParent.GetChar(ctParent - 1) == '/';
  FUZZ_CHECK(bFolder || strParent == strPath);
  const INDEX ctPath = strPath.Length();
  if (ctPath > 0 && strPath.GetChar(ctPath - 1) != '/' && strParent != "$/") {
    FUZZ_CHECK(strHasPrefix(strPath, strParent));
  }
}
