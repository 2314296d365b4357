// The 96 zones and their links, built once at start-up.
#pragma once

class Zone;

/// Creates the 96 zones, sets every department's population, the shares and
/// the region and capital rings. Returns the zone array (index = department).
Zone **build_network();
