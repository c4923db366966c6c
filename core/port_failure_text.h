#pragma once

#include <QString>

#include "port_failure.h"

// The sentence that says why a port failed, the second line under the port-failure message in
// both programs (and on summora-notify's standard error line).
QString portFailureReason(const PortFailure &failure);
