// The logo's virus-like disc, shared by the about box's logo and the
// application icon so that both show the same figure.
#pragma once

namespace logo {
constexpr double radius = 22;    ///< the orange disc
constexpr double spike = 9;      ///< spike length beyond the disc
constexpr double knob = 3.5;     ///< radius of the knob at a spike's end
constexpr double stroke = 3;     ///< spike width
constexpr int spikes = 12;
constexpr unsigned spike_rgb = 0xdf0000;
constexpr unsigned disc_rgb = 0xff6000;
constexpr unsigned core_rgb = 0xffb000;
constexpr double core_radius = radius - 5.5; ///< the lighter centre
} // namespace logo
