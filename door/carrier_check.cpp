// The carrier check of a wait that is no input: a wait for a lock, say.

#include "door/door.h"

namespace vyndar {

void Door::CheckCarrier() {
  if (HasCaller() && line_.CarrierLost()) CarrierLost();
}

}  // namespace vyndar
