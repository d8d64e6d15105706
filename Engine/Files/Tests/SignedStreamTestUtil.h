#pragma once
// Files in memory for the stream-stack tests: a file system open that serves
// named memory streams and keeps what a finished stream wrote.

#include "Engine/Files/MemStream.h"
#include "Engine/Files/StreamOpen.h"
#include "Engine/Base/Exception.h"
#include <map>
#include <string>

inline std::map<std::string, std::string> &sgntestFiles(void) {
  static std::map<std::string, std::string> mapFiles;
  return mapFiles;
}

// A memory stream named like a file; finishing it stores its bytes.
class CTestFileImp : public CMemStreamImp {
public:
  std::string tf_strName;

  explicit CTestFileImp(const char *strName) : tf_strName(strName) {}
  void GetDescription(CString &strDescription) override { strDescription = tf_strName.c_str(); }
  void Finish_t(CExceptionContext &ec) override {
    (void)ec;
    sgntestFiles()[tf_strName] = std::string((const char *)ms_pubData, (size_t)ms_slSize);
  }
};

inline CStreamImp *sgntestOpenFile(CExceptionContext &ec, const char *strPath, const char *strMode) {
  CTestFileImp *pimp = new CTestFileImp(strPath);
  if (strMode[0] == 'r' || strMode[0] == 'R') {
    auto it = sgntestFiles().find(strPath);
    if (it == sgntestFiles().end()) {
      delete pimp;
      ec.SetFileError("File not found.", strPath);
      return nullptr;
    }
    pimp->Write_t(ec, it->second.data(), (SLONG)it->second.size());
    pimp->SetPos_t(ec, 0);
  }
  return pimp;
}

// Installs the memory file system for the life of a test.
class CTestFileSystem {
public:
  FFileSystemOpen tfs_pfOld;
  CTestFileSystem() : tfs_pfOld(strmGetFileSystemOpen()) {
    sgntestFiles().clear();
    strmSetFileSystemOpen(sgntestOpenFile);
  }
  ~CTestFileSystem() {
    strmSetFileSystemOpen(tfs_pfOld);
    sgntestFiles().clear();
  }
};
