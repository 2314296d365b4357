// File > "Export CSV...": the shown results as the headless runner prints them.
#pragma once

struct UData;

/// Writes what is shown to `path`, saved safely; a failure is told to the
/// user. False when nothing was written.
bool export_csv(UData *ud, const char *path);
