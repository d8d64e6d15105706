#pragma once
// A resource saved as the default of a file of its own and read back from
// it as trusted content is (the test's file is unsigned): what the game
// loads by file name, made in code.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include <gtest/gtest.h>
#include <initializer_list>

// The parts are the default's resources that the file must hold too (a
// model's meshes and mechanisms). The default is taken (the pointer is null
// on return: nothing else may hold it). The read-back default; null, with a
// test failure, when the file cannot be written or read.
inline Ptr<CResource> tstWriteResourceFile(const char *strFile, Ptr<CResource> &presDefault,
                                           std::initializer_list<CResource *> apresParts = {}) {
  {
    CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
    prf->SetName(strFile);
    for (CResource *pres : apresParts) prf->AssignResourceID(pres, -1);
    prf->AssignResourceID(presDefault.Get(), -1);
    prf->SetDefaultResource(presDefault.Get());
    CExceptionContext ec;
    prf->Save_t(ec);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    // The file goes with its last resource, so the default is read back.
    presDefault = nullptr;
  }
  CExceptionContext ec;
  CResourceFile *prf = resObtainResourceFile_t(ec, strFile, 0);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  if (prf == nullptr) return Ptr<CResource>();
  prf->rf_iCredentials = 3;
  return prf->GetDefaultResource();
}
