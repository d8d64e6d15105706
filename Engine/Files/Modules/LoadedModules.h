#pragma once
// The list of loaded modules (who loaded which module file, holding its
// beacon), the project's name and module list.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CModuleBeacon;
class CStream;
class CExceptionContext;

struct SLoadedModule {
  IDENT lm_idIdentity;
  CString lm_strFile;
  Ptr<CModuleBeacon> lm_pBeacon;
};

class CModuleLoader {
public:
  CStaticStackArray<SLoadedModule> ml_almModules;
  CModuleLoader() { ml_almModules.SetAllocationStep(16); }
};

// The list; null while the service "ModuleLoader" is stopped.
CModuleLoader *modGetLoadedModules(void);
// Start and stop of the service "ModuleLoader".
void svcStartModuleLoader(void);
void modStopModuleLoader(void);
// Releases every record's beacon and name, the last first, and empties the list.
void modClearLoadedModules(void);

// Obtains the module file's beacon (loading the module) and records it under
// the identity. A failure is fatal when asked, else logged; FALSE then.
BOOL modLoadModule(IDENT idIdentity, const char *strModuleFile, BOOL bFatal);
// Removes every record of the identity; the files go when the stock frees them.
void modUnloadModules(IDENT idIdentity);

// The project module, or (with bReadList) the modules of "Content/<project>.mod"
// whose tags all occur in the tag text. TRUE when one loaded and none failed.
BOOL appRegisterIdentity(IDENT idIdentity, const char *strProject, const char *strTags, BOOL bReadList,
                         BOOL bFatal);

// The module lines of an open list (the name is for messages).
BOOL modLoadModuleList(IDENT idIdentity, CStream &strm, const char *strList, const char *strTags, BOOL bFatal);

// Whether a module or project name is one path component of letters, digits,
// '_' and '-'.
BOOL modIsSafeModuleName(const char *strName);
// The name the application's start-up gives the project when nothing else does.
void prjSetDefaultProjectName(const char *strName);
// mod_strForcedMod, else the default, else "Content/CurrentMod.txt", else the
// first ".mod" file of "Content/". An unsafe name is logged and the default used.
CString prjFindProjectName(void);
// Forgets the name found (tests).
void prjResetProjectName(void);
// The file naming the mod the program runs when nothing else names one.
#define PRJ_CURRENT_MOD_FILE "Content/CurrentMod.txt"
// The mod named by the file's first line "CURRENTMOD = name ;" (trimmed;
// empty lines and "#" lines skipped; a ".mod" suffix dropped), or "" when
// the file is missing or names none. A read error is logged. The file is
// content: it must carry the content's signature.
CString ReadCurrentModName(const char *strFile);
// The same from the lines of an open stream; "" with the exception pending
// when it cannot be read.
CString prjScanCurrentMod_t(CExceptionContext &ec, CStream &strm);
// The project named by "Content/CurrentMod.txt", or "".
CString prjReadCurrentMod(void);
