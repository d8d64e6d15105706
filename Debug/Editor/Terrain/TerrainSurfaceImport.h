#pragma once
// The import of a terrain surface's layers from a surface map (".srf"),
// run by the change handler of the surface's "Import .srf" member.
//
// A name is imported only when it differs from the last one imported, and
// then remembered whatever came of it, so a failing file is not read again
// on every edit. Names that are no content path (see prjIsSafeContentPath)
// are refused with a warning; so is a file that cannot be read, after the
// layers read before the fault were kept.

class CString;
class CTerrainSurface;

// Replaces the main layer's child layers with those of the file; the main
// layer's own values stay until the file sets them. Failures are warnings.
void edtImportTerrainSurface(CTerrainSurface &ts, const CString &strFileName);
// The change handler: imports ps_strImportSrf when it differs from
// ps_strLastImportSrf, which then takes the name.
void edtImportChangedTerrainSurface(CTerrainSurface &ts);
