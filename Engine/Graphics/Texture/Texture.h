#pragma once
// The texture interface: a resource that renderers, shaders, bakers and
// canvases draw from, whatever its kind. Each kind answers its size, flags,
// wrapping and UV mapping, the device textures of the current animation
// frame (a handle is a 1-based index into the device's texture table, 0 for
// none) and a CPU copy of its pixels. Every live texture is in one registry
// guarded by the texture list lock.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Texture/TextureTypes.h"

class CExceptionContext;
class CStream;
class CSyncMutex;

// Pixel access modes of LockPixels.
#define TEX_LOCK_READ 1
#define TEX_LOCK_WRITE 2       // the old pixels are not needed
#define TEX_LOCK_READWRITE 3

class CTexture : public CResource {
public:
  CTexture();
  CTexture(const CTexture &other);
  CTexture &operator=(const CTexture &) { return *this; }
  ~CTexture() override;

  CDataType *mdGetDataType(void) const override = 0;
  // "%1x%2 (%3 MB)" with the measured size, then the traits; see CBaseTexture.
  void GetDescription(CString &strOut) override;
  // The row, header and file name of the texture statistics.
  void GetStatistics(CString astrOut[3]) override;
  // A ".tex" texture names its source image (".psd" when one exists, else
  // ".tga") among the sources.
  void CollectFileNames(CString &strFile, CString &strSources) override;
  // The resource system's finalization for a platform goes to the texture
  // one, named by the owning file.
  void Finalize(ULONG ulPlatform) override;
  // Prepares the content for one platform (an EPlatform flag).
  virtual void Finalize(ULONG ulPlatform, const CString &strName);

  virtual PIX GetWidth(void) = 0;
  virtual PIX GetHeight(void) = 0;
  // Scale u, scale v, offset u, offset v.
  virtual Vector4f GetUVMapping(void);
  virtual void SetUVMapping(const Vector4f &vUVmad);
  // Bytes the texture takes on the device and in memory.
  virtual SQUAD GetMemorySize(void) = 0;
  virtual ULONG GetFlags(void) = 0;
  virtual void SetFlags(ULONG ulFlags) = 0;
  virtual TexFormat GetFormat(void) = 0;
  virtual BOOL HasUVMapping(void);
  virtual BOOL HasCanvas(void);
  // Whether every texel of the box (texels of the top level the device
  // holds, x1 and y1 exclusive) is fully transparent, so that blending
  // them over a target leaves it as it was. FALSE when one has ink, the box
  // leaves the texture, or the texture cannot tell.
  virtual BOOL IsClearIn(const Box2l &boxTexels);
  // The smallest box of the top level that holds every texel with ink
  // (empty, x1 <= x0, when none has any). FALSE when the texture cannot
  // tell.
  virtual BOOL GetInkBox(Box2l &boxInk);
  virtual COLOR GetBorderColor(void) = 0;
  virtual GfxTexWrap GetWrapU(void) = 0;
  virtual GfxTexWrap GetWrapV(void) = 0;
  virtual void GetWrapping(GfxTexWrap &gtwU, GfxTexWrap &gtwV) = 0;
  virtual void SetBorderColor(COLOR col) = 0;
  virtual void SetWrapU(GfxTexWrap gtw) = 0;
  virtual void SetWrapV(GfxTexWrap gtw) = 0;
  // A v of 0 means the same as u.
  virtual void SetWrapping(GfxTexWrap gtwU, GfxTexWrap gtwV) = 0;
  virtual void SetAnimLength(FLOAT fSeconds);
  virtual INDEX GetCurrentFrame(void);
  // The two frames to blend and the blend factor.
  virtual FLOAT GetCurrentFrames(INDEX &iFrameA, INDEX &iFrameB);
  // The device texture of the current frame, 0 for none.
  virtual INDEX GetGfxTexture(void) = 0;
  virtual FLOAT GetGfxTextures(INDEX &iTextureA, INDEX &iTextureB);
  // The RGBA8 chains of every face and frame; null when there are none.
  virtual UBYTE *LockPixels(INDEX iMode) = 0;
  virtual BOOL HasPixels(void);
  // FALSE while the pixel block holds edits not yet in the content.
  virtual BOOL FreePixels(void);
  virtual void AllocateContent(void);
  virtual void Initialize(PIX pixWidth, PIX pixHeight, TexFormat tf, ULONG ulFlags);
  // RGBA8 pixels of every face and frame: level 0 only, or full chains.
  virtual void SetContent(const UBYTE *pubPixels, BOOL bHasMips);
  virtual FLOAT GetAnimLength(void);
  virtual INDEX GetFrameCount(void);
  virtual void ReleaseGfxTextures(void);
  virtual BOOL Upload(void);
  // Brings released content back; deferred, it queues a reload request and
  // answers 0.
  virtual BOOL LoadContent(BOOL bDeferred);
  // Position of the texture's object in its file, -1 when unknown.
  virtual SLONG GetContentOffset(void);
  // Content from a TGA image; FALSE with the reader's error pending.
  virtual BOOL LoadFromImage_t(CExceptionContext &ec, CStream &strm);
  // Content from the texture's ".tex" file at its content offset.
  virtual BOOL ReloadContent_t(CExceptionContext &ec, CStream &strm);
  // A movie channel that fed the texture is being deleted: the pictures it
  // received go. Only a movie texture holds any.
  virtual void ReleaseMoviePictures(void) {}
};

// The recursive lock of the registry of live textures, the pretouch list and
// the reload queue.
CSyncMutex &texGetTextureListLock(void);
// The registry; take the lock around a walk.
INDEX texGetLiveTextureCount(void);
CTexture *texGetLiveTexture(INDEX i);
