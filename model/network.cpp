// Zone network set-up: shares of population and the region and capital rings.
#include "model/network.h"

#include "model/territory.h"
#include "model/zone.h"

// Builds the zones and links them into two kinds of circular list, one per region and one of the
// capitals. Each `liste` holds 1-based department numbers ended by 0, its first entry serving as
// the region's capital, hence the -1 when indexing. Every population must be set before the
// shares, which divide by sums of them. The populations live in the global `depts`, so each build
// writes them again, while the zones are new and pass to the caller.
static Zone *zone_of(Zone **zones, int number) { return zones[number - 1]; }

Zone *capitals_entry(Zone **zones) { return zone_of(zones, provinces[0].liste[0]); }

Zone **build_network() {
  Zone **zones = build_separate_network();
  Zone::hd = capitals_entry(zones);
  return zones;
}

Zone **build_separate_network() {
  Zone **zones = new Zone *[NB_DEPTS];
  for (int i = 0; i < NB_DEPTS; ++i) {
    zones[i] = new Zone();
    zones[i]->dept = i;
    depts[i].population = people_in(depts[i].tranches);
  }

  // capital shares
  float total = 0;
  for (int r = 0; r < NB_REGIONS; ++r)
    total += static_cast<float>(depts[provinces[r].liste[0] - 1].population);
  for (int r = 0; r < NB_REGIONS; ++r) {
    const int c = provinces[r].liste[0];
    zone_of(zones, c)->part_cap = static_cast<float>(depts[c - 1].population) / total;
  }

  // regional shares
  for (int r = 0; r < NB_REGIONS; ++r) {
    const int *l = provinces[r].liste;
    float sum = 0;
    for (int j = 0; l[j]; ++j)
      sum = static_cast<float>(depts[l[j] - 1].population) + sum;
    for (int j = 0; l[j]; ++j)
      zone_of(zones, l[j])->part_reg = static_cast<float>(depts[l[j] - 1].population) / sum;
  }

  // region rings, headed by the member met first in index order
  for (int i = 0; i < NB_DEPTS; ++i) {
    Zone *h = zones[i];
    // A link already set means an earlier member of the region has built this ring.
    if (h->reg_prec)
      continue;
    const int *l = provinces[depts[i].region].liste;
    int n = 0;
    while (l[n])
      ++n;
    // Pointing the head at itself makes the loop skip it. For a list h, a, b the backward links
    // become a to h, b to a, h to b.
    h->reg_prec = h;
    Zone *last = h;
    for (int j = 0; j < n; ++j) {
      Zone *z = zone_of(zones, l[j]);
      if (!z->reg_prec) {
        z->reg_prec = last;
        h->reg_prec = z;
        last = z;
      }
    }
    h->reg_suiv = h;
    last = h;
    // Walking the list in reverse makes the forward links mirror the backward ones: h to a, a to
    // b, b to h.
    for (int j = n - 1; j >= 0; --j) {
      Zone *z = zone_of(zones, l[j]);
      if (!z->reg_suiv) {
        z->reg_suiv = last;
        h->reg_suiv = z;
        last = z;
      }
    }
  }

  // ring of capitals, in region order from Paris
  Zone *hd = capitals_entry(zones);
  hd->cap_prec = hd;
  for (int r = 1; r < NB_REGIONS; ++r) {
    Zone *c = zone_of(zones, provinces[r].liste[0]);
    c->cap_prec = hd->cap_prec;
    hd->cap_prec = c;
  }
  hd->cap_suiv = hd;
  // Each capital goes in just after the head, so reverse order leaves region 1 next to it.
  for (int r = NB_REGIONS - 1; r >= 1; --r) {
    Zone *c = zone_of(zones, provinces[r].liste[0]);
    c->cap_suiv = hd->cap_suiv;
    hd->cap_suiv = c;
  }
  return zones;
}
