#pragma once
// Lua sources as resources: a ".lua" file loads through the stock as a
// CScriptSource, a text made of hard lines (CText). The service
// "ScriptSource" registers the browse entry.

#include "Engine/Files/Resources/Text.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Base/Memory/Handle.h"

class CScriptSourceEditInterface;

class CScriptSource : public CText {
public:
  // The editor's interface for this source (never stored or copied); null
  // until an editor or a script entity's properties give theirs.
  Handle<CScriptSourceEditInterface> ss_hsseiEditInterface;

  CDataType *mdGetDataType(void) const override;
  // Binds the tools' markers that wait for this source's file (unbinding
  // what it bound before); a source in no file binds none. Main thread.
  void BindWaitingReferences(void);
};

class CScriptSourceFileType : public CResourceFileType {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX GetLoadPriority(void) override { return -2147483647; }
  INDEX GetSavePriority(void) override { return -2147483647; }
  // Whether the default resource (a proxy resolved first) is a script
  // source, or of a class derived from it.
  BOOL CanSave(CResourceFile *prf) override;
  // Writes that source's text, after a UTF-8 signature, to the file of the
  // resource file's name; the given stream is not written. Anything else
  // writes nothing.
  void Save_t(CExceptionContext &ec, CStream &strm, CResourceFile *prf) override;
  // Names ending in ".lua", any letter case.
  BOOL CanLoad(const char *strFileName) override;
  // Text: a byte-order mark, or the first 256 bytes plain text.
  BOOL RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) override;
  // Reads the stream whole into a new source.
  CResourceFile *Load_t(CExceptionContext &ec, CStream &strm) override;
};

// The ".lua" file type: registered by the core's start-up beside the core
// file types, removed at its end.
void scrRegisterScriptSourceFileType(void);
void scrUnregisterScriptSourceFileType(void);

void svcStartScriptSource(void);
void svcStopScriptSource(void);
