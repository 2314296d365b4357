// The 96 zones and their links, built once at start-up.
#pragma once

class Zone;

/// Creates the 96 zones, sets every department's population, the shares and
/// the region and capital rings. Returns the zone array (index = department).
Zone **build_network();

/// The same but leaving Zone::hd as it is: a network of its own for runs on
/// settings of their own, whose hd is the network's capitals_entry.
Zone **build_separate_network();

/// The zone that heads a network's ring of capitals (Zone::hd of the
/// program's network).
Zone *capitals_entry(Zone **zones);
