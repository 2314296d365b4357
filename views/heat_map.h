// The plan window's heat map: quarantine starts across, lengths up, each
// cell coloured by its deaths (the figure ranked by, p50 at first) on a
// viridis scale with its legend; the cells where the epidemic often escapes
// the quarantine carry a mark.
#pragma once

#include <FL/Fl_Widget.H>

#include "model/sweep_rank.h"
#include "views/plan_geometry.h"

class Sweep;

class HeatMap : public Fl_Widget {
public:
  static const Fl_Color PENDING = 0xd8d8d800; ///< a cell not run yet
  static const Fl_Color ESCAPE = 0xff404000;  ///< the mark of a cell that often escapes

  HeatMap(int x, int y, int w, int h);
  void draw() override;
  int handle(int event) override;

  /// The sweep shown (its finished cells), or null.
  void set_sweep(const Sweep *sweep);
  /// Starts written as dates ("DD/MM") from day 0 = `day0` (days since
  /// 01/01/1970), or as day numbers.
  void set_dates(bool dated, int day0);
  /// The deaths figure the cells are coloured by.
  void set_rank(SweepRank rank);
  SweepRank rank() const { return rank_; }

  /// The grid's place in the widget.
  HeatLayout layout() const;
  /// The sweep's cell index under pixel (px, py), or -1.
  int cell_at(int px, int py) const;
  /// The lowest and highest deaths (the figure ranked by, rounded) of the
  /// finished cells; false when none is.
  bool scale(long long &lo, long long &hi) const;
  /// Whether cell `i` is finished and its escape share, against the
  /// finished baseline, exceeds ESCAPE_MARK_SHARE.
  bool marked(int i) const;
  /// The mark's square within the cell rectangle x, y, w, h.
  static void mark_rect(int x, int y, int w, int h, int &mx, int &my, int &mw, int &mh);

  /// The cell under the pointer (-1: none), told by a callback when it changes.
  int hovered() const { return hovered_; }
  /// During the callback of a click on a finished cell: that cell, else -1.
  int clicked() const { return clicked_; }

private:
  void draw_axes(const HeatLayout &l);
  void draw_legend(const HeatLayout &l, long long lo, long long hi);
  void draw_mark_key(const HeatLayout &l);

  const Sweep *sweep_ = nullptr;
  SweepRank rank_ = SweepRank::p50;
  bool dated_ = false;
  int day0_ = 0;
  int hovered_ = -1;
  int clicked_ = -1;
};
