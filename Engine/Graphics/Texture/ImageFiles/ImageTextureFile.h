#pragma once
// What the image file types share: a picture file loads as a resource file
// holding one static texture.

class CExceptionContext;
class CResourceFile;
class CStaticTexture;
class CStream;

// The texture made by the reader as a new resource file named after the
// stream, with ID -1. Null (no file made) when the reader made no texture;
// its error stays pending.
CResourceFile *texMakeImageResourceFile(CExceptionContext &ec, CStream &strm,
                                        CStaticTexture *(*pReader)(CExceptionContext &, CStream &));
