#pragma once
// The game's database files, as the program stores their names (with the
// file-name marker), and how a database service obtains one: the marker
// skipped, the databases folder remapped where the service asks for it, and
// the resource taken from the stock as its type.
//
//   Ptr<CResource> pres = prjObtainDatabase(PRJ_HUD_PARAMS_FILE, TRUE, mdTypeOf<CHudElementsParamsDatabase>());

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Resources/Resource.h"

#define PRJ_HUD_PARAMS_FILE "VEDOContent/BrovikVimo/Databases/HudParams.rsc"
#define PRJ_CAMERAS_FILE "VEDOContent/BrovikVimo/Databases/Cameras.rsc"
#define PRJ_CONNECTION_QUALITY_FILE "VEDOContent/BrovikVimo/Databases/ConnectionQualityParams.rsc"

class CDataType;

// The file name the database is obtained by: after the marker and, with
// bRemap, with the override databases folder in place of the standard one.
CString prjGetDatabaseFileName(const char *strStoredFile, BOOL bRemap);
// The file's default resource of the type (waited for, a replaced one
// followed); null, with a warning naming the file, when it cannot be had.
Ptr<CResource> prjObtainDatabase(const char *strStoredFile, BOOL bRemap, CDataType *pdtType);
// The same for a plain file name (no marker), used as it is.
Ptr<CResource> prjObtainDatabaseFile(const CString &strFile, CDataType *pdtType);
