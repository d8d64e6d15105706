#pragma once
// The service "RConServer_Telnet": its start makes the telnet protocol and
// adds it to the remote-console server (which starts it at its first step);
// its stop removes it from the server and deletes it.

class CTelnetRConServerProtocol;

void rconStartTelnetServerProtocol(void);
void rconStopTelnetServerProtocol(void);
// The protocol of the running service, null while it is stopped.
CTelnetRConServerProtocol *rconGetTelnetServerProtocol(void);
