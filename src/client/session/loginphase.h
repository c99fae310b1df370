#pragma once
// Where the login of the current link stands: the login sent on this connection (LoginSent),
// an answer awaited (LoginPending), the server's acceptance (SessionActive). Anyone reads the
// flags; only the transitions below change them, one for each event, so this file says what
// "logged in" means.

#include "client/ownedflag.h"

namespace tarvel {

class Transport;
class LoginChange;
using LoginFlag = OwnedFlag<LoginChange>;

namespace loginphase {

// A connection is being made: nothing has been sent on it yet.
void NewConnection(Transport& transport);
// The login (or reconnect) packet went out on the connection.
void LoginWentOut(Transport& transport);
// The connection is up and the login's answer is awaited (through a proxy: from the start of
// its handshake).
void AwaitingAnswer(Transport& transport);
// The server answered the login or reconnect; accepted, the session is active.
void Answered(Transport& transport, bool accepted);
// Nothing is awaited any more: no answer came in time, or the client starts.
void NothingAwaited(Transport& transport);
// The link of an active session was lost: a reconnection may follow.
void LinkLost(Transport& transport);
// The table was closed: no session and nothing awaited.
void Closed(Transport& transport);

}  // namespace loginphase
}  // namespace tarvel
