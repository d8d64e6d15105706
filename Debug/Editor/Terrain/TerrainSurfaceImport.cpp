/*
 * Reads a surface map into the main layer, with one exception context shared by opening and
 * reading, so the single check at the end reports either failure. The change handler decides
 * whether that import runs at all.
 */
#include "Debug/Editor/Terrain/TerrainSurfaceImport.h"
#include "Debug/Editor/Terrain/SurfaceChunks.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Rendering/Terrain/TerrainSurface.h"
#include "Game/Instance/ProjectInstance.h"

void edtImportTerrainSurface(CTerrainSurface &ts, const CString &strFileName) {
  // The reader appends child layers, so without this a second import would add to the first. The
  // old children are gone even if opening then fails.
  ts.ts_tlMainTerrainLayer.tl_aChildren.Clear();
  CExceptionContext ec;
  CStream strm;
  // A map comes from outside: it is read as unsigned user data.
  strm.Open_t(ec, strFileName.ConstData(), "rU");
  ReadSurfaceMap_t(ec, strm, ts.ts_tlMainTerrainLayer);
  strm.Close();
  if (ec.HasException()) conWarning("%1\n", ec.GetText());
}

void edtImportChangedTerrainSurface(CTerrainSurface &ts) {
  if (ts.ps_strImportSrf == ts.ps_strLastImportSrf) return;
  const CString strFileName = ts.ps_strImportSrf;
  // An emptied name only forgets the last one.
  if (strFileName != "") {
    if (prjIsSafeContentPath(strFileName)) {
      edtImportTerrainSurface(ts, strFileName);
    } else {
      conWarning("Surface map \"%1\" is not a content path and is not imported.\n", strFileName);
    }
  }
  ts.ps_strLastImportSrf = strFileName;
}
