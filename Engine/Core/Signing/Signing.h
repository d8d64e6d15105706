#pragma once
// Signature layers of stream stacks: recognising the layers at the start of a
// file, falling back to the signature catalog, checking the credentials a
// reader requires, and writing the signed header. Also the program's global
// signing data (the signed-in profile's name, bound into data that asks for
// it) and the service "StreamSigning".

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CExceptionContext;
class CStreamStack;
class CSignedStreamImp;

// On a stack opened for reading (not built, at least one layer, mode "r";
// else the code guard): adds the signature, information and compressed layers
// the data begins with, the catalog layer of a listed file that carries no
// signature of its own, and checks the required credentials. A file whose
// layers do not meet them fails with "Stream is signed with insufficient
// credentials." (".module" files pass). A layer that is recognised but cannot
// be started is logged and fails the open: nothing is read from damaged data.
void sgnCheckStreamSignature(CExceptionContext &ec, CStreamStack &ss);
// Adds a signature layer over the top: writing puts "SIGSTRM1" first and signs
// with the stack's credentials; reading expects "SIGSTRM1" ("Invalid
// signature stream header") and checks the header. A layer that cannot start
// fails with "Error creating signature stream".
void sgnReadSignatureStream(CExceptionContext &ec, CStreamStack &ss);
// Adds a layer that checks the top's bytes block by block against a catalog
// entry; failure: "Error creating catalog signature stream".
void sgnCreateCatalogSignatureStream(CExceptionContext &ec, CStreamStack &ss, INDEX iCatalogIndex);

// Writes the header of a signed stream being started for writing, from the
// magic on, with its hash and signature. A signature that cannot be made
// fails with "File header signature calculation failed!" (also logged).
void sgnCalculateHeaderSignature(CExceptionContext &ec, CSignedStreamImp &ssi);

// The global signing data: set at profile sign-in, cleared at sign-out.
void sgnSetGlobalSigningData(const char *strData);
CString sgnGetGlobalSigningData(void);

// Stop operation of the service "StreamSigning": frees the global signing data.
void svcStopStreamSigning(void);
