/*
 * Derives the names of a cube's six face files from the name of one of them, and loads single
 * faces. The name is split into folder, stem, last character and extension; only the last
 * character is exchanged. Digit sets are probed on disk to find where they start, while letter
 * sets are named without a look, so the existence check in the loader decides there.
 */
#include "Engine/Rendering/Renderables/Simple/CubeFaceTextures.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/Texture/Texture.h"
#include <cstring>

// Names from data reach the file systems only as content paths.
static BOOL CubeFaceFileExists(const CString &strName) {
  return !strName.IsEmpty() && filIsContentPath(strName) && filFileExists(strName);
}

void GetCubeFaceFileNames(const CString &strName, CString &strNorth, CString &strEast, CString &strSouth,
                          CString &strWest, CString &strCeiling, CString &strFloor) {
  // This order is the digit order and must match achFaces below.
  CString *apstr[6] = {&strNorth, &strEast, &strSouth, &strWest, &strCeiling, &strFloor};
  // Cleared up front, so that each early return leaves six empty names.
  for (CString *pstr : apstr) pstr->Clear();
  const CString strBase = strName.GetFileBaseName();
  const INDEX ctBase = strBase.Length();
  if (ctBase == 0) return;
  const char chLast = strBase.ConstData()[ctBase - 1];
  const CString strFolder = strName.GetFileDirectory();
  const CString strExtension = strName.GetFileExtension();
  const CString strStem = strBase.Left(ctBase - 1);
  auto NameWith = [&](char ch) {
    const char strFace[2] = {ch, 0};
    return strFolder + strStem + strFace + strExtension;
  };
  // The digit 6 occurs only in sets that start at 1. For a base name "sky3", sky0 is tried first
  // and gives sky0 to sky5; if only sky1 is there, the set is sky1 to sky6, with north in sky1.
  if (chLast >= '0' && chLast <= '6') {
    char chFirst = 0;
    if (CubeFaceFileExists(NameWith('0'))) {
      chFirst = '0';
    } else if (CubeFaceFileExists(NameWith('1'))) {
      chFirst = '1';
    } else {
      return;
    }
    for (INDEX i = 0; i < 6; i++) *apstr[i] = NameWith((char)(chFirst + i));
    return;
  }
  // strchr also finds the terminating zero, so a zero character has to be ruled out before it.
  if (chLast == 0 || strchr("NWSECF", chLast) == nullptr) return;
  const char achFaces[6] = {'N', 'E', 'S', 'W', 'C', 'F'};
  for (INDEX i = 0; i < 6; i++) *apstr[i] = NameWith(achFaces[i]);
}

Ptr<CTexture> LoadCubeFaceTexture(const CString &strName) {
  if (!CubeFaceFileExists(strName)) return nullptr;
  CExceptionContext ec;
  Ptr<CResource> pres = resObtainTexture_t(ec, strName);
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return nullptr;
  }
  // A resource of another type fails the cast and gives null, like a missing file.
  return Ptr<CTexture>(dynamic_cast<CTexture *>(pres.Get()));
}
