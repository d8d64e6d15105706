#pragma once
// The service "RConServer_File": while it runs, the server takes clients
// through its shared folder.

class CFileRConServerProtocol;

// Makes the protocol and adds it to the server; nothing when it runs
// already.
void rconStartFileServerProtocol(void);
// Removes it from the server and deletes it.
void rconStopFileServerProtocol(void);
// The running service's protocol, null while it is stopped.
CFileRConServerProtocol *rconGetFileServerProtocol(void);
