#pragma once
// The upload of texture content to the graphics device and the residency
// rule of static textures; the quality settings by texture class ("tex_" all,
// "cmp_" colour maps, "nmp_" normal maps, "lmp_" light maps).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Startup/TextureSettings.h"
#include "Engine/Graphics/Texture/TextureBudget.h"

// Sampling and upload settings declared with the textures.
extern BOOL tex_bHighQualityRGBE;
extern BOOL tex_bAutoUploading;
extern FLOAT tex_fProbingDecayTime;
extern PIX tex_pixProxySize;
extern BOOL lmp_bAllowAnisotropy;
extern BOOL shb_bForceBilinearFiltering;
extern BOOL tex_bTrilinearFontFiltering;

// A largest-size setting brought into 16..4096 and to a power of two: the
// one below, or the one above when the value lies within a fifth of it.
PIX texClampUploadMaxSize(PIX pixSize);

// Runs the first upload of a loaded texture on the main thread; a resident
// texture only makes its pixel block.
class CTextureUploadTask : public CResourceTask {
public:
  CDataType *mdGetDataType(void) const override;
  void Execute(CResource *pres) override;
};

// Repairs a normal map stored in an old encoding, in place; may change the
// source and device formats. FALSE (with a warning) when it cannot.
BOOL ConvertOldNormalMap(UBYTE *pubSource, const CString &strFileName, GfxColorFormat &gcfSource,
                         GfxColorFormat &gcfDevice, SQUAD sqSize);
