// Raw TCP printing ("network" printers, usually port 9100).
#pragma once

#include "devices/socket_address.hpp"
