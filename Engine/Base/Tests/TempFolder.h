#pragma once
// A fresh folder under $TMPDIR (or /tmp) for one test's files, removed with
// everything in it when the object goes away, by the process that made it
// only: a death test's child that ends through exit() runs the destructors of
// static folders too, which would take them from the test process. The path
// is empty when the folder could not be made.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

class CTempFolder {
public:
  std::string tf_strPath;

  explicit CTempFolder(const char *strPrefix = "VimoTest") {
    const char *strBase = getenv("TMPDIR");
    std::string strTemplate = std::string(strBase != nullptr && strBase[0] != 0 ? strBase : "/tmp") + "/" +
                              strPrefix + "XXXXXX";
    if (mkdtemp(strTemplate.data()) != nullptr) tf_strPath = strTemplate;
  }
  ~CTempFolder() {
    std::error_code ec;
    if (!tf_strPath.empty() && getpid() == tf_pidOwner) std::filesystem::remove_all(tf_strPath, ec);
  }
  CTempFolder(const CTempFolder &) = delete;
  CTempFolder &operator=(const CTempFolder &) = delete;

  bool IsValid(void) const { return !tf_strPath.empty(); }
  std::string File(const char *strName) const { return tf_strPath + "/" + strName; }

private:
  pid_t tf_pidOwner = getpid();
};
