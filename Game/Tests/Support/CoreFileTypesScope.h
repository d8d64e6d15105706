#pragma once
// The core file types registered while the object lives, unless they
// already were: for tests that save and load resource files.

#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CCoreFileTypesScope {
public:
  BOOL cft_bRegistered = FALSE;
  CCoreFileTypesScope() {
    CDynamicContainer<CResourceFileType> cLoad, cSave;
    resGetFileTypes(cLoad, cSave);
    for (INDEX i = 0; i < cLoad.Count(); i++) {
      if (cLoad[i]->mdGetDataType() == mdTypeOf<CMetaDataFileType>()) return;
    }
    resRegisterCoreFileTypes();
    cft_bRegistered = TRUE;
  }
  ~CCoreFileTypesScope() {
    if (cft_bRegistered) resUnregisterCoreFileTypes();
  }
  CCoreFileTypesScope(const CCoreFileTypesScope &) = delete;
  CCoreFileTypesScope &operator=(const CCoreFileTypesScope &) = delete;
};
