// Settings files from any bytes: parsed, applied, saved and loaded again. A
// file saved from what was read reads back to the same values and saves to
// the same bytes; no value of a secret reaches the log.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Cvars/CvarFile.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareProcess.h"
#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

INDEX fz_iCount = 5;
FLOAT fz_fScale = 1.5f;
CString fz_strName = "default";
CString fz_strPassword = "";
UBYTE fz_ubSmall = 7;
SWORD fz_swWord = -2;

constexpr ULONG FZ_SAVED = MDGF_CONSOLEVAR | MDGF_SAVED | MDGF_CONSOLEMARK;
constexpr SDeclHint _adhVersion2[] = {{"version", "2"}};
constexpr SDeclRecord _adrFuzzCvars[] = {
  mdGlobal("fz_iCount", &fz_iCount, "INDEX").Alias("fzcount").Flags(FZ_SAVED),
  mdGlobal("fz_fScale", &fz_fScale, "FLOAT").Flags(FZ_SAVED).Hints(_adhVersion2),
  mdGlobal("fz_strName", &fz_strName, "CString").Alias("fzname").Flags(FZ_SAVED),
  mdGlobal("fz_strPassword", &fz_strPassword, "CString").Alias("fzpass").Flags(FZ_SAVED | MDGF_SECRET),
  mdGlobal("fz_ubSmall", &fz_ubSmall, "UBYTE").Flags(FZ_SAVED),
  mdGlobal("fz_swWord", &fz_swWord, "SWORD").Flags(FZ_SAVED),
};
constexpr SDeclBlock _dbFuzzCvars{"CvarFuzz", "Cvars", _adrFuzzCvars};

std::string ReadAll(const std::string &strPath) {
  std::ifstream f(strPath, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

struct SValues {
  INDEX iCount;
  FLOAT fScale;
  std::string strName, strPassword;
  UBYTE ubSmall;
  SWORD swWord;
  bool operator==(const SValues &v) const {
    return iCount == v.iCount && memcmp(&fScale, &v.fScale, sizeof(FLOAT)) == 0 && strName == v.strName &&
           strPassword == v.strPassword && ubSmall == v.ubSmall && swWord == v.swWord;
  }
};

SValues Current(void) {
  return {fz_iCount, fz_fScale, fz_strName.ConstData(), fz_strPassword.ConstData(), fz_ubSmall, fz_swWord};
}

// Whether a line names the password as a word of its own (not inside a
// longer name).
bool NamesPassword(const std::string &strLine) {
  auto IsNameChar = [](char ch) { return isalnum((unsigned char)ch) || ch == '_'; };
  for (const char *strName : {"fz_strPassword", "fzpass"}) {
    const size_t ctName = strlen(strName);
    for (size_t iAt = strLine.find(strName); iAt != std::string::npos; iAt = strLine.find(strName, iAt + 1)) {
      const bool bStart = iAt == 0 || !IsNameChar(strLine[iAt - 1]);
      const bool bEnd = iAt + ctName >= strLine.size() || !IsNameChar(strLine[iAt + ctName]);
      if (bStart && bEnd) return true;
    }
  }
  return false;
}

void Reset(void) {
  cvarClearAssignments();
  cvarRestoreDefaultValues();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  static bool bDeclared = false;
  if (!bDeclared) {
    bDeclared = true;
    mdDeclareBuiltinTypes();
    mdProcessDeclarations(&_dbFuzzCvars);
    cvarTakeDefaultCopies();
  }
  Reset();
  const std::string strInput = fuzzWriteFile("input.ini", pubData, ctBytes);
  const std::string strFirst = fuzzScratchFolder() + "/first.ini";
  const std::string strSecond = fuzzScratchFolder() + "/second.ini";

  CLogLines ll;
  cvarLoadFile(strInput.c_str());
  if (!cvarSaveIni(strFirst.c_str())) return 0;
  const SValues vRead = Current();
  const std::string strFirstBytes = ReadAll(strFirst);

  Reset();
  FUZZ_CHECK(cvarLoadFile(strFirst.c_str()));
  FUZZ_CHECK(Current() == vRead);
  FUZZ_CHECK(cvarSaveIni(strSecond.c_str()));
  FUZZ_CHECK(ReadAll(strSecond) == strFirstBytes);

  // A line about the password never shows its value. Values that are part
  // of the masked forms or of the messages around them prove nothing.
  static const char *const _astrMasked[] = {"fz_strPassword = ***", "fzpass = ***", "fz_strPassword ***",
                                            "fzpass ***"};
  static const char *const _astrFixed[] = {"cvar syntax error, '=' not found: ", "cvar syntax error, ';' not found: ",
                                           "cvar syntax error, closing '\"' not found: "};
  const std::string strSecret(fz_strPassword.ConstData());
  bool bTellable = strSecret.size() >= 4 && strFirst.find(strSecret) == std::string::npos;
  for (const char *str : _astrMasked) bTellable = bTellable && std::string(str).find(strSecret) == std::string::npos;
  for (const char *str : _astrFixed) bTellable = bTellable && std::string(str).find(strSecret) == std::string::npos;
  if (bTellable) {
    for (std::string strLine : ll.Lines()) {
      if (!NamesPassword(strLine)) continue;
      // The masked forms stand apart from their neighbours (a zero byte is in
      // no value).
      for (const char *str : _astrMasked) {
        for (size_t iAt; (iAt = strLine.find(str)) != std::string::npos;) strLine.replace(iAt, strlen(str), 1, '\0');
      }
      FUZZ_CHECK(strLine.find(strSecret) == std::string::npos);
    }
  }
  Reset();
  return 0;
}
