#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/FileSystems/WholeReads.h"

// The build's table of the engine's program texts.
extern const SEmbeddedSource sha_aesEngineSources[];

namespace {

// Texts in the order of first use; a handful of dozen entries, so a linear
// search is all it needs.
CStaticStackArray<SStringPair> &SourceCache(void) {
  static CStaticStackArray<SStringPair> *pa = new CStaticStackArray<SStringPair>;
  return *pa;
}

}  // namespace

CString shaGetSourceText(CExceptionContext &ec, const char *strName) {
  // Sources are never localised, so no locale folder may stand in for one.
  CLocalePause lp;
  CStaticStackArray<SStringPair> &asp = SourceCache();
  for (INDEX i = 0; i < asp.Count(); i++) {
    if (asp[i].sp_strFirst == strNonNull(strName)) return asp[i].sp_strSecond;
  }
  // Include names come from program texts and cache files, which may be
  // outside bytes: they stay below "Sources/".
  if (!filIsContentPath(strName)) {
    ec.SetErrorF("Invalid program source name \"%1\"", strNonNull(strName));
    return CString();
  }
  CString strText;
  strText.LoadFromFile_t(ec, CString("Sources/") + strName, "r", FRK_TEXT);
  if (ec.HasException()) return CString();
  if (strText.IsEmpty() || strText.GetChar(strText.Length() - 1) != '\n') strText += "\n";
  SStringPair &sp = asp.Push();
  sp.sp_strFirst = strName;
  sp.sp_strSecond = strText;
  return strText;
}

void shaClearSourceCache(void) { SourceCache().Clear(); }

void shaRegisterEmbeddedSources(const SEmbeddedSource *aesTable) {
  for (const SEmbeddedSource *pes = aesTable; pes->es_strPath != nullptr; pes++) {
    filRegisterEmbeddedFile(pes->es_strPath, pes->es_strText);
  }
}

void shaRegisterEngineSources(void) {
  // Once per run: the embedded table never drops an entry.
  static BOOL bRegistered = FALSE;
  if (bRegistered) return;
  bRegistered = TRUE;
  shaRegisterEmbeddedSources(sha_aesEngineSources);
}

BOOL shaReadServiceSource(const char *strName, CString &strText, BOOL bError) {
  CExceptionContext ec;
  strText = shaGetSourceText(ec, strName);
  if (!ec.HasException()) return TRUE;
  if (bError) {
    conError("%1\n", ec.GetText());
  } else {
    conInfo("%1\n", ec.GetText());
  }
  strText = CString();
  return FALSE;
}
