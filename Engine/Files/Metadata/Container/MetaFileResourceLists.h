#pragma once
// The resource lists of the files a metadata file holds, checked against
// what each resource says of its file before anything trusts either.

class CExceptionContext;

// Fails the read unless every resource file of the read tables lists only
// resources this file created, each once and in one list of one file, its
// own list only resources that name it as their file, its exposed list only
// resources in no file; and unless every resource that names a file is in
// that file's own list.
void mdCheckReadResourceLists_t(CExceptionContext &ec);
