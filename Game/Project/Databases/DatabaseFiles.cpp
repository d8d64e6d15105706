/*
 * Turns a stored database name into a file name and obtains the resource, ending a failed load in
 * a warning and a null pointer instead of an exception.
 */
#include "Game/Project/Databases/DatabaseFiles.h"
#include "Game/Menus/MenuServices.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Types/DataType.h"

CString prjGetDatabaseFileName(const char *strStoredFile, BOOL bRemap) {
  // The marker only says that the name is the program's own.
  const char *strFile = strSkipFileNameMarker(strStoredFile);
  return bRemap ? prjRemapDatabasesPath(strFile) : CString(strFile);
}

Ptr<CResource> prjObtainDatabase(const char *strStoredFile, BOOL bRemap, CDataType *pdtType) {
  return prjObtainDatabaseFile(prjGetDatabaseFileName(strStoredFile, bRemap), pdtType);
}

Ptr<CResource> prjObtainDatabaseFile(const CString &strFile, CDataType *pdtType) {
  CExceptionContext ec;
  // A failure is collected in ec, so the caller sees no exception and has to test the result for
  // null.
  Ptr<CResource> pres = resObtainTrustedPtr_t(ec, pdtType, strFile.ConstData(), "");
  if (ec.HasException()) {
    conWarning("prjObtainDatabase(): Cannot load \"%1\" (%2); the game runs without its %3.\n", strFile,
               ec.GetText(), pdtType->dt_idName.GetName());
    // Null even if pres was set: after an exception its content is not passed on.
    return Ptr<CResource>();
  }
  return pres;
}
