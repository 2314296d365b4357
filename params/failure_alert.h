// Failures the user causes or suffers: told in a message window and on
// standard error.
#pragma once

#include <string>

/// Writes `message` on standard error and shows it in the toolkit's alert.
void alert_failure(const std::string &message);
