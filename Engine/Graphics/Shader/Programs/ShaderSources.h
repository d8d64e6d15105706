#pragma once
// The texts of the GPU programs. They are compiled into the program and
// registered as embedded files under "Sources/"; a file on disk under the
// same path still wins where the search order puts the disk first. Programs
// ask for a text by its name below "Sources/", and each text is read once
// and kept until the shaders are reloaded.
//
//   CExceptionContext ec;
//   const CString strFog = shaGetSourceText(ec, "Engine/Graphics/Shader/Include/Fog.hs");
//   if (ec.HasException()) conError("%1\n", ec.GetText());

#include "Engine/Base/Text/String.h"

class CExceptionContext;

// The text of "Sources/" + name, ending in a line feed. Names ignore case.
// A text that cannot be read (or a name that is not a relative content path)
// gives the empty string with the failure pending in the context; failures
// are not kept, so the next request reads again.
CString shaGetSourceText(CExceptionContext &ec, const char *strName);
// A source read by a program service: TRUE with its text; FALSE with the
// text empty and the failure logged with "%1\n" (as an error when bError,
// else as a report).
BOOL shaReadServiceSource(const char *strName, CString &strText, BOOL bError = TRUE);
// Forgets every kept text, so that sources and includes are read afresh.
void shaClearSourceCache(void);

// One program text compiled into the program: its path ("Sources/...") and
// its text. The build makes tables of them from the text files.
struct SEmbeddedSource {
  const char *es_strPath;
  const char *es_strText;
};
// Registers a table's texts as embedded files in the table's order; the
// table ends with a null path. Start-up and module declaration only.
void shaRegisterEmbeddedSources(const SEmbeddedSource *aesTable);
// Registers the engine's own program texts (start-up, before any text is
// read).
void shaRegisterEngineSources(void);
