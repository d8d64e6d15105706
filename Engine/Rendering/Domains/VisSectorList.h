#pragma once
// CVisSectorList: the visibility sectors a renderable, a light or another
// object names by text ("Hall, Cellar"), resolved either to the nodes of a
// visibility domain or to the sectors of an authored visibility mesh. Each
// result is cached until its source is rebuilt (the domain's build age, the
// mesh's serial number).
//
//   CVisSectorList vsl;
//   vsl.vsl_strSectorList = "Hall,Cellar";
//   const CStaticStackArray<INDEX> &aiNodes = vsl.GetNodes(*pvd);
//
// Parsing: split at commas, trim, skip empty pieces. A name that matches no
// sector logs "Sector list in object %1 refers to unexisting visibility
// sector '%2'.\n"; a name given twice logs "Sector name %1 is referenced
// multiple times in %2 sector list.\n". Several sectors sharing a name are
// all taken. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CVisibilityDomain;
class CVisibilityMesh;
class CVisibilitySector;

class CVisSectorList {
public:
  CString vsl_strSectorList;
  // Not reflected: the cached node list, the domain (its serial) and its
  // build age it was made for; -1 builds again.
  CStaticStackArray<INDEX> vsl_aiNodes;
  ULONG vsl_ulDomainSerial = 0;
  SLONG vsl_iBuildAge = -1;
  // Not reflected: the cached sectors of a visibility mesh and the mesh
  // serial they were made for.
  CDynamicContainer<CVisibilitySector> vsl_cvsSectors;
  SLONG vsl_slMeshSerial = -1;

  CDataType *mdGetDataType(void) const;
  // Forgets both caches (the text changed).
  void Invalidate(void);
  // The indices of the domain's nodes named by the list.
  const CStaticStackArray<INDEX> &GetNodes(const CVisibilityDomain &vd);
  // The mesh's sectors named by the list (an empty list for a null mesh).
  const CDynamicContainer<CVisibilitySector> &GetSectors(CVisibilityMesh *pvm);
  // The names of the list: split at commas, trimmed, empty pieces skipped.
  static void SplitNames(const CString &strList, CStaticStackArray<IDENT> &aidNames);

private:
  // Resolves the names against a table of sector names; appends the
  // matching positions (each once), warning about missing and repeated names.
  void Resolve(const IDENT *aidSectors, INDEX ctSectors, CStaticStackArray<INDEX> &aiOut) const;
};
