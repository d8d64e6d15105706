#include "Platform/Store/StoreRemoteStorage.h"
#include "Platform/Store/StoreService.h"

CStoreRemoteStorage::CStoreRemoteStorage(CStoreService &ss) : srs_ss(ss) {}
BOOL CStoreRemoteStorage::FileWrite(const char *strName, const void *pvData, INDEX ctBytes) {
  (void)strName;
  (void)pvData;
  (void)ctBytes;
  return FALSE;
}
BOOL CStoreRemoteStorage::FileExists(const char *strName) const { (void)strName; return FALSE; }
INDEX CStoreRemoteStorage::GetFileSize(const char *strName) const { (void)strName; return 0; }
INDEX CStoreRemoteStorage::FileRead(const char *strName, void *pvBuffer, INDEX ctBufferBytes) const {
  (void)strName;
  (void)pvBuffer;
  (void)ctBufferBytes;
  return 0;
}
BOOL CStoreRemoteStorage::FileDelete(const char *strName) { (void)strName; return FALSE; }
