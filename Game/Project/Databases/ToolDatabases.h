#pragma once
// The tool database files of the content ("*.ctl" in its "Databases/Tools"
// folder), each known by the identifier of its base name. Puppets and other
// users find a tool's file by that identifier.
//
//   const CString strFile = prjGetToolDatabaseFileName(IDENT("GenericEntity"));
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"

// Within the databases folder.
#define PRJ_TOOL_DATABASES_FOLDER "Tools/"

// Lists the folder (the databases folder remapped) afresh: the file names in
// sorted order, each once, replacing what was listed before.
void prjListToolDatabases(void);
// Forgets the list.
void prjClearToolDatabases(void);
// The number of listed files, and the file of an identifier: empty when none
// is listed under it.
INDEX prjGetToolDatabaseCount(void);
CString prjGetToolDatabaseFileName(const IDENT &idTool);
