/*
 * Swaps the engine's global root folder for a temporary one and puts the old one back on
 * destruction, so objects whose lives overlap must end in reverse order.
 */
#pragma once
// A fresh root folder for the file tests: relative engine paths map into it
// while the object lives.

#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Base/Tests/TempFolder.h"
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class CFileTestRoot {
public:
  CTempFolder ftr_tf{"VimoFiles."};
  std::string ftr_strOldRoot;

  CFileTestRoot() : ftr_strOldRoot(filGetRootFolder().ConstData()) {
    // The slash is needed because engine paths are appended to the root as they are.
    filSetRootFolder((ftr_tf.tf_strPath + "/").c_str());
  }
  ~CFileTestRoot() { filSetRootFolder(ftr_strOldRoot.c_str()); }

  std::string Path(const std::string &strRelative) const { return ftr_tf.tf_strPath + "/" + strRelative; }

  void Write(const std::string &strRelative, const std::string &strBytes) const {
    const std::filesystem::path path(Path(strRelative));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << strBytes;
  }

  // A file that cannot be opened gives "", the same as an empty one; Exists tells them apart.
  std::string Read(const std::string &strRelative) const {
    std::ifstream is(Path(strRelative), std::ios::binary);
    std::ostringstream os;
    os << is.rdbuf();
    return os.str();
  }

  bool Exists(const std::string &strRelative) const { return std::filesystem::exists(Path(strRelative)); }
};
