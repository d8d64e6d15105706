#pragma once
// For the entry points whose inputs name sounds: a fixture sound stocked
// under a name, as trusted as content, so that a name in the input finds
// it. The stock forgets every file after each input: stock it again per
// input.

#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Sound/Resources/StaticSound.h"

inline CStaticSound *sndFuzzStockSound(const char *strName) {
  CResourceFile *prf = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  prf->SetName(strName);
  prf->rf_iCredentials = 3;
  CStaticSound *pss = new (mdTypeOf<CStaticSound>()) CStaticSound;
  pss->SetPCMFormat(1, 11025, 16);
  prf->AssignResourceID(pss, -1);
  return pss;
}
