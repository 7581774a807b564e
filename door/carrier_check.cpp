// The carrier check of a wait that is no input: a wait for a lock, say.

#include "door/door.h"

namespace vyndar {

void Door::CheckCarrier() {
  if (session.localOnly == 0 && line_.CarrierLost()) CarrierLost();
}

}  // namespace vyndar
