/*
 * Starts and stops the texture part of the resource system. Starting registers the ".tex" file
 * type, one creating function for the default resource of three class names, and the image file
 * types, whose objects live in static pointers until the stop. Stopping deletes those objects
 * first and then takes back the default resources and the ".tex" type. Both sides read the same
 * two tables, so what is unregistered matches what was registered.
 */
#include "Engine/Graphics/Texture/TextureService.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/Bakers/Base/BakerNoise.h"
#include "Engine/Graphics/Texture/ImageFiles/ExrTextureFileType.h"
#include "Engine/Graphics/Texture/ImageFiles/HdrTextureFileType.h"
#include "Engine/Graphics/Texture/ImageFiles/TgaTextureFileType.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

const char *const _astrTextureBrowse[5] = {"CTexture", "Textures", "*.tex", "CStaticTexture;CAnimTexture", "Texture"};
const char *const _astrDefaultTextureClasses[3] = {"CTexture", "CBaseTexture", "CStaticTexture"};
// Null means not made yet: the start fills only a null pointer, so a repeated start makes no
// second object.
CTGATextureFileType *_pftTGA = nullptr;
CHDRTextureFileType *_pftHDR = nullptr;
CEXRTextureFileType *_pftEXR = nullptr;

CResource *CreateDefaultTexture(void) { return texCreateDefaultTexture(); }

}  // namespace

void svcStartTexture(void) {
  texImageFileWarnings = TRUE;
  if (resGetBrowseInfo() != nullptr) {
    resRegisterFileType(_astrTextureBrowse[0], _astrTextureBrowse[1], _astrTextureBrowse[2], _astrTextureBrowse[3],
                        _astrTextureBrowse[4]);
  }
  for (const char *strClass : _astrDefaultTextureClasses) {
    resRegisterDefaultResource(IDENT::FromString(strClass), CreateDefaultTexture);
  }
  // The image file types, in the order TGA, Radiance HDR, OpenEXR.
  if (_pftTGA == nullptr) {
    // Made through the operator new that takes the type, so it goes back through smoDeleteObject
    // and not a plain delete.
    _pftTGA = new (mdTypeOf<CTGATextureFileType>()) CTGATextureFileType;
    CResourceFileType::Register(_pftTGA);
  }
  if (_pftHDR == nullptr) {
    _pftHDR = new (mdTypeOf<CHDRTextureFileType>()) CHDRTextureFileType;
    CResourceFileType::Register(_pftHDR);
  }
  if (_pftEXR == nullptr) {
    _pftEXR = new (mdTypeOf<CEXRTextureFileType>()) CEXRTextureFileType;
    CResourceFileType::Register(_pftEXR);
  }
}

void svcStopTexture(void) {
  texReleaseBakerNoise();
  if (_pftEXR != nullptr) {
    smoDeleteObject(_pftEXR);
    // Cleared so that a second stop does not delete again and a later start makes a new object.
    _pftEXR = nullptr;
  }
  if (_pftHDR != nullptr) {
    smoDeleteObject(_pftHDR);
    _pftHDR = nullptr;
  }
  if (_pftTGA != nullptr) {
    smoDeleteObject(_pftTGA);
    _pftTGA = nullptr;
  }
  for (const char *strClass : _astrDefaultTextureClasses) {
    resUnregisterDefaultResource(IDENT::FromString(strClass), CreateDefaultTexture);
  }
  if (resGetBrowseInfo() != nullptr) {
    resUnregisterFileType(_astrTextureBrowse[0], _astrTextureBrowse[1], _astrTextureBrowse[2], _astrTextureBrowse[3],
                          _astrTextureBrowse[4]);
  }
}
