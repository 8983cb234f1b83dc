// Fixture: names a host header by its path from the root.
#include <string>
#include "host/HostChannel.h"
