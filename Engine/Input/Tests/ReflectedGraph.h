#pragma once
// Writes a value and the objects it owns into a binary metadata stream in
// memory through the reflection's value writer, and reads them back through
// the value reader, as a file of the metadata container lays them out: the
// identifiers, the objects' type names, then every object's value, object 0
// being the root. The root is read into an object the test gives; the others
// are made through their data types.

#include "Engine/Files/Metadata/MetaRead.h"
#include "Engine/Files/Metadata/MetaWrite.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Base/Log/Exception.h"
#include <gtest/gtest.h>
#include <initializer_list>

namespace rgr {

// The built-in types, the core's and the named modules' declarations, each
// once per process.
inline void DeclareTypes(std::initializer_list<const char *> astrModules) {
  mdDeclareBuiltinTypes();
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  for (const char *strModule : astrModules) {
    if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
  }
}

inline void WriteGraph(CStream &strm, CDataType *pdtRoot, void *pvRoot) {
  CExceptionContext ec;
  strm.CreateMemoryStream();
  CObjectGraphContext *pogc = mdCreateObjectGraphContext();
  pogc->ogc_ulMode = OGM_OWNERSHIP | OGM_NORESOLVE;
  mdAddObjectGraphRoot(pogc, pdtRoot, pvRoot, MDF_OWNS);
  mdWalkObjectGraph_t(ec, pogc);
  CBinWrite *pbw = new (nullptr) CBinWrite(pogc, &strm);
  pogc->ogc_pbwWriter = pbw;
  pbw->WriteHeader_t(ec);
  pbw->WriteULONG_t(ec, "Idents", (ULONG)pogc->ogc_aidIdents.Count());
  for (INDEX i = 0; i < pogc->ogc_aidIdents.Count(); i++) pbw->WriteString_t(ec, "Ident", pogc->ogc_aidIdents[i].GetName());
  pbw->WriteULONG_t(ec, "Objects", (ULONG)pogc->Count());
  for (INDEX i = 0; i < pogc->Count(); i++) {
    pbw->WriteString_t(ec, "Type", pogc->ogc_ampObjects[i].mp_pdtDataType->dt_idName.GetName());
  }
  for (INDEX i = 0; i < pogc->Count(); i++) {
    CDataType *pdt = pogc->ogc_ampObjects[i].mp_pdtDataType;
    CMetaValue mv(pdt, pogc->ogc_ampObjects[i].mp_pvObject, pdt, 0, pogc);
    mdWriteValue_t(ec, mv);
  }
  pbw->WriteFooter_t(ec);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  mdDeleteReadWrite(pbw);
  mdFreeObjectGraphContext(pogc);
}

inline void ReadGraph(CStream &strm, CDataType *pdtRoot, void *pvRoot) {
  CExceptionContext ec;
  strm.SetPos_t(ec, 0);
  mdSetCurrentReadStream(&strm);
  mdOpenReader_t(ec);
  ULONG ctIdents = 0, ctObjects = 0;
  mdReadULONG_t(ec, "Idents", ctIdents);
  for (ULONG i = 0; i < ctIdents && !ec.HasException(); i++) {
    CString strIdent;
    mdReadString_t(ec, "Ident", strIdent);
    mdGetReadState().mrs_aidIdents.Push(IDENT(strIdent.ConstData()));
  }
  mdReadULONG_t(ec, "Objects", ctObjects);
  mdGrowObjectTables((INDEX)ctObjects);
  for (ULONG i = 0; i < ctObjects && !ec.HasException(); i++) {
    CString strType;
    mdReadString_t(ec, "Type", strType);
    CMetaPointer mp(pdtRoot, pvRoot);
    if (i > 0) mdCreateObject_t(mp, ec, mdFindDataTypeByName(strType.ConstData()));
    mdRegisterReadObject(ec, mp.mp_pdtDataType, mp.mp_pvObject, (INDEX)i);
  }
  for (ULONG i = 0; i < ctObjects && !ec.HasException(); i++) {
    const CMetaPointer mp = mdGetReadState().mrs_ampObjects[(INDEX)i];
    CMetaValue mv(mp.mp_pdtDataType, mp.mp_pvObject, mp.mp_pdtDataType, 0, nullptr);
    mdReadValue_t(ec, mv);
  }
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  mdCloseReader();
  mdSetCurrentReadStream(nullptr);
}

// Writes the root's graph and reads it back into another root.
template<class T> void RoundTrip(const char *strType, T &tFrom, T &tTo) {
  CDataType *pdt = mdFindDataTypeByName(strType);
  ASSERT_NE(pdt, nullptr) << strType;
  CStream strm;
  WriteGraph(strm, pdt, &tFrom);
  ReadGraph(strm, pdt, &tTo);
}

}  // namespace rgr
