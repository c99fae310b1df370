/*
 * The loginphase transitions write the three Transport login flags through LoginChange, the class
 * named as owner in the LoginFlag type, so every change to them passes through one of these
 * functions.
 */
#include "client/session/loginphase.h"

#include "client/session/transport.h"

namespace tarvel {

class LoginChange {
 public:
  static void Set(LoginFlag& flag, bool value) { flag.value_ = value; }
};

namespace loginphase {

void NewConnection(Transport& t) { LoginChange::Set(t.LoginSent, false); }

void LoginWentOut(Transport& t) { LoginChange::Set(t.LoginSent, true); }

void AwaitingAnswer(Transport& t) { LoginChange::Set(t.LoginPending, true); }

void Answered(Transport& t, bool accepted) {
  LoginChange::Set(t.LoginPending, false);
  // A refused answer leaves SessionActive as it was; in this file only LinkLost and Closed clear
  // it.
  if (accepted) LoginChange::Set(t.SessionActive, true);
}

void NothingAwaited(Transport& t) { LoginChange::Set(t.LoginPending, false); }

void LinkLost(Transport& t) { LoginChange::Set(t.SessionActive, false); }

void Closed(Transport& t) {
  LoginChange::Set(t.LoginPending, false);
  LoginChange::Set(t.SessionActive, false);
}

}  // namespace loginphase
}  // namespace tarvel
