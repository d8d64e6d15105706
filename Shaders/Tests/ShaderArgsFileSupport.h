#pragma once
// For tests of the Shaders module's arguments classes: the module declared,
// arguments written to a metadata file and read back, also as an older
// format of their class would have stored them.
//
//   CSpecularShaderArgs *psa = sftRoundTrip(sa, 9);  // stored as format 9
//   ...
//   obDeleteObject(psa);

#include "Shaders/ShadersModule.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Graphics/Shader/Args/ShaderArgs.h"
#include "Engine/Graphics/Shader/Args/ShaderArgumentValue.h"
#include <gtest/gtest.h>
#include <string>

// Declares the core, the engine and the module "Shaders" once per process.
inline void sftDeclareShadersModule(void) {
  rttDeclareCore();
  if (modFindModule("Engine") == nullptr) modDeclareEngineModule("Engine");
  if (modFindModule("Shaders") == nullptr) mdDeclareModule("Shaders");
}

// The file written for the arguments; slStoredFormat >= 0 writes the class
// as that format of it (the members as they are now).
template<class TArgs> std::string sftWriteArgs(TArgs &sa, SLONG slStoredFormat = -1) {
  CDataType *pdt = mdTypeOf<TArgs>();
  const SLONG slCurrent = pdt->dt_slFormat;
  if (slStoredFormat >= 0) pdt->dt_slFormat = slStoredFormat;
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, pdt, &sa);
  pdt->dt_slFormat = slCurrent;
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  std::string strBytes((size_t)strm.GetSize(), '\0');
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, strBytes.data(), (SLONG)strBytes.size());
  return strBytes;
}

// The object a file holds (null when reading failed), of whatever class the
// reader made.
inline CObject *sftReadObject(const std::string &strBytes, CDataType **ppdtRead = nullptr) {
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  strm.Write_t(ec, strBytes.data(), (SLONG)strBytes.size());
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  if (ppdtRead != nullptr) *ppdtRead = mp.mp_pdtDataType;
  return static_cast<CObject *>(mp.mp_pvObject);
}

// Written and read back; null when the read made an object of another class.
template<class TArgs> TArgs *sftRoundTrip(TArgs &sa, SLONG slStoredFormat = -1) {
  CDataType *pdtRead = nullptr;
  CObject *pob = sftReadObject(sftWriteArgs(sa, slStoredFormat), &pdtRead);
  if (pob != nullptr && pdtRead != mdTypeOf<TArgs>()) {
    ADD_FAILURE() << "read as " << (pdtRead != nullptr ? pdtRead->GetNameText() : "nothing");
    return nullptr;
  }
  return static_cast<TArgs *>(pob);
}

// Calls the function with the address and record of every reflected member
// of the object's class and its bases down to CShaderArgs (whose modifier
// list is not a value).
template<class TFunction> void sftForEachMember(CDataType *pdt, TFunction fn) {
  for (; pdt != nullptr && pdt != mdTypeOf<CShaderArgs>() && pdt->dt_slKind == DTK_STRUCT;) {
    CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
    for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) fn(pdts->dtst_astmMembers[i]);
    pdt = pdts->dtst_dtlBase.IsEmpty() ? nullptr : pdts->dtst_dtlBase.GetDataType();
  }
}

// The argument value of a member of an arguments object.
inline CShaderArgumentValue *sftMemberValue(CShaderArgs &sa, const CDataType_StructMember &stm) {
  return reinterpret_cast<CShaderArgumentValue *>(reinterpret_cast<UBYTE *>(&sa) + stm.stm_slOffset);
}

// Every argument value of the two objects (of one class) is equal.
inline void sftExpectSameValues(CShaderArgs &saA, CShaderArgs &saB) {
  ASSERT_EQ(saA.mdGetDataType(), saB.mdGetDataType());
  sftForEachMember(saA.mdGetDataType(), [&](const CDataType_StructMember &stm) {
    EXPECT_TRUE(sftMemberValue(saA, stm)->IsEqual(*sftMemberValue(saB, stm)))
      << saA.mdGetDataType()->GetNameText() << "::" << stm.stm_idName.GetName();
  });
}
